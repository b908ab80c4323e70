/*
 * Keeps a list box and the caller's item table in step. FillShown copies the table into the box up
 * to the first zero, the button handlers then add and delete rows in the box alone, and WriteBack
 * rebuilds the table from the row texts when the page loses activation or its window goes.
 * Restoring the defaults works the other way round: the table changes first and the box is
 * refilled from it.
 */
#include "analysis/bda_q_list_pge.h"

#include "analysis/bda_item_texts.h"
#include "platform/afx/ddx.h"

namespace {

constexpr int kShown = 2151;
constexpr int kListCombo = 2152;
constexpr int kChoose = 2986;
constexpr int kRemove = 2987;
constexpr int kDefaults = 2990;

}  // namespace

BEGIN_MESSAGE_MAP(CBDAQListPge, CPropertyPage)
ON_WM_DESTROY()
ON_LBN_SELCHANGE(kShown, OnShownSelChange)
ON_LBN_DBLCLK(kShown, OnRemove)
ON_BN_CLICKED(kChoose, OnChoose)
ON_BN_CLICKED(kRemove, OnRemove)
ON_BN_CLICKED(kDefaults, OnDefaults)
END_MESSAGE_MAP()

CBDAQListPge::CBDAQListPge(BDAListItems* listItems) : CPropertyPage(2150), listItems_(listItems) {}

CBDAQListPge::~CBDAQListPge() = default;

void CBDAQListPge::DoDataExchange(CDataExchange* dx) {
  CPropertyPage::DoDataExchange(dx);
  DDX_Control(dx, kListCombo, combo_);
  DDX_Control(dx, kShown, shown_);
}

BOOL CBDAQListPge::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  for (int k = 1; k <= 26; ++k) combo_.AddString(BDAItemName(k));
  comboCount_ = static_cast<short>(combo_.GetCount());
  combo_.SetCurSel(0);
  FillShown();
  return TRUE;
}

void CBDAQListPge::FillShown() {
  shown_.ResetContent();
  for (int j = 0; j < 26 && listItems_->order[j] != 0; ++j) shown_.AddString(BDAItemName(listItems_->order[j]));
  shownCount_ = static_cast<short>(shown_.GetCount());
}

void CBDAQListPge::WriteBack() {
  listItems_->Clear();
  const int rows = shown_.GetCount();
  for (int r = 0; r < rows; ++r) {
    CString text;
    shown_.GetText(r, text);
    for (int k = 1; k <= 26; ++k) {
      // A dragged row carries only its text, so the item number is found again by name; with item
      // 5's name in row 0 this calls Place(5, 0).
      if (text == BDAItemName(k)) listItems_->Place(static_cast<BYTE>(k), r);
    }
  }
}

BOOL CBDAQListPge::OnKillActive() {
  WriteBack();
  return CPropertyPage::OnKillActive();
}

void CBDAQListPge::OnDestroy() {
  // The sheet's OK destroys the page without leaving it first.
  if (shown_.m_hWnd != 0) WriteBack();
  CPropertyPage::OnDestroy();
}

void CBDAQListPge::OnShownSelChange() {
  const int row = shown_.GetCurSel();
  if (row >= 0 && row < 26) selected_ = static_cast<short>(row);
}

void CBDAQListPge::OnChoose() {
  CString text;
  combo_.GetLBText(combo_.GetCurSel(), text);
  // Searching from -1 covers the whole box, so a name already shown is not added twice.
  if (text.IsEmpty() || shown_.FindStringExact(-1, text) >= 0) return;
  shown_.AddString(text);
  shownCount_ = static_cast<short>(shown_.GetCount());
}

void CBDAQListPge::OnRemove() {
  if (selected_ < 0) {
    MessageBox("項目を選択してください。");
    return;
  }
  if (shown_.GetCount() <= 1) {
    MessageBox("全て削除することはできません。");
    return;
  }
  shown_.DeleteString(static_cast<UINT>(selected_));
  shownCount_ = static_cast<short>(shown_.GetCount());
  // The rows below have moved up, so the old index would now name the next item; a new click is
  // needed before another removal.
  selected_ = -1;
}

void CBDAQListPge::OnDefaults() {
  selected_ = -1;
  listItems_->SetDefault();
  FillShown();
}
