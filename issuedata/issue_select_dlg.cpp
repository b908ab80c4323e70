/*
 * Lets the user build an ordered set of issues and then runs the operation named by mode on it.
 * The left list is fixed after OnInitDialog and rows_ mirrors it row by row; the right list is
 * only a picture of selection. Buttons, double clicks and drops all change selection first and
 * then call ShowSelection, which redraws the right list and the counts. Issues travel as indices
 * into IssueEntryTable, kept as item data in both lists. A drag runs from OnBeginDrag through
 * OnMouseMove to OnLButtonUp, with the mouse captured and dragging_ set in between.
 */
#include "issuedata/issue_select_dlg.h"

#include <cstdio>

#include "issuedata/call_dlg.h"
#include "issuedata/data_scope_dlg.h"
#include "issuedata/dialog_fields.h"
#include "issuedata/engine/issue_table.h"
#include "issuedata/engine/market_name.h"
#include "issuedata/engine/running_data_job.h"
#include "platform/afx/cursor.h"
#include "platform/afx/sys_colors.h"
#include "platform/win/user.h"
#include "resources/data_editor_resources.h"

namespace {

// The sum of the column widths set in OnInitDialog, 38 + 38 + 85; it must change together with
// them, as the drag outline is cut to it.
constexpr int kRowWidth = 161;  // the three columns

// The market buttons: move to the market's first row, or select all its rows.
struct MarketButton {
  int id;
  BYTE market;
  bool selectAll;
};
// OnInitDialog enables these by market and OnCommand looks them up by id, so a new market button
// needs an entry here but none in the message map.
constexpr MarketButton kMarketButtons[] = {
    {3083, 0, false}, {3080, 1, false}, {3081, 2, false}, {3082, 3, false}, {3084, 5, false},
    {3090, 0, true},  {3087, 1, true},  {3088, 2, true},  {3089, 3, true},  {3091, 5, true},
};

// Indexed by ScopePurpose, so the order must follow the purpose values. Each word is put before
// "する" in the hint, as in "保存する銘柄".
const char* const kPurposeWords[] = {"保存", "削除", "期間指定削除", "過去データを取得"};

BYTE MarketOf(WORD issue) { return IssueEntryTable[issue]->Market(); }

std::vector<int> SelectedRows(CListCtrl& list) {
  std::vector<int> rows;
  POSITION pos = list.GetFirstSelectedItemPosition();
  while (pos != nullptr) rows.push_back(list.GetNextSelectedItem(pos));
  return rows;
}

void SelectAlone(CListCtrl& list, int row) {
  // Index -1 addresses all items at once, which clears the old marks before the one row is set.
  list.SetItemState(-1, 0, LVIS_SELECTED | LVIS_FOCUSED);
  list.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  list.EnsureVisible(row, FALSE);
}

}  // namespace

BEGIN_MESSAGE_MAP(CIssueSelectDlg, CDialog)
ON_BN_CLICKED(IDC_IS_ADD, OnAdd)
ON_BN_CLICKED(IDC_IS_REMOVE, OnRemove)
ON_BN_CLICKED(IDC_IS_CLEAR, OnClear)
ON_BN_CLICKED(IDC_IS_BY_READING, OnSearchByReading)
ON_BN_CLICKED(IDC_IS_BY_CODE, OnSearchByCode)
ON_NOTIFY(NM_DBLCLK, IDC_IS_LEFT, OnLeftDoubleClick)
ON_NOTIFY(NM_DBLCLK, IDC_IS_RIGHT, OnRightDoubleClick)
ON_NOTIFY(NM_CLICK, IDC_IS_LEFT, OnLeftClick)
ON_NOTIFY(NM_CLICK, IDC_IS_RIGHT, OnRightClick)
ON_NOTIFY(LVN_BEGINDRAG, IDC_IS_LEFT, OnBeginDrag)
ON_NOTIFY(LVN_BEGINDRAG, IDC_IS_RIGHT, OnBeginDrag)
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONUP()
ON_WM_DESTROY()
END_MESSAGE_MAP()

CIssueSelectDlg::CIssueSelectDlg(WORD m, CWnd* parent) : CDialog(IDD_ISSUE_SELECT, parent), mode(m) {}

