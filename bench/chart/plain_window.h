// A plain program's window, the floor the layer's chart window is measured against, and one turn
// of Qt's event loop, which both sides run after each close so that closed windows are deleted
// as they go.
#pragma once

// A top-level window of the chart's size created, shown and closed (deleted on its close).
void OpenAndClosePlainWindow();
// What is queued now, then the windows whose deletion was deferred.
void RunQtEventLoop();
