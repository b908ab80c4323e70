// Message boxes of the window layer: the framework's AfxMessageBox and a window's MessageBox, whose
// caption defaults to the application's title. The foundation's MessageBox (platform/win/user.h)
// shows the same box.
#pragma once

#include "platform/afx/cstring.h"
#include "platform/win/user.h"

class CWnd;

// The application's title: CWinApp's m_pszAppName, else the program's file name.
CString AfxGetAppTitle();

// Shows text in a box captioned with the application's title, owned by the active window; returns
// the id of the button pressed (0 for an unknown button set, or an unanswered box in a test).
int AfxMessageBox(const char* text, UINT type = MB_OK, UINT helpId = 0);
// The same with the text of a string resource; 0 when there is no such string.
int AfxMessageBox(UINT stringId, UINT type = MB_OK, UINT helpId = static_cast<UINT>(-1));

// A box owned by a window (0 for none); a null caption is the application's title.
int AfxShowOwnedMessageBox(HWND owner, const char* text, const char* caption, UINT type);