// Both accessors look the control up on each call and need the dialog's window to exist.
CListCtrl& CIssueSelectDlg::Left() { return *static_cast<CListCtrl*>(GetDlgItem(IDC_IS_LEFT)); }
CListCtrl& CIssueSelectDlg::Right() { return *static_cast<CListCtrl*>(GetDlgItem(IDC_IS_RIGHT)); }

BOOL CIssueSelectDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  CreateListFont(font_);
  for (CListCtrl* list : {&Left(), &Right()}) {
    list->SetExtendedStyle(LVS_EX_FULLROWSELECT);
    list->SetFont(&font_);
    list->InsertColumn(0, "市場", LVCFMT_LEFT, 38);
    list->InsertColumn(1, "ｺｰﾄﾞ", LVCFMT_LEFT, 38);
    list->InsertColumn(2, "銘柄名", LVCFMT_LEFT, 85);
  }
  // Margin data leave out the two market pseudo-issues at the table's head.
  const int first = ScopeIsMargin(mode) ? 2 : 0;
  // From here on a left row and its issue index may differ: with margin data row 0 is issue 2.
  // Code that has a row must go through rows_, which holds only while the left list is neither
  // sorted nor changed.
  for (int i = first; i < theIssueTable.CodedIssueCount; ++i) rows_.push_back(static_cast<WORD>(i));
  for (std::size_t r = 0; r < rows_.size(); ++r) AddRow(Left(), static_cast<int>(r), rows_[r]);
  WriteField(*this, IDC_IS_ISSUES, "%d", static_cast<int>(rows_.size()));
  // A market without rows gets its buttons disabled, both the one that jumps and the one that
  // selects all.
  for (const MarketButton& b : kMarketButtons) GetDlgItem(b.id)->EnableWindow(FirstRowOf(b.market) >= 0);

  char hint[256];
  std::snprintf(hint, sizeof hint, "%sする銘柄を選択して下さい。選択が終了したら選択終了ﾎﾞﾀﾝを押してください。",
                kPurposeWords[ScopePurpose(mode) & 3]);
  SetDlgItemText(IDC_IS_HINT, hint);
  if (ScopePurpose(mode) != SCOPE_SAVE) {
    // Size and disk count matter only for saving. The fields are hidden, not removed, so
    // ShowSelection can write to them for every purpose.
    for (int id : {IDC_IS_KBYTES, 3094, IDC_IS_DISKS, 3096, 3097, 3098}) GetDlgItem(id)->ShowWindow(SW_HIDE);
  }
  ShowSelection();
  return TRUE;
}

void CIssueSelectDlg::AddRow(CListCtrl& list, int row, WORD issue) {
  const IssueEntry& e = *IssueEntryTable[issue];
  char market[16] = "";
  FormatMarketName(market, e.flags);
  char code[8];
  std::snprintf(code, sizeof code, "%4d", e.code);
  list.InsertItem(row, market);
  list.SetItemText(row, 1, code);
  list.SetItemText(row, 2, e.name);
  // The issue index goes with the item, so that removing and dragging can read it back without
  // knowing the row's position.
  list.SetItemData(row, issue);
}

// Rebuilding from scratch also drops the marks in the right list, so callers must have read the
// marked rows before this.
void CIssueSelectDlg::ShowSelection() {
  CListCtrl& right = Right();
  right.DeleteAllItems();
  const std::vector<WORD>& chosen = selection.Issues();
  for (std::size_t i = 0; i < chosen.size(); ++i) AddRow(right, static_cast<int>(i), chosen[i]);
  const LONG kbytes = ScopeKBytes(selection.Count(), ScopeIsMargin(mode));
  WriteField(*this, IDC_IS_SELECTED, "%d", selection.Count());
  WriteField(*this, IDC_IS_KBYTES, "%ld", static_cast<long>(kbytes));
  WriteField(*this, IDC_IS_DISKS, "%d", ScopeDisks(kbytes));
}

int CIssueSelectDlg::FirstRowOf(BYTE market) const {
  for (std::size_t r = 0; r < rows_.size(); ++r) {
    if (MarketOf(rows_[r]) == market) return static_cast<int>(r);
  }
  return -1;
}

void CIssueSelectDlg::OnAdd() {
  for (int row : SelectedRows(Left())) selection.Add(rows_[static_cast<std::size_t>(row)]);
  ShowSelection();
}

