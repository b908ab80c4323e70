/*
 * Settles the text, owner and title of a message box, then passes them to the global MessageBox.
 * The string-id form calls the text form, which takes the active window as owner; that form and
 * CWnd::MessageBox meet in AfxShowOwnedMessageBox.
 */
#include "platform/afx/message_box.h"

#include <QCoreApplication>

#include "platform/afx/qt_text.h"
#include "platform/afx/resources.h"
#include "platform/afx/win_app.h"
#include "platform/afx/wnd.h"

CString AfxGetAppTitle() {
  if (CWinApp* app = AfxGetApp(); app != nullptr && !app->m_pszAppName.IsEmpty()) return app->m_pszAppName;
  if (QCoreApplication::instance() != nullptr) {
    return CString(Cp932FromQString(QCoreApplication::applicationName()).c_str());
  }
  return CString();
}

int AfxShowOwnedMessageBox(HWND owner, const char* text, const char* caption, UINT type) {
  // Declared outside the if because caption may point into it until the box returns. Only a null
  // caption is replaced here; an empty one is passed on.
  CString title;
  if (caption == nullptr) {
    title = AfxGetAppTitle();
    caption = title;
  }
  return ::MessageBox(owner, text, caption, type);
}

int AfxMessageBox(const char* text, UINT type, UINT helpId) {
  CWnd* active = CWnd::GetActiveWindow();
  return AfxShowOwnedMessageBox(active != nullptr ? active->m_hWnd : 0, text, nullptr, type);
}

int AfxMessageBox(UINT stringId, UINT type, UINT helpId) {
  const char* text = FindStringResource(stringId);
  if (text == nullptr) return 0;
  return AfxMessageBox(text, type, helpId);
}

int CWnd::MessageBox(const char* text, const char* caption, UINT type) {
  return AfxShowOwnedMessageBox(m_hWnd, text, caption, type);
}
