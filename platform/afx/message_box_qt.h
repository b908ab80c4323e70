// The layer's message box as a Qt box (inside platform/ only).
#pragma once

#include "platform/win/types.h"

// Shows the box modally in a nested loop and returns the id of the button pressed. In test
// programs the box is shown all the same and the test hooks' next answer presses its button from
// inside the loop (a callback finds the box as QApplication::activeModalWidget()). From another
// thread the box is shown on the GUI thread, which the caller waits for; in test programs the
// script answers such a box on its own thread, so a test that joins the worker cannot hang.
int LayerMessageBox(HWND owner, const char* text, const char* caption, UINT type);
