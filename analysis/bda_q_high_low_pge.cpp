/*
 * Edits the high and low thresholds and the colours of the listed items, using a list, two edits
 * and two range sliders. Selecting a row sets selRow_ and selItem_, on which the other handlers
 * work, and loads the controls from m_condition and m_rows. Text typed in an edit moves its slider
 * at once, but reaches the condition when the edit loses the focus. Dragging a slider writes its
 * edit, and releasing the button stores that text. After a threshold is stored, the row's cells
 * are rebuilt from the condition.
 */
#include "analysis/bda_q_high_low_pge.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "analysis/bda_item_texts.h"
#include "platform/afx/color_dialog.h"
#include "platform/afx/dc.h"
#include "platform/afx/ddx.h"
#include "platform/afx/sys_colors.h"

namespace {

constexpr int kList = 2143;
constexpr int kHighEdit = 2972;
constexpr int kLowEdit = 2973;
constexpr int kHighColor = 2141;
constexpr int kLowColor = 2142;
constexpr int kHighRange = 2984;
constexpr int kLowRange = 2985;
constexpr int kClearRestore = 2986;
constexpr int kAllColors = 2144;
constexpr int kHighLowItemName = 2121;
constexpr COLORREF kWhite = 0xFFFFFF;

// The volume ratios and the volume change rate take thresholds beyond their slider.
bool OpenAbove(int item) { return (item >= 11 && item <= 13) || item == 22; }

}  // namespace

BEGIN_MESSAGE_MAP(CBDAQHighLowPge, CPropertyPage)
ON_NOTIFY(LVN_ITEMCHANGED, kList, OnRowChanged)
ON_EN_CHANGE(kHighEdit, OnHighChange)
ON_EN_CHANGE(kLowEdit, OnLowChange)
ON_EN_KILLFOCUS(kHighEdit, OnHighKillFocus)
ON_EN_KILLFOCUS(kLowEdit, OnLowKillFocus)
ON_NOTIFY(RCN_MOUSEDOWN, kHighRange, OnHighMouseDown)
ON_NOTIFY(RCN_MOUSEDOWN, kLowRange, OnLowMouseDown)
ON_NOTIFY(RCN_MOUSEMOVE, kHighRange, OnRangeMouseMove)
ON_NOTIFY(RCN_MOUSEMOVE, kLowRange, OnRangeMouseMove)
ON_NOTIFY(RCN_MOUSEUP, kHighRange, OnHighMouseUp)
ON_NOTIFY(RCN_MOUSEUP, kLowRange, OnLowMouseUp)
ON_BN_CLICKED(kClearRestore, OnClearOrRestore)
ON_BN_CLICKED(kHighColor, OnHighColor)
ON_BN_CLICKED(kLowColor, OnLowColor)
ON_BN_CLICKED(kAllColors, OnAllColors)
END_MESSAGE_MAP()

CBDAQHighLowPge::CBDAQHighLowPge(BDAListItems* listItems, const BDACondition* condition, WORD barKind)
    : CPropertyPage(2140), m_rows{}, listItems_(listItems), barKind_(barKind) {
  if (condition != nullptr) {
    m_condition = *condition;
  } else {
    m_condition.Init();
  }
  // Filling every byte with 0xFF makes each short -1, the mark of a row without an item.
  std::memset(rowItem_, -1, sizeof rowItem_);
}

CBDAQHighLowPge::~CBDAQHighLowPge() = default;

void CBDAQHighLowPge::DoDataExchange(CDataExchange* dx) {
  CPropertyPage::DoDataExchange(dx);
  DDX_Control(dx, kList, list_);
  DDX_Control(dx, kHighColor, highBox_);
  DDX_Control(dx, kLowColor, lowBox_);
  DDX_Control(dx, kHighRange, highRange_);
  DDX_Control(dx, kLowRange, lowRange_);
}

BOOL CBDAQHighLowPge::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  list_.DeleteAllItems();
  AddTitledColumns(list_, {"計算項目名", "ﾊｲｴﾘｱ　", "ﾛｰｴﾘｱ  "});
  // White stands until a row is selected and ShowItem loads the item's own colours.
  highBox_.m_color = lowBox_.m_color = kWhite;
  for (CRangeCtrl* range : {&highRange_, &lowRange_}) {
    range->SetRangeColor(kWhite);
    range->SetBackColor(GetSysColor(COLOR_BTNFACE));
  }
  highDragging_ = lowDragging_ = false;
  return TRUE;
}

