// The main frame's two button bars and the group selector, the routines that keep check marks,
// visibility and the reception button in step with the program's state, and the info panel.
#include "app/info_panel.h"
#include "app/vtr_frame.h"
#include "issuedata/engine/issue_table.h"
#include "journal/asset_wnd.h"
#include "platform/afx/control_styles.h"
#include "platform/win/logfont.h"
#include "realtime/maint_info_wnd.h"
#include "realtime/reception_state.h"
#include "realtime/verar_eduvi_wnd.h"
#include "resources/frame_commands.h"
#include "settings/sys_env.h"
#include "widgets/bitmap_button_bar.h"

namespace {

// One row of a bar table. A row's place in its table is also the number AddItem gives the item,
// and ShowItem and Enable address it by that number. A command of 0 marks a spacer or separator.
struct BarItem {
  DWORD flags;
  UINT command;
  UINT bitmap;
  int width;
  int height;
  DWORD views;  // bar 2: the view bits of which one must be set for the item to show
};

// Sizes 0 take the bar's sizes (0x2) or, for the 22 x 26 toggles (0x1400), their own.
const BarItem kMainBarItems[] = {
    {0x1402, ID_TOGGLE_RECEIVE, 1500, 0, 0, 0},   {0x402, ID_UPDATE_DICTIONARY, 1502, 0, 0, 0},
    {0x402, ID_START_IMPORT, 1503, 0, 0, 0},      {0x202, 0, 0, 0, 0, 0},
    {0x100, 0, 0, 0, 5, 0},                       {0x1402, ID_VIEW_ISSUE_LIST, 1504, 0, 0, 0},
    {0x1402, ID_VIEW_BOARD, 1505, 0, 0, 0},       {0x1402, ID_VIEW_ANALYSIS, 1506, 0, 0, 0},
    {0x1402, ID_VIEW_MARKET, 1507, 0, 0, 0},      {0x402, ID_VIEW_ASSET, 1508, 0, 0, 0},
    {0x202, 0, 0, 0, 0, 0},                       {0x100, 0, 0, 0, 5, 0},
    {0x402, ID_ALARM_LOG, 1509, 0, 0, 0},
};

// UpdateViewBarItems disables rows 15 and 22 by number, so a row added or removed before them
// means changing those numbers too. The first row is an empty 150-pixel space that keeps the
// buttons clear of the group selector lying over it; it has the same view bits, 0x700, that show
// the selector. A row with view bits 0 would stay hidden.
const BarItem kViewBarItems[] = {
    {0x100, 0, 0, 150, 20, 0x700},                         {0x402, ID_GROUP_SAVE, 1520, 0, 0, 0x700},
    {0x402, ID_GROUP_EDIT_DELETE, 1521, 0, 0, 0x700},      {0x202, 0, 0, 0, 0, 0x700},
    {0x1400, ID_BARS_DAY, 1522, 22, 26, 0x700},            {0x1400, ID_BARS_WEEK, 1523, 22, 26, 0x700},
    {0x1400, ID_BARS_MONTH, 1524, 22, 26, 0x700},          {0x202, 0, 0, 0, 0, 0x700},
    {0x402, ID_CALL_BY_CODE, 1525, 0, 0, 0x700},           {0x402, ID_CALL_BY_READING, 1526, 0, 0, 0x700},
    {0x402, ID_MARKET_POPUP, 1527, 0, 0, 0x700},           {0x202, 0, 0, 0, 0, 0x700},
    {0x402, ID_JOURNAL_NEW, 5301, 0, 0, 0x1000},           {0x402, ID_JOURNAL_OPEN, 5302, 0, 0, 0x1000},
    {0x402, ID_JOURNAL_SAVE_AS, 5303, 0, 0, 0x1000},       {0x402, ID_JOURNAL_ARRANGE, 5304, 0, 0, 0x1000},
    {0x402, ID_JOURNAL_PRINT, 5305, 0, 0, 0x1000},         {0x202, 0, 0, 0, 0, 0x1000},
    {0x402, ID_JOURNAL_OVERALL_LIST, 5311, 0, 0, 0x1000},  {0x402, ID_JOURNAL_ISSUE_LIST, 5312, 0, 0, 0x1000},
    {0x202, 0, 0, 0, 0, 0x1000},                           {0x402, ID_JOURNAL_BOOKKEEPING, 5306, 0, 0, 0x1000},
    {0x402, ID_JOURNAL_DELETE_RECORD, 5307, 0, 0, 0x1000}, {0x402, ID_JOURNAL_UNDO_DELETE, 5308, 0, 0, 0x1000},
    {0x202, 0, 0, 0, 0, 0x1000},                           {0x402, ID_ISSUE_INFO, 1528, 0, 0, 0x1700},
    {0x402, ID_STOCK_CHART, 1529, 0, 0, 0x1700},           {0x402, ID_INTRADAY_CHART, 1530, 0, 0, 0x1700},
    {0x402, ID_HOME_PAGE, 1531, 0, 0, 0x1700},             {0x402, ID_BAR_KIND_POPUP, 1532, 0, 0, 0x700},
    {0x202, 0, 0, 0, 0, 0x1700},                           {0x402, ID_QUERY_RUN, 2221, 0, 0, 0x200},
    {0x402, ID_ANALYSIS_CALCULATE, 1533, 0, 0, 0x200},     {0x402, ID_ANALYSIS_SEARCH, 1534, 0, 0, 0x200},
    {0x402, ID_ANALYSIS_RANKING, 1535, 0, 0, 0x200},       {0x1402, ID_BOARD_SIZE1, 1537, 0, 0, 0x400},
    {0x1402, ID_BOARD_SIZE2, 1538, 0, 0, 0x400},           {0x1402, ID_BOARD_SIZE3, 1539, 0, 0, 0x400},
    {0x402, ID_BOARD_VOLUME_TIME, 1540, 0, 0, 0x400},      {0x402, ID_BOARD_CHANGE_BASE, 1541, 0, 0, 0x400},
    {0x402, ID_MANUAL_SORT, 1544, 0, 0, 0x400},            {0x402, ID_ANALYSIS_UNDO_SORT, 4011, 0, 0, 0x600},
    {0x402, ID_MARKET_CHART_KIND, 1542, 0, 0, 0x800},      {0x402, ID_MARKET_BASE, 1541, 0, 0, 0x800},
    {0x402, ID_MARKET_VALUE_KIND, 1543, 0, 0, 0x800},      {0x402, ID_JOURNAL_COMMISSIONS, 5309, 0, 0, 0x1000},
    {0x402, ID_JOURNAL_TAX_RATES, 5310, 0, 0, 0x1000},
};

void AddItems(CBitmapButtonBar* bar, const BarItem* items, int count) {
  for (int i = 0; i < count; ++i) {
    const BarItem& it = items[i];
    // Both bits of 0x1400 must be set and 0x2 clear: 0x1400 passes 16 and 20, while 0x1402 and
    // 0x402 pass 0 and 0.
    const bool ownSize = (it.flags & 0x1400) == 0x1400 && !(it.flags & 0x2);
    bar->AddItem(i, it.flags, it.command, it.bitmap, it.width, it.height, ownSize ? 16 : 0, ownSize ? 20 : 0);
  }
}

// Checks the one command of first..first+2 that value (0, 1, 2) names; other values check none.
void CheckOneOfThree(CBitmapButtonBar* bar, UINT first, int value) {
  // The three command IDs must be consecutive. All three are set on each call, so the former
  // choice loses its check: with ID_BARS_DAY and value 1, week is checked and day and month are
  // cleared.
  for (int k = 0; k < 3; ++k) bar->SetCheckById(first + k, value == k, TRUE);
}

}  // namespace