void CIssueSelectDlg::OnRemove() {
  CListCtrl& right = Right();
  // Removes by issue and not by position, and the control is redrawn only after the loop; the row
  // numbers collected beforehand stay right throughout.
  for (int row : SelectedRows(right)) selection.Remove(static_cast<WORD>(right.GetItemData(row)));
  ShowSelection();
}

void CIssueSelectDlg::OnClear() {
  selection.Clear();
  ShowSelection();
}

void CIssueSelectDlg::OnLeftDoubleClick(NMHDR*, LRESULT*) { OnAdd(); }
void CIssueSelectDlg::OnRightDoubleClick(NMHDR*, LRESULT*) { OnRemove(); }
void CIssueSelectDlg::OnLeftClick(NMHDR*, LRESULT*) { FocusList(true); }
void CIssueSelectDlg::OnRightClick(NMHDR*, LRESULT*) { FocusList(false); }

// Makes one list the active one: only the buttons that fit it are enabled, and the marks in the
// other list are cleared so that marked rows are found on one side only.
void CIssueSelectDlg::FocusList(bool left) {
  GetDlgItem(IDC_IS_ADD)->EnableWindow(left);
  GetDlgItem(IDC_IS_REMOVE)->EnableWindow(!left);
  GetDlgItem(IDC_IS_CLEAR)->EnableWindow(!left);
  (left ? Right() : Left()).SetItemState(-1, 0, LVIS_SELECTED);
}

BOOL CIssueSelectDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) == BN_CLICKED) {
    for (const MarketButton& b : kMarketButtons) {
      if (b.id != LOWORD(wParam)) continue;
      CListCtrl& left = Left();
      const int first = FirstRowOf(b.market);
      if (first < 0) return TRUE;
      if (!b.selectAll) {
        SelectAlone(left, first);
        return TRUE;
      }
      for (std::size_t r = 0; r < rows_.size(); ++r) {
        // Marks are added to those already there, so pressing the buttons for markets 1 and 2 in
        // turn leaves both markets selected.
        if (MarketOf(rows_[r]) == b.market) left.SetItemState(static_cast<int>(r), LVIS_SELECTED, LVIS_SELECTED);
      }
      left.EnsureVisible(first, FALSE);
      return TRUE;
    }
  }
  return CDialog::OnCommand(wParam, lParam);
}

void CIssueSelectDlg::OnSearchByReading() { Search(1); }
void CIssueSelectDlg::OnSearchByCode() { Search(0); }

void CIssueSelectDlg::Search(BYTE byName) {
  CCallDlg call(byName, kCallSourceIssues, this);
  const SHORT found = call.GetSelected();
  if (found < 0) return;
  int row = -1;
  for (std::size_t r = 0; r < rows_.size(); ++r) {
    if (rows_[r] == static_cast<WORD>(found)) row = static_cast<int>(r);
  }
  // The search covers issues that the left list may lack: with margin data issues 0 and 1 are not
  // in rows_.
  if (row < 0) {
    if (ScopeIsMargin(mode)) MessageBox("検索された銘柄の信用残データは、存在しません。", "信用残銘柄選択", MB_OK);
    return;
  }
  SelectAlone(Left(), row);
  const std::vector<WORD>& chosen = selection.Issues();
  for (std::size_t i = 0; i < chosen.size(); ++i) {
    // An issue already chosen is marked on the right as well, showing that it is in the selection.
    if (chosen[i] == static_cast<WORD>(found)) SelectAlone(Right(), static_cast<int>(i));
  }
}

// Dragging.

