/*
 * Builds a search condition from limits typed in two edits, dragged on a range slider, or chosen
 * as a cross direction. Both lists lead to ShowItem, which sets selected_ and loads the controls;
 * OnAdd checks them, stores the values in m_condition and has PutConditionRow show them, and
 * OnDelete undoes that. listRowItem_ and condRowItem_ map list rows to item numbers and must
 * change together with the lists. OnSetActive rebuilds both lists from the shared table and
 * selects the first item, so limits typed but not yet added are lost when the page is shown again.
 */
#include "analysis/bda_q_search_pge.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "analysis/bda_item_texts.h"
#include "platform/afx/dc.h"
#include "platform/afx/ddx.h"
#include "platform/afx/sys_colors.h"
#include "settings/profile_settings.h"

namespace {

constexpr int kItemList = 2122;
constexpr int kConditionList = 2123;
constexpr int kAdd = 2124;
constexpr int kDelete = 2125;
constexpr int kLowerEdit = 2126;
constexpr int kUpperEdit = 2127;
constexpr int kLowerUnit = 2128;
constexpr int kUpperUnit = 2129;
constexpr int kUpCross = 2978;
constexpr int kDownCross = 2979;
constexpr int kItemName = 2121;
constexpr int kHint = 2976;
constexpr int kRange = 2984;

// A cross is stored in the two bounds: 2 and 1 mean upward, and OnAdd writes -1 and -2 for
// downward. Other values count as downward.
bool IsUpCross(double first, double second) { return second == 1.0 && first == 2.0; }

}  // namespace

BEGIN_MESSAGE_MAP(CBDAQSearchPge, CPropertyPage)
ON_LBN_SELCHANGE(kItemList, OnItemSelChange)
ON_LBN_DBLCLK(kItemList, OnAdd)
ON_BN_CLICKED(kAdd, OnAdd)
ON_BN_CLICKED(kDelete, OnDelete)
ON_EN_CHANGE(kLowerEdit, OnLowerChange)
ON_EN_CHANGE(kUpperEdit, OnUpperChange)
ON_NOTIFY(NM_CLICK, kConditionList, OnConditionClick)
ON_NOTIFY(RCN_MOUSEDOWN, kRange, OnRangeMouseDown)
ON_NOTIFY(RCN_MOUSEMOVE, kRange, OnRangeMouseMove)
ON_NOTIFY(RCN_MOUSEUP, kRange, OnRangeMouseUp)
END_MESSAGE_MAP()

CBDAQSearchPge::CBDAQSearchPge(const BDACondition& condition, BDAListItems* listItems, WORD barKind)
    : CPropertyPage(2120), m_condition(condition), listItems_(listItems), barKind_(barKind) {
  // Filling the bytes with 0xFF makes each short -1, the mark of a row without an item.
  std::memset(listRowItem_, -1, sizeof listRowItem_);
  std::memset(condRowItem_, -1, sizeof condRowItem_);
}

CBDAQSearchPge::~CBDAQSearchPge() = default;

void CBDAQSearchPge::DoDataExchange(CDataExchange* dx) {
  CPropertyPage::DoDataExchange(dx);
  DDX_Control(dx, kItemList, itemList_);
  DDX_Control(dx, kConditionList, condList_);
  DDX_Control(dx, kRange, range_);
}

BOOL CBDAQSearchPge::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  AddTitledColumns(condList_, {"検索対象項目　　　　 ", "条件１　　　　", "条件２　　　　"});
  GetDlgItem(kDelete)->EnableWindow(FALSE);
  range_.SetBackColor(GetSysColor(COLOR_BTNFACE));
  for (int id : {kLowerEdit, kUpperEdit, kUpCross, kDownCross}) GetDlgItem(id)->ShowWindow(SW_HIDE);
  range_.EnableWindow(FALSE);
  SetDlgItemText(kHint, "");
  return TRUE;
}

