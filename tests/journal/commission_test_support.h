// The commission form dialog's tests: forms in the journal engine and the dialog driven by its
// controls' notifications inside its modal loop.
#pragma once

#include <functional>
#include <string>

#include "journal/commission_dlg.h"
#include "journal/engine/deal_book.h"
#include "platform/afx/controls.h"
#include "platform/win/test_hooks.h"
#include "resources/journal_filter_resources.h"
#include "tests/journal/engine/deal_fixtures.h"

// The engine's forms replaced by forms of these names (ids 1, 2, ...), each with one open bracket,
// and the master written into the scratch folder.
class CommissionForms {
 public:
  explicit CommissionForms(std::initializer_list<const char*> names) {
    CDealBook& book = g_dealBook;
    for (int i = 0; i < CDealBook::kMaxForms; ++i) book.FreeForm(i);
    book.formCount = 0;
    book.nextFormId = 0;
    book.rememberedForm = 0;
    book.masterKept = false;
    std::snprintf(book.dataFolder, sizeof book.dataFolder, "%s", FolderArg(folder).c_str());
    std::filesystem::create_directories(folder.path() + "/Master");
    int slot = 0;
    for (const char* name : names) {
      AddStandardForm(book, slot, static_cast<DWORD>(slot + 1));
      std::snprintf(book.Form(slot)->name, sizeof book.Form(slot)->name, "%s", name);
      ++slot;
    }
  }
  ~CommissionForms() {
    for (int i = 0; i < CDealBook::kMaxForms; ++i) g_dealBook.FreeForm(i);
    g_dealBook.formCount = 0;
  }
  std::string MasterPath() const { return folder.path() + "/Master/EntrustCharge.mst"; }

 private:
  ScratchFolder folder;
};

// Runs the dialog with steps inside its loop; when they leave it open it is cancelled.
inline INT_PTR RunCommissionDlg(const std::function<void(CCommissionDlg&)>& steps) {
  CCommissionDlg dlg;
  testhooks::QueueCallback([&](const testhooks::Shown& shown) {
    auto* d = static_cast<CCommissionDlg*>(CWnd::FromHandle(shown.window));
    steps(*d);
    return d->IsWindowVisible() ? IDCANCEL : 0;
  });
  return dlg.DoModal();
}

// What a person's typing and leaving a field, a click and a list choice send the dialog.
inline void Notify(CDialog& dlg, int id, UINT code) {
  dlg.SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), static_cast<WORD>(code)),
                  static_cast<LPARAM>(dlg.GetDlgItem(id)->GetSafeHwnd()));
}
inline void TypeInto(CDialog& dlg, int id, const char* text) {
  dlg.SetDlgItemText(id, text);
  Notify(dlg, id, EN_KILLFOCUS);
}
inline void TypeName(CDialog& dlg, const char* name) {
  dlg.GetDlgItem(IDC_COMM_FORM_NAME)->SetWindowText(name);
  Notify(dlg, IDC_COMM_FORM_NAME, CBN_EDITCHANGE);
  Notify(dlg, IDC_COMM_FORM_NAME, CBN_KILLFOCUS);
}
inline void Press(CDialog& dlg, int id) { static_cast<CButton*>(dlg.GetDlgItem(id))->Click(); }
inline void ChooseRow(CDialog& dlg, int row) {
  static_cast<CListBox*>(dlg.GetDlgItem(IDC_COMM_ROWS))->SetCurSel(row);
  Notify(dlg, IDC_COMM_ROWS, LBN_SELCHANGE);
}
inline std::string TextOf(CDialog& dlg, int id) {
  CString text;
  dlg.GetDlgItemText(id, text);
  return text.GetString();
}