void CVtr_Frame::CreateBars() {
  m_pMainBar = new CBitmapButtonBar(this);
  m_pViewBar = new CBitmapButtonBar(this);
}

// The pointers go back to null because the other bar routines take null to mean that there is no
// bar.
void CVtr_Frame::DeleteBars() {
  delete m_pMainBar;
  m_pMainBar = nullptr;
  delete m_pViewBar;
  m_pViewBar = nullptr;
}

// A missing bar counts as 0 thick, so callers need no test of their own.
int CVtr_Frame::BarThickness(const CBitmapButtonBar* bar) { return bar != nullptr ? bar->m_thickness : 0; }

void CVtr_Frame::MoveBar(CBitmapButtonBar* bar, const CRect& rect) {
  if (bar != nullptr) bar->MoveWindow(&rect, TRUE);
}

void CVtr_Frame::ActivateBarTips() {
  if (m_pMainBar != nullptr) m_pMainBar->ActivateToolTips(TRUE);
  if (m_pViewBar != nullptr) m_pViewBar->ActivateToolTips(TRUE);
}

BOOL CVtr_Frame::SetupMainBar() {
  if (m_pMainBar == nullptr) return FALSE;
  m_pMainBar->SetLayout(BBS_VERTICAL, 48, 36, 36, 30, 30, 30);
  AddItems(m_pMainBar, kMainBarItems, static_cast<int>(std::size(kMainBarItems)));
  m_pMainBar->ActivateToolTips(TRUE);
  return TRUE;
}

