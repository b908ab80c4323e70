// Bringing a window forward on X as the user's own request.
#pragma once

class QWidget;

// Asks the window manager to show the top-level window and give it the keyboard as a task bar
// does for a click (_NET_ACTIVE_WINDOW from a pager): the application's own request, which Qt
// makes, a manager may turn into a mere mark, and Qt holds it back while the manager keeps the
// window unmapped, as every window is while the desktop is shown. Nothing off X or without a
// window manager that takes the request.
void AfxActivateAsUser(QWidget* window);
