// Win32 disables a window alone: the windows it owns (dialogs, message boxes, the common dialogs)
// stay usable over it. Qt disables a widget's windows with it; these calls undo that for every
// window that was not disabled on its own.
#pragma once

class QWidget;

// Disables owner's widget; the windows it owns are enabled again, unless a window was disabled
// itself, and each keeps the control that had its focus. Returns owner's own widget that had
// the focus (Qt takes it away), for EnableWindowAgain; null for none.
QWidget* DisableWindowAlone(QWidget* owner);
// Enables owner's widget again. A window gets back the control that had its focus when it was
// disabled (focus, still shown and enabled), as a dialog does when its own dialog or box ends:
// Qt would give the keys to its first control when it is activated.
void EnableWindowAgain(QWidget* owner, QWidget* focus);
// Applies the same to every window as it is shown (one made over a disabled owner starts
// disabled in Qt), and gives the activation back to the owner of an active window that is
// hidden, or to the window active before it.
void InstallOwnedWindowRule();