// Needs CreateBars first and returns FALSE without a bar. The selector is measured before
// SetLayout because its height decides the bar's thickness.
BOOL CVtr_Frame::SetupViewBar() {
  if (m_pViewBar == nullptr) return FALSE;
  m_groupCombo.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_BORDER | WS_TABSTOP | CBS_DROPDOWNLIST,
                      CRect(4, 2, 150, 200), m_pViewBar, ID_GROUP_COMBO);
  FillGroupCombo();
  m_pViewBar->ToolTip()->AddTool(&m_groupCombo, ID_GROUP_SELECT);
  m_groupFont.CreateFont(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, SHIFTJIS_CHARSET, 0, 0, 0, 0, "ＭＳ P ゴシック");
  // The font must be set before GetItemHeight below, since the item height follows from it.
  m_groupCombo.SetFont(&m_groupFont);
  // The closed field: the selection field's item height inside its 3-pixel frame.
  const int h = m_groupCombo.GetItemHeight(-1) + 6;
  // An item height of 16 gives h = 22, a bar of 30 and a selector top of 4; an item height of 30
  // gives h = 36, a bar of 40 and a top of 2.
  const WORD thickness = static_cast<WORD>(h < 31 ? 30 : h + 4);
  // For a drop-down list the height of 200 includes the opened list. The left edge of 4 plus the
  // width of 146 ends at 150, where the first row's space ends.
  m_groupCombo.MoveWindow(4, (thickness - h) / 2, 146, 200, FALSE);
  m_pViewBar->SetLayout(0, thickness, 26, 26, 20, 20, 20);
  AddItems(m_pViewBar, kViewBarItems, static_cast<int>(std::size(kViewBarItems)));
  UpdateBarKindButtons();
  UpdateBoardSizeButtons();
  m_pViewBar->ActivateToolTips(TRUE);
  return TRUE;
}

// Call this after m_viewFlags changes; it also brings the receive button and the view bar up to
// date. Without a main bar it returns at once, and the view bar is then left as it was.
void CVtr_Frame::UpdateViewButtons() {
  if (m_pMainBar == nullptr) return;
  static const struct {
    DWORD bit;
    UINT command;
  } kViews[] = {{kViewIssueList, ID_VIEW_ISSUE_LIST},
                {kViewBoard, ID_VIEW_BOARD},
                {kViewAnalysis, ID_VIEW_ANALYSIS},
                {kViewMarket, ID_VIEW_MARKET},
                {kViewAsset, ID_VIEW_ASSET}};
  // If several view bits are set, the first in table order gets the check; if none is, shown stays
  // 0 and all five are cleared.
  UINT shown = 0;
  for (const auto& v : kViews) {
    if (m_viewFlags & v.bit) {
      shown = v.command;
      break;
    }
  }
  for (const auto& v : kViews) m_pMainBar->SetCheckById(v.command, v.command == shown, TRUE);
  UpdateReceiveButton();
  UpdateViewBarItems();
}