// Rebuilds the rows from listItems_ at each activation, so they follow the table's present
// contents. The old selection is dropped first, since its row number may now mean another item.
BOOL CBDAQHighLowPge::OnSetActive() {
  selRow_ = -1;
  list_.DeleteAllItems();
  std::memset(rowItem_, -1, sizeof rowItem_);
  // The order ends at its first 0, or after 26 entries when it is full.
  for (int j = 0; j < 26 && listItems_->order[j] != 0; ++j) {
    const int k = listItems_->order[j];
    list_.InsertItem(j, BDAItemName(k));
    // Set before FillCells, which looks the row's item up here.
    rowItem_[j] = static_cast<short>(k);
    FillCells(j);
  }
  if (list_.GetItemCount() > 0) {
    // Selecting row 0 shows its item (LVN_ITEMCHANGED).
    list_.SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    list_.SetFocus();
  }
  return CPropertyPage::OnSetActive();
}

void CBDAQHighLowPge::FillCells(int row) {
  const int item = rowItem_[row];
  char first[BDACondition::kBoundTextSize];
  char second[BDACondition::kBoundTextSize];
  BDABoundTexts(m_condition, item, first, second);
  for (int column : {1, 2}) {
    // The columns run opposite to the bounds: column 1, the high area, shows the second bound, and
    // column 2, the low area, shows the first.
    const char* text = column == 1 ? second : first;
    char cell[96] = {};
    if (text[0] == '\0') {
      list_.SetItemText(row, column, "");
      continue;
    }
    if (item == 1 || item == 2) {
      char number[64];
      // Price and volume are formatted as whole numbers, so atol drops any fraction in the bound
      // text.
      std::snprintf(cell, sizeof cell, "%s%s", numText_.FormatLong(std::atol(text), number, 0), item == 1 ? "円" : "千株");
    } else if (BDAItemIsCross(item)) {
      // A cross shows only the direction its area asks for.
      if (std::strcmp(text, column == 1 ? "1" : "-1") != 0) continue;
      std::snprintf(cell, sizeof cell, "%s", column == 1 ? "上昇" : "下降");
    } else {
      std::snprintf(cell, sizeof cell, "%s%%", text);
    }
    list_.SetItemText(row, column, cell);
  }
}

void CBDAQHighLowPge::OnRowChanged(NMHDR* nm, LRESULT* result) {
  *result = 0;
  const auto* change = reinterpret_cast<NMLISTVIEW*>(nm);
  // Reacts just to a row becoming selected. The notice for the row losing the selection is
  // ignored, so the last item stays current.
  if ((change->uNewState & LVIS_SELECTED) == 0 || (change->uOldState & LVIS_SELECTED) != 0) return;
  if (change->iItem < 0 || change->iItem >= 26 || rowItem_[change->iItem] < 0) return;
  selRow_ = static_cast<short>(change->iItem);
  selItem_ = static_cast<WORD>(rowItem_[selRow_]);
  ShowItem();
}

BDAItemRow* CBDAQHighLowPge::SelectedRow() {
  // Items count from 1 and rows from 0, so item 26 uses m_rows[25]. The initial selItem_ of 0
  // gives null.
  return selItem_ >= 1 && selItem_ <= 26 ? &m_rows[selItem_ - 1] : nullptr;
}

