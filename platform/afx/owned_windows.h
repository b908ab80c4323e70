// Win32 disables a window alone: the windows it owns (dialogs, message boxes, the common dialogs)
// stay usable over it. Qt disables a widget's windows with it; these calls undo that for every
// window that was not disabled on its own.
#pragma once

class QWidget;

// Disables owner's widget; the windows it owns are enabled again, unless a window was disabled
// itself, and each keeps the control that had its focus.
void DisableWindowAlone(QWidget* owner);
// Applies the same to every window as it is shown (one made over a disabled owner starts
// disabled in Qt), and gives the activation back to the owner of an active window that is
// hidden, or to the window active before it.
void InstallOwnedWindowRule();