void CVtr_Frame::UpdateViewBarItems() {
  if (m_pViewBar == nullptr) return;
  const int count = static_cast<int>(std::size(kViewBarItems));
  // Everything is hidden first, then the rows sharing a bit with m_viewFlags are shown. With 0x800
  // alone, just the three market rows appear; with 0x1000, the journal rows and those marked
  // 0x1700.
  for (int i = 0; i < count; ++i) m_pViewBar->ShowItem(i, FALSE, FALSE);
  // The selector is a window of its own, not a row of the table, so it is shown and hidden
  // separately. It has no window before SetupViewBar has run.
  if (m_groupCombo.m_hWnd != 0) m_groupCombo.ShowWindow((m_viewFlags & 0x700) ? SW_SHOWNA : SW_HIDE);
  for (int i = 0; i < count; ++i) {
    if (m_viewFlags & kViewBarItems[i].views) m_pViewBar->ShowItem(i, TRUE, FALSE);
  }
  const BOOL records = g_pAssetView != nullptr && g_pAssetView->TradeRecordCount() > 0;
  // Row 15 is ID_JOURNAL_ARRANGE and row 22 below is ID_JOURNAL_DELETE_RECORD. Both are disabled
  // when there is no asset view or it holds no trade record.
  m_pViewBar->Enable(15, records, FALSE);
  m_pViewBar->Enable(22, records, FALSE);
  UpdateBarKindButtons();
  UpdateBoardSizeButtons();
  m_pViewBar->Redraw();
}

// The button follows g_bReceiving, so callers set that flag first. Without an import manager the
// button is disabled with bitmap 1500, and its check mark is not touched.
void CVtr_Frame::UpdateReceiveButton() {
  if (m_pMainBar == nullptr) return;
  const SHORT slot = m_pMainBar->FindById(ID_TOGGLE_RECEIVE);
  if (g_pImportManager == nullptr) {
    m_pMainBar->Enable(slot, FALSE, TRUE);
    m_pMainBar->SetItemBitmap(slot, 1500, TRUE);
    return;
  }
  m_pMainBar->Enable(slot, TRUE, TRUE);
  m_pMainBar->SetCheck(slot, g_bReceiving ? TRUE : FALSE, TRUE);
  m_pMainBar->SetItemBitmap(slot, g_bReceiving ? 1501 : 1500, TRUE);
}

void CVtr_Frame::UpdateBarKindButtons() {
  if (m_pViewBar != nullptr) CheckOneOfThree(m_pViewBar, ID_BARS_DAY, SysEnv::Common::ActiveDat);
}

// Without a board view the check marks stay as they are; UpdateViewBarItems calls this again when
// the views change.
void CVtr_Frame::UpdateBoardSizeButtons() {
  if (m_pViewBar != nullptr && g_pVerarEduviView != nullptr) {
    CheckOneOfThree(m_pViewBar, ID_BOARD_SIZE1, g_pVerarEduviView->CellSize());
  }
}

void CVtr_Frame::CreateInfoPanel() { g_pInfoPanel = new CVtr_InfoPanel(this); }

// The null pointer matters beyond this class's own routines: the quote subscription tests it at
// each hand-out.
void CVtr_Frame::DeleteInfoPanel() {
  delete g_pInfoPanel;
  g_pInfoPanel = nullptr;
}

void CVtr_Frame::MoveInfoPanel(const CRect& rect) {
  if (g_pInfoPanel == nullptr) return;
  g_pInfoPanel->MoveWindow(&rect, TRUE);
  g_pInfoPanel->Invalidate();
}

// UpdateWindow paints the panel before this returns, whereas MoveInfoPanel leaves its final
// repaint to the message loop.
void CVtr_Frame::RedrawInfoPanel() {
  if (g_pInfoPanel == nullptr) return;
  g_pInfoPanel->Invalidate(TRUE);
  g_pInfoPanel->UpdateWindow();
}

void CVtr_Frame::SetInfoPanelGrade(int grade) {
  if (g_pInfoPanel != nullptr) g_pInfoPanel->SetGrade(grade);
}