void CBDAQHighLowPge::ShowItem() {
  clearShown_ = true;
  SetDlgItemText(kClearRestore, "クリア(&C)");
  SetDlgItemText(kHighLowItemName, BDAItemName(selItem_));
  const BDAItemRow* row = SelectedRow();
  highBox_.m_color = row->highColor;
  lowBox_.m_color = row->lowColor;
  highBox_.PaintSwatch();
  lowBox_.PaintSwatch();
  highRange_.SetRangeColor(row->highColor);
  lowRange_.SetRangeColor(row->lowColor);
  int maximum = 0;
  int minimum = 0;
  const bool ranged = BDAItemRange(selItem_, barKind_, &maximum, &minimum);
  for (CRangeCtrl* range : {&highRange_, &lowRange_}) {
    // An item without a range has both sliders disabled, and its thresholds are set through the
    // edits alone.
    range->EnableWindow(ranged ? TRUE : FALSE);
    if (ranged) {
      range->SetRange(minimum, maximum);
      range->SetLowerValue(minimum);
      range->SetUpperValue(maximum);
    }
    range->Invalidate();
  }
  auto* high = static_cast<CEdit*>(GetDlgItem(kHighEdit));
  auto* low = static_cast<CEdit*>(GetDlgItem(kLowEdit));
  const bool cross = BDAItemIsCross(selItem_);
  high->SetReadOnly(cross ? TRUE : FALSE);
  low->SetReadOnly(cross ? TRUE : FALSE);
  // Clearing raises the change notices too. For an item with a range, FollowEdit then moves the
  // high slider's lower thumb to the maximum and the low slider's upper thumb to the minimum, so
  // an item without thresholds shows two closed areas.
  high->SetWindowText("");
  low->SetWindowText("");
  char first[BDACondition::kBoundTextSize];
  char second[BDACondition::kBoundTextSize];
  BDABoundTexts(m_condition, selItem_, first, second);
  // A cross has directions instead of thresholds: a nonzero second bound names the rise in the
  // high edit, and a nonzero first bound the fall in the low edit. The edits are read-only for it.
  if (cross) {
    double f = 0.0;
    double s = 0.0;
    if (m_condition.GetBounds(static_cast<BYTE>(selItem_), &f, &s) != 0) {
      if (s != 0.0) high->SetWindowText("上昇       ");
      if (f != 0.0) low->SetWindowText("下降       ");
    }
    return;
  }
  // Each text moves its slider through the edit's change notice.
  if (list_.GetItemText(selRow_, 1).GetLength() > 0) high->SetWindowText(second);
  if (list_.GetItemText(selRow_, 2).GetLength() > 0) low->SetWindowText(first);
}

void CBDAQHighLowPge::FollowEdit(bool high) {
  int maximum = 0;
  int minimum = 0;
  if (selRow_ < 0 || !BDAItemRange(selItem_, barKind_, &maximum, &minimum)) return;
  CRangeCtrl& range = high ? highRange_ : lowRange_;
  const int edit = high ? kHighEdit : kLowEdit;
  CString text;
  GetDlgItemText(edit, text);
  if (text.IsEmpty()) {
    // No threshold means an empty area, so the thumb goes to the end where the area closes.
    if (high) range.SetLowerValue(range.GetMax()); else range.SetUpperValue(range.GetMin());
    return;
  }
  // The slider takes whole numbers: 12.5 moves it to 12, while TakeEdit later reads the full text.
  // A lone minus sign counts as 0, so in a range that holds 0 a negative number can be typed.
  const int value = std::atoi(text);
  // On a range of 0 to 100, for example, 150 is accepted in the high edit of item 22, but refused
  // in its low edit and for items that are not open above.
  const bool accepted = value >= range.GetMin() && (value <= range.GetMax() || (high && OpenAbove(selItem_)));
  if (accepted) {
    if (high) range.SetLowerValue(value); else range.SetUpperValue(value);
    return;
  }
  MessageBox("指定範囲が正しくありません。", "", MB_ICONEXCLAMATION);
  if (high) range.SetLowerValue(range.GetMin()); else range.SetUpperValue(range.GetMax());
  // This raises the change notice again, so the branch for an empty text sets the thumb's final
  // position.
  SetDlgItemText(edit, "");
}

void CBDAQHighLowPge::OnHighChange() { FollowEdit(true); }
void CBDAQHighLowPge::OnLowChange() { FollowEdit(false); }

void CBDAQHighLowPge::TakeEdit(bool high) {
  // A cross's edits only name its directions.
  if (selRow_ < 0 || BDAItemIsCross(selItem_)) return;
  const int edit = high ? kHighEdit : kLowEdit;
  CString text;
  GetDlgItemText(edit, text);
  if (text.IsEmpty()) {
    ClearItem();
    return;
  }
  double value = 0.0;
  if (!ReadBoundText(text, &value)) {
    MessageBox("指定範囲が正しくありません。", "", MB_ICONEXCLAMATION);
    SetDlgItemText(edit, "");
    return;
  }
  const BYTE item = static_cast<BYTE>(selItem_);
  // The first text is the low bound and the second the high bound. The side that was not edited is
  // passed as empty.
  if (high) m_condition.ParseItem(item, "", text); else m_condition.ParseItem(item, text, "");
  // Shows the bound as the condition now holds it, not as it was typed.
  FillCells(selRow_);
}

