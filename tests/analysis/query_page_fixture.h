// Runs one query page in a sheet of its own and drives its controls as the user would, inside the
// sheet's loop.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/afx/controls.h"
#include "platform/afx/property_sheet.h"
#include "platform/win/test_hooks.h"
#include "platform/win/text.h"

namespace querypage {

// Runs page alone in a sheet; body runs inside the loop and its result closes the sheet.
template <class Page>
INT_PTR RunPage(Page& page, const std::function<int(Page&)>& body) {
  testhooks::QueueCallback([&](const testhooks::Shown&) { return body(page); });
  CPropertySheet sheet("ページ", nullptr);
  sheet.AddPage(&page);
  return sheet.DoModal();
}

inline void Notify(CWnd& page, int id, UINT code) {
  page.SendMessage(WM_COMMAND, MAKEWPARAM(id, code), static_cast<LPARAM>(page.GetDlgItem(id)->m_hWnd));
}
inline void Press(CWnd& page, int id) { static_cast<CButton*>(page.GetDlgItem(id))->Click(); }
inline void Type(CWnd& page, int id, const char* text) { page.GetDlgItem(id)->SetWindowText(text); }
inline std::string Text(CWnd& page, int id) {
  CString text;
  page.GetDlgItem(id)->GetWindowText(text);
  return text.str();
}
// Selects a list box row and tells the page, as a click does.
inline void SelectRow(CWnd& page, int id, int row) {
  static_cast<CListBox*>(page.GetDlgItem(id))->SetCurSel(row);
  Notify(page, id, LBN_SELCHANGE);
}
inline CListCtrl& ListView(CWnd& page, int id) { return *static_cast<CListCtrl*>(page.GetDlgItem(id)); }
// The text of the last box shown, "" when none was.
inline std::string LastBox() {
  const std::vector<testhooks::Shown> shown = testhooks::ShownSoFar();
  for (auto it = shown.rbegin(); it != shown.rend(); ++it) {
    if (it->kind == testhooks::Kind::MessageBox) return it->text;
  }
  return "";
}

}  // namespace querypage