BOOL CBDAQSearchPge::OnSetActive() {
  itemList_.ResetContent();
  condList_.DeleteAllItems();
  std::memset(listRowItem_, -1, sizeof listRowItem_);
  std::memset(condRowItem_, -1, sizeof condRowItem_);
  listCount_ = condCount_ = 0;
  selected_ = -1;
  for (int j = 0; j < 26 && listItems_->order[j] != 0; ++j) {
    const int k = listItems_->order[j];
    itemList_.AddString(BDAItemName(k));
    // The index of this entry has to equal the row in the box, because the handlers look items up
    // by row.
    listRowItem_[listCount_++] = static_cast<short>(k);
    if (m_condition.enable[k] != 0) PutConditionRow(k);
  }
  // A search never uses an item the list does not show.
  for (int k = 1; k <= 26; ++k) {
    if (listItems_->ColumnOf(static_cast<BYTE>(k)) < 0) m_condition.enable[k] = 0;
  }
  if (listCount_ > 0) {
    itemList_.SetCurSel(0);
    // SetCurSel sends no selection message, so the handler is called directly to load the first
    // item.
    OnItemSelChange();
  }
  return CPropertyPage::OnSetActive();
}

void CBDAQSearchPge::OnItemSelChange() {
  const int row = itemList_.GetCurSel();
  if (row < 0 || row >= listCount_) return;
  const int item = listRowItem_[row];
  ShowItem(item);
  const int condRow = ConditionRowOf(item);
  if (m_condition.enable[item] != 0 && condRow >= 0) {
    condList_.SetItemState(condRow, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    condList_.EnsureVisible(condRow, FALSE);
    condList_.SetFocus();
  }
}

void CBDAQSearchPge::OnConditionClick(NMHDR* nm, LRESULT* result) {
  *result = 0;
  const int row = reinterpret_cast<NMITEMACTIVATE*>(nm)->iItem;
  // A click on the empty area gives iItem -1 and changes nothing.
  if (row < 0 || row >= condCount_) return;
  const int item = condRowItem_[row];
  ShowItem(item);
  for (int r = 0; r < listCount_; ++r) {
    if (listRowItem_[r] == item) itemList_.SetCurSel(r);
  }
}

void CBDAQSearchPge::ShowItem(int item) {
  selected_ = static_cast<short>(item);
  // The order matters. Writing an edit raises its change message, which moves the slider for
  // selected_; setting the range afterwards would push the thumbs back to the ends, and clearing
  // the controls after the bounds would wipe them.
  SetUpRange(item);
  const bool enabled = m_condition.enable[item] != 0;
  GetDlgItem(kDelete)->EnableWindow(enabled ? TRUE : FALSE);
  ShowItemControls(item);
  if (enabled) {
    double first = 0.0;
    double second = 0.0;
    m_condition.GetBounds(static_cast<BYTE>(item), &first, &second);
    if (BDAItemIsCross(item)) {
      CheckRadioButton(kUpCross, kDownCross, IsUpCross(first, second) ? kUpCross : kDownCross);
    } else {
      char upper[BDACondition::kBoundTextSize];
      char lower[BDACondition::kBoundTextSize];
      BDABoundTexts(m_condition, item, upper, lower);
      SetDlgItemText(kUpperEdit, upper);
      SetDlgItemText(kLowerEdit, lower);
    }
  }
  Invalidate();
}

void CBDAQSearchPge::ShowItemControls(int item) {
  SetDlgItemText(kItemName, BDAItemName(item));
  const bool cross = BDAItemIsCross(item);
  for (int id : {kLowerEdit, kUpperEdit}) {
    GetDlgItem(id)->ShowWindow(cross ? SW_HIDE : SW_SHOW);
    GetDlgItem(id)->EnableWindow(TRUE);
    SetDlgItemText(id, "");
  }
  for (int id : {kUpCross, kDownCross}) GetDlgItem(id)->ShowWindow(cross ? SW_SHOW : SW_HIDE);
  // Item 1 is in yen, item 2 in thousands of shares, crosses have no unit and the rest are
  // percentages.
  const char* lowerUnit = item == 1 ? "円以上　" : item == 2 ? "千株以上" : cross ? "        " : "％以上　";
  const char* upperUnit = item == 1 ? "円以下　" : item == 2 ? "千株以下" : cross ? "        " : "％以下　";
  SetDlgItemText(kLowerUnit, lowerUnit);
  SetDlgItemText(kUpperUnit, upperUnit);
}

void CBDAQSearchPge::SetUpRange(int item) {
  int maximum = 0;
  int minimum = 0;
  if (BDAItemRange(item, barKind_, &maximum, &minimum)) {
    range_.EnableWindow(TRUE);
    range_.SetRange(minimum, maximum);
    // The thumbs start at the two ends; stored bounds move them later through the edits' change
    // handlers.
    range_.SetUpperValue(maximum);
    range_.SetLowerValue(minimum);
    SetDlgItemText(kHint, "※ｺﾝﾄﾛｰﾙで指定できない数値は、直接入力してください。");
  } else {
    range_.EnableWindow(FALSE);
    SetDlgItemText(kHint, "");
  }
  range_.Invalidate();
}

bool CBDAQSearchPge::SliderValue(int edit, int* value) const {
  int maximum = 0;
  int minimum = 0;
  if (selected_ < 0 || !BDAItemRange(selected_, barKind_, &maximum, &minimum)) return false;
  CString text;
  GetDlgItemText(edit, text);
  // ShowItemControls empties the edits; without this test the empty text would read as 0 and move
  // a thumb. atoi stops at the point, so 12.5 sets the slider to 12 while the edit keeps its text.
  if (text.IsEmpty()) return false;
  *value = std::atoi(text);
  return true;
}

void CBDAQSearchPge::OnLowerChange() {
  int value = 0;
  // With a minimum of 0, a typed -5 puts the thumb at 0; the edit keeps -5, which is what OnAdd
  // reads.
  if (SliderValue(kLowerEdit, &value)) range_.SetLowerValue(value < range_.GetMin() ? range_.GetMin() : value);
}

void CBDAQSearchPge::OnUpperChange() {
  int value = 0;
  if (SliderValue(kUpperEdit, &value)) range_.SetUpperValue(value > range_.GetMax() ? range_.GetMax() : value);
}

void CBDAQSearchPge::OnRangeMouseDown(NMHDR*, LRESULT* result) {
  dragging_ = true;
  *result = 0;
}

void CBDAQSearchPge::OnRangeMouseMove(NMHDR*, LRESULT* result) {
  *result = 0;
  // Moves outside a drag must not overwrite typed limits with slider values.
  if (!dragging_) return;
  SetDlgItemInt(kLowerEdit, static_cast<UINT>(range_.GetLowerValue()));
  SetDlgItemInt(kUpperEdit, static_cast<UINT>(range_.GetUpperValue()));
}

void CBDAQSearchPge::OnRangeMouseUp(NMHDR*, LRESULT* result) {
  dragging_ = false;
  *result = 0;
}

void CBDAQSearchPge::OnAdd() {
  // Item numbers start at 1; -1 means none is selected.
  if (selected_ < 1) return;
  const BYTE item = static_cast<BYTE>(selected_);
  if (BDAItemIsCross(item)) {
    if (IsDlgButtonChecked(kUpCross) == BST_CHECKED) {
      m_condition.SetItem(item, 2.0, 1.0);
    } else {
      m_condition.SetItem(item, -1.0, -2.0);
    }
  } else {
    char upper[33] = {};
    char lower[33] = {};
    GetDlgItem(kUpperEdit)->GetWindowText(upper, sizeof upper);
    GetDlgItem(kLowerEdit)->GetWindowText(lower, sizeof lower);
    double upperValue = 0.0;
    double lowerValue = 0.0;
    // A text that is no finite number is as good as none.
    if (!ReadBoundText(upper, &upperValue) || !ReadBoundText(lower, &lowerValue)) {
      MessageBox("数値を入力してください。", kProfileAppName, MB_ICONEXCLAMATION);
      return;
    }
    // Equal limits pass, so 5 and 5 is accepted, while an upper 3 with a lower 5 is refused.
    if (upperValue < lowerValue) {
      MessageBox("指定範囲が異常です。", kProfileAppName, MB_ICONEXCLAMATION);
      return;
    }
    // The two doubles serve the check alone; the condition is given the texts themselves.
    m_condition.ParseItem(item, upper, lower);
  }
  // PutConditionRow reads the bounds back from m_condition, so the item has to be stored before
  // this call.
  PutConditionRow(item);
  GetDlgItem(kDelete)->EnableWindow(TRUE);
}

void CBDAQSearchPge::OnDelete() {
  if (selected_ < 1) return;
  const int row = ConditionRowOf(selected_);
  if (row >= 0) {
    condList_.DeleteItem(row);
    // The map closes up like the list: items 3, 7, 9 with row 0 deleted become 7, 9, -1 and the
    // count drops to 2.
    for (int r = row; r + 1 < condCount_; ++r) condRowItem_[r] = condRowItem_[r + 1];
    condRowItem_[--condCount_] = -1;
  }
  m_condition.enable[selected_] = 0;
  SetDlgItemText(kLowerEdit, "");
  SetDlgItemText(kUpperEdit, "");
}

int CBDAQSearchPge::ConditionRowOf(int item) const {
  for (int r = 0; r < condCount_; ++r) {
    if (condRowItem_[r] == item) return r;
  }
  return -1;
}

void CBDAQSearchPge::PutConditionRow(int item) {
  int row = ConditionRowOf(item);
  if (row < 0) {
    // condRowItem_ has 26 places; a further row would write past its end.
    if (condCount_ >= 26) return;
    row = condList_.InsertItem(condCount_, BDAItemName(item));
    condRowItem_[condCount_++] = static_cast<short>(item);
  } else {
    condList_.SetItemText(row, 0, BDAItemName(item));
  }
  double first = 0.0;
  double second = 0.0;
  // The first bound is the upper limit and the second the lower, the reverse of the columns, where
  // the lower limit comes first.
  m_condition.GetBounds(static_cast<BYTE>(item), &first, &second);
  // Both start empty so that a cross leaves the second limit column blank.
  char lowerText[96] = {};
  char upperText[96] = {};
  if (item == 1 || item == 2) {
    char number[64];
    // number is reused, so each formatted text is copied out before the next call. The casts drop
    // a fraction: 1250.7 is passed on as 1250.
    std::snprintf(lowerText, sizeof lowerText, "%s%s", numText_.FormatLong(static_cast<long>(second), number, 0),
                  item == 1 ? "円以上" : "千株以上");
    std::snprintf(upperText, sizeof upperText, "%s%s", numText_.FormatLong(static_cast<long>(first), number, 0),
                  item == 1 ? "円以下" : "千株以下");
  } else if (BDAItemIsCross(item)) {
    std::snprintf(lowerText, sizeof lowerText, "%s", IsUpCross(first, second) ? "上昇クロス" : "下降クロス");
  } else {
    char firstText[BDACondition::kBoundTextSize];
    char secondText[BDACondition::kBoundTextSize];
    BDABoundTexts(m_condition, item, firstText, secondText);
    std::snprintf(lowerText, sizeof lowerText, "%s%%以上", secondText);
    std::snprintf(upperText, sizeof upperText, "%s%%以下", firstText);
  }
  condList_.SetItemText(row, 1, lowerText);
  condList_.SetItemText(row, 2, upperText);
}
