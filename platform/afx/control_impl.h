// The Qt side of the standard controls (inside platform/ only): a control is a child window whose
// client is a Qt widget that paints itself; its notifications reach the parent as WM_COMMAND.
#pragma once

#include <QWidget>

#include "platform/afx/child_windows.h"
#include "platform/afx/wnd.h"
#include "platform/afx/wnd_impl.h"

// Creates ctrl as a child window of parent at rect (client pixels) showing widget, which the
// window then owns. False, with the widget deleted, when the window cannot be made.
bool AfxCreateControl(CWnd* ctrl, QWidget* widget, const char* text, DWORD style, const RECT& rect,
                      CWnd* parent, UINT id);
// Sends code to the control's parent as WM_COMMAND (the id and code in wParam, the handle in lParam).
void AfxNotifyParent(const CWnd* ctrl, UINT code);
// Sends a WM_NOTIFY with hdr filled in from the control (the rest of the record is the caller's).
LRESULT AfxNotifyParent(const CWnd* ctrl, struct NMHDR* hdr, UINT code);
// The control's widget as W, nullptr when it has none of that type.
template <class W>
W* ControlWidget(const CWnd* ctrl) {
  return ctrl->m_hWnd == 0 ? nullptr : qobject_cast<W*>(ctrl->Impl()->client.data());
}
// Sends setCode and killCode to the control's parent when widget gains and loses the focus.
void AfxNotifyFocus(CWnd* ctrl, QWidget* widget, UINT setCode, UINT killCode);
// The roles under which list and combo items keep their CP932 text (byte-exact) and their value.
constexpr int kItemTextRole = Qt::UserRole + 1;
constexpr int kItemDataRole = Qt::UserRole + 2;
// Keeps the window text (GetWindowText) in step with what the user typed.
void AfxNoteControlText(CWnd* ctrl, const QString& text);
// True for a button control of the push-button styles (BS_PUSHBUTTON, BS_DEFPUSHBUTTON).
bool AfxIsPushButton(const CWnd* c);
