/*
 * Helpers for settings pages that move values between controls and variables. A SwatchSet pairs
 * each control id with a colour box: Exchange loads or saves the colours, and OnClicked changes
 * only the box, so a chosen colour reaches the caller's array at the next saving Exchange. The
 * free functions do similar work for texts, file paths and lists of seconds.
 */
#include "app/sys_env_page_parts.h"

#include <cstdio>

#include "platform/afx/color_dialog.h"
#include "platform/afx/controls.h"
#include "platform/afx/file_dialog.h"
#include "platform/win/user.h"

SwatchSet::SwatchSet(std::span<const int> ids) : ids_(ids), boxes_(std::make_unique<CColorBox[]>(ids.size())) {}

void SwatchSet::Exchange(CDataExchange* dx, std::span<COLORREF> colors) {
  // The shorter of the two spans sets the limit, so surplus ids or colours are left alone.
  for (std::size_t i = 0; i < ids_.size() && i < colors.size(); ++i) {
    DDX_Control(dx, ids_[i], boxes_[i]);
    if (dx->m_bSaveAndValidate) {
      colors[i] = boxes_[i].m_color;
    } else {
      boxes_[i].m_color = colors[i];
      boxes_[i].PaintSwatch();
    }
  }
}

bool SwatchSet::OnClicked(CWnd* owner, int id) {
  for (std::size_t i = 0; i < ids_.size(); ++i) {
    if (ids_[i] != id) continue;
    CColorBox& box = boxes_[i];
    CColorDialog dialog(box.m_color, CC_RGBINIT, owner);
    if (dialog.DoModal() == IDOK) {
      box.m_color = dialog.GetColor();
      box.PaintSwatch();
    }
    // True means that the id belongs to this set, even if the user cancelled the colour dialog.
    return true;
  }
  return false;
}

void ExchangeText(CDataExchange* dx, int id, std::string& value, int maxBytes) {
  CString text(value);
  DDX_Text(dx, id, text);
  DDV_MaxChars(dx, text, maxBytes);
  // The value changes only on a save for which the exchange still reports itself active; loading
  // never alters it.
  if (dx->m_bSaveAndValidate && dx->Active()) value = text.GetString();
}

// A path over the limit is refused whole rather than cut, because a cut path would name something
// else. The edit then keeps its text.
bool TakeChosenPath(CDialog* page, int editId, const std::string& path) {
  if (path.size() > static_cast<std::size_t>(kSettingsTextBytes)) {
    page->MessageBox("選択されたパスが長すぎます。\n255バイト以内のパスを選択してください。", "各種設定",
                     MB_OK | MB_ICONEXCLAMATION);
    return false;
  }
  page->SetDlgItemText(editId, path.c_str());
  return true;
}

void BrowseFileInto(CDialog* page, int editId, const char* defaultExtension, const char* filter) {
  CString current;
  page->GetDlgItemText(editId, current);
  CFileDialog dialog(TRUE, defaultExtension, current, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, filter, page);
  if (dialog.DoModal() == IDOK) TakeChosenPath(page, editId, dialog.GetPathName().GetString());
}

// Item i stands for first + i * step: 5, 5 and 3 give 5, 10 and 15, each after a blank and padded
// to two places. Clearing the list first keeps a second call from doubling it.
void FillSecondsList(CDialog* page, int comboId, int first, int step, int count) {
  auto* list = static_cast<CComboBox*>(page->GetDlgItem(comboId));
  list->ResetContent();
  for (int i = 0; i < count; ++i) {
    char item[16];
    std::snprintf(item, sizeof item, " %2d", first + i * step);
    list->AddString(item);
  }
}

// The result is a zero-based position, not the seconds shown, and is -1 when nothing is selected.
int SelectedItem(CDialog* page, int comboId) {
  return static_cast<CComboBox*>(page->GetDlgItem(comboId))->GetCurSel();
}

void EnableControls(CDialog* page, std::span<const int> ids, bool enable) {
  for (int id : ids) {
    // An id without a control on this page is skipped.
    if (CWnd* control = page->GetDlgItem(id)) control->EnableWindow(enable ? TRUE : FALSE);
  }
}