void CBDAQHighLowPge::OnHighKillFocus() { TakeEdit(true); }
void CBDAQHighLowPge::OnLowKillFocus() { TakeEdit(false); }

// Clears both thresholds of the item, whichever edit led here. Emptying the edits also closes the
// sliders through their change notices.
void CBDAQHighLowPge::ClearItem() {
  if (selRow_ < 0) return;
  const BYTE item = static_cast<BYTE>(selItem_);
  m_condition.SetItem(item, 0.0, 0.0);
  // Comes after SetItem, so the item ends disabled whatever that call does to the flag.
  m_condition.enable[item] = 0;
  list_.SetItemText(selRow_, 1, "");
  list_.SetItemText(selRow_, 2, "");
  SetDlgItemText(kHighEdit, "");
  SetDlgItemText(kLowEdit, "");
}

void CBDAQHighLowPge::OnHighMouseDown(NMHDR*, LRESULT* result) {
  // Lets the move handler tell a drag from the pointer merely passing over the slider.
  highDragging_ = true;
  *result = 0;
}

void CBDAQHighLowPge::OnLowMouseDown(NMHDR*, LRESULT* result) {
  lowDragging_ = true;
  *result = 0;
}

void CBDAQHighLowPge::OnRangeMouseMove(NMHDR*, LRESULT* result) {
  *result = 0;
  // Only the dragged slider's edit follows, so the other keeps what it shows of the condition.
  if (highDragging_) SetDlgItemInt(kHighEdit, static_cast<UINT>(highRange_.GetLowerValue()));
  if (lowDragging_) SetDlgItemInt(kLowEdit, static_cast<UINT>(lowRange_.GetUpperValue()));
}

void CBDAQHighLowPge::OnHighMouseUp(NMHDR*, LRESULT* result) {
  *result = 0;
  // A release without a press on this slider stores nothing.
  if (!highDragging_) return;
  // The text was written by the move handler, so a drag reaches the condition once, on release,
  // and not at each step.
  TakeEdit(true);
  highDragging_ = false;
}

void CBDAQHighLowPge::OnLowMouseUp(NMHDR*, LRESULT* result) {
  *result = 0;
  if (!lowDragging_) return;
  TakeEdit(false);
  lowDragging_ = false;
}

// One button with two roles, told apart by clearShown_. The first press clears the item and
// changes the caption; the next restores the default thresholds, and ShowItem then turns the
// button back to clearing.
void CBDAQHighLowPge::OnClearOrRestore() {
  if (selRow_ < 0) return;
  if (clearShown_) {
    ClearItem();
    clearShown_ = false;
    SetDlgItemText(kClearRestore, "初期値に戻す(&R)");
    return;
  }
  CString high;
  CString low;
  if (selItem_ >= 3 && selItem_ <= 26) {
    // The defaults are string resources numbered by item: item 3 loads 2901 for high and 2931 for
    // low, item 26 loads 2924 and 2954. Items 1 and 2 have none, so both texts stay empty.
    high.LoadString(2898 + selItem_);
    low.LoadString(2928 + selItem_);
  }
  m_condition.ParseItem(static_cast<BYTE>(selItem_), low, high);
  // Must come before ShowItem, which fills an edit only if the row's cell has text. With the cells
  // still blank from clearing, the edits would stay empty.
  FillCells(selRow_);
  ShowItem();
}

void CBDAQHighLowPge::ChooseColor(bool high) {
  BDAItemRow* row = SelectedRow();
  if (row == nullptr) return;
  CColorBox& box = high ? highBox_ : lowBox_;
  CColorDialog dialog(box.m_color, CC_RGBINIT, this);
  if (dialog.DoModal() != IDOK) return;
  box.m_color = dialog.GetColor();
  (high ? row->highColor : row->lowColor) = box.m_color;
  (high ? highRange_ : lowRange_).SetRangeColor(box.m_color);
  box.PaintSwatch();
  Invalidate();
}

void CBDAQHighLowPge::OnHighColor() { ChooseColor(true); }
void CBDAQHighLowPge::OnLowColor() { ChooseColor(false); }

// Gives the two colours now in the boxes to all 26 items, including those the list does not show.
// The thresholds are untouched.
void CBDAQHighLowPge::OnAllColors() {
  for (BDAItemRow& row : m_rows) {
    row.highColor = highBox_.m_color;
    row.lowColor = lowBox_.m_color;
  }
}