void CIssueSelectDlg::OnBeginDrag(NMHDR* header, LRESULT*) {
  const auto* nm = reinterpret_cast<const NMLISTVIEW*>(header);
  dragFromLeft_ = header->idFrom == static_cast<UINT_PTR>(IDC_IS_LEFT);
  CListCtrl& list = dragFromLeft_ ? Left() : Right();
  CPoint grab(nm->ptAction);
  list.ClientToScreen(&grab);
  // Goes by way of screen coordinates, since the list and the dialog have different client origins
  // and the mouse handlers work in the dialog's.
  ScreenToClient(&grab);
  CRect visible;
  list.GetClientRect(&visible);
  std::vector<CRect> outline;
  dragged_.clear();
  for (int row : SelectedRows(list)) {
    dragged_.push_back(static_cast<WORD>(list.GetItemData(row)));
    CRect r;
    // Rows scrolled out of view get no outline but are already in dragged_, so they are moved with
    // the rest.
    if (!list.GetItemRect(row, &r, LVIR_BOUNDS) || r.bottom <= visible.top || r.top >= visible.bottom) continue;
    r.right = r.left + kRowWidth;
    list.ClientToScreen(&r);
    ScreenToClient(&r);
    // Makes the rectangle relative to the grab point: grabbed at (120, 80), a row starting at (20,
    // 72) becomes (-100, -8).
    r.OffsetRect(-grab.x, -grab.y);
    outline.push_back(r);
  }
  if (dragged_.empty()) return;
  std::string text;
  if (outline.size() == 1) {
    const IssueEntry& e = *IssueEntryTable[dragged_.front()];
    char market[16] = "", line[64];
    FormatMarketName(market, e.flags);
    std::snprintf(line, sizeof line, " %s %4d %s", market, e.code, e.name);
    text = line;
  }
  dragging_ = true;
  outline_.Start(this, outline, text, &font_);
  // With the capture the dialog goes on getting mouse moves and the button's release when the
  // pointer is over a list or outside the window.
  SetCapture();
  SetCursor(LoadCursorResource(dragFromLeft_ ? IDC_DRAG_FROM_LEFT : IDC_DRAG_REMOVE));
}

bool CIssueSelectDlg::OverRightList(CPoint point) {
  CRect right;
  Right().GetWindowRect(&right);
  ScreenToClient(&right);
  return right.PtInRect(point);
}

void CIssueSelectDlg::OnMouseMove(UINT, CPoint point) {
  if (!dragging_) return;
  CRect client;
  GetClientRect(&client);
  if (!client.PtInRect(point)) {
    outline_.Hide();
    SetCursor(LoadCursorResource(IDC_DRAG_OUTSIDE));
    return;
  }
  outline_.MoveTo(point);
  // A drag from the right shows the removal cursor everywhere inside the dialog; one from the left
  // changes to the insertion cursor only over the right list.
  const UINT cursor = !dragFromLeft_ ? IDC_DRAG_REMOVE : OverRightList(point) ? IDC_DRAG_INSERT : IDC_DRAG_FROM_LEFT;
  SetCursor(LoadCursorResource(cursor));
}

void CIssueSelectDlg::EndDrag() {
  // Cleared first, so that a mouse message arriving during the clean-up is ignored.
  dragging_ = false;
  outline_.Stop();
  SetCursor(LoadStandardCursor(IDC_ARROW));
  ReleaseCapture();
}

void CIssueSelectDlg::OnLButtonUp(UINT, CPoint point) {
  if (!dragging_) return;
  EndDrag();
  const bool overRight = OverRightList(point);
  if (dragFromLeft_ && overRight) {
    CPoint inList(point);
    ClientToScreen(&inList);
    Right().ScreenToClient(&inList);
    int position = Right().HitTest(inList);
    // A drop below the last row hits no item and appends.
    if (position < 0) position = selection.Count();
    for (WORD issue : dragged_) {
      // The position advances only after a successful insertion, which keeps the dragged order
      // without gaps: issues 7 and 9 dropped on row 2 land in rows 2 and 3.
      if (selection.Insert(position, issue)) ++position;
    }
  } else if (!dragFromLeft_ && !overRight) {
    // Dropping anywhere off the right list removes the issues, even outside the dialog. A drop
    // back on the right list changes nothing, so rows cannot be reordered this way.
    for (WORD issue : dragged_) selection.Remove(issue);
  }
  ShowSelection();
}

void CIssueSelectDlg::OnDestroy() {
  // Ends a drag still running while the window exists, so that neither the capture nor the outline
  // outlives it.
  if (dragging_) EndDrag();
  CDialog::OnDestroy();
}

// Finishing.

void CIssueSelectDlg::OnOK() {
  if (selection.Count() == 0) {
    if (MessageBox("銘柄が選択されていません。終了しますか？", kDataJobAppTitle, MB_YESNO | MB_ICONQUESTION) == IDYES) {
      // Ends as a cancel, so no operation is started for an empty selection; any other answer
      // returns to the dialog.
      EndDialog(IDCANCEL);
    }
    return;
  }
  EndDialog(IDOK);
  // EndDialog only ends the modal loop once this handler returns, so mode, selection and the
  // parent are still there for the operation.
  StartOperation();
}

void CIssueSelectDlg::StartOperation() { RunScopeOperation(mode, selection.Issues(), GetParent()); }
