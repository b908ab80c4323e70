// The chart window's button bar: its items, and the checks and enable states that follow the
// view (bar kind, scale mode, cursors, advance, trend lines, chart or list mode).
#include <iterator>

#include "chart/chart_frm.h"
#include "chart/chart_price.h"
#include "chart/chart_view.h"
#include "resources/chart_commands.h"
#include "widgets/bitmap_button_bar.h"

namespace {

// Items with BBI_BARSIZE take their size from the bar's layout, so BuildBar passes zeros for them.
constexpr DWORD kPush = BBI_BUTTON | BBI_BARSIZE;
constexpr DWORD kCheck = BBI_BUTTON | BBI_TOGGLE | BBI_BARSIZE;
constexpr DWORD kSpacer = BBI_SPACER | BBI_BARSIZE;
constexpr DWORD kSmallCheck = BBI_BUTTON | BBI_TOGGLE;  // the bar-kind buttons' own 22 x 26 size

struct BarItem {
  DWORD flags;
  UINT command;
  UINT bitmap;
};

// A row's position is also the item index given to AddItem. Spacers carry command 0, by which the
// state updates recognise and skip them.
constexpr BarItem kBarItems[] = {
    {kPush, kChartCmdPrint, 1560},              {kSpacer, 0, 0},
    {kSmallCheck, kChartCmdBarsDay, 1522},      {kSmallCheck, kChartCmdBarsWeek, 1523},
    {kSmallCheck, kChartCmdBarsMonth, 1524},    {kSpacer, 0, 0},
    {kPush, kChartCmdPrevIssue, 1565},          {kPush, kChartCmdNextIssue, 1564},
    {kPush, kChartCmdCallByCode, 1525},         {kPush, kChartCmdCallByReading, 1526},
    {kCheck, kChartCmdAdvance, 1568},           {kSpacer, 0, 0},
    {kPush, kChartCmdSize1, 1569},              {kPush, kChartCmdSize2, 1570},
    {kPush, kChartCmdSize3, 1571},              {kSpacer, 0, 0},
    {kPush, kChartCmdNarrow, 1573},             {kPush, kChartCmdWiden, 1572},
    {kSpacer, 0, 0},                            {kCheck, kChartCmdScaleFloatMode, 1574},
    {kCheck, kChartCmdScaleFixedMode, 1575},    {kCheck, kChartCmdScaleAllFixedMode, 1576},
    {kSpacer, 0, 0},                            {kCheck, kChartCmdDateCursor, 1577},
    {kCheck, kChartCmdPriceCursor, 1578},       {kSpacer, 0, 0},
    {kCheck, kChartCmdTLineDraw, 3302},         {kCheck, kChartCmdTLineSelect, 3303},
    {kPush, kChartCmdTLineUndo, 3305},          {kPush, kChartCmdTLineCopy, 3304},
    {kPush, kChartCmdTLinePaste, 3306},         {kPush, kChartCmdTLineDelete, 3307},
    {kSpacer, 0, 0},                            {kCheck, kChartCmdListSwitch, 4010},
    {kPush, kChartCmdListUnsort, 4011},
};

// The buttons that stay usable in list mode; the window sizes follow the screen class there.
constexpr UINT kListButtons[] = {
    kChartCmdPrint,      kChartCmdBarsDay,       kChartCmdBarsWeek, kChartCmdBarsMonth,
    kChartCmdCallByCode, kChartCmdCallByReading, kChartCmdAdvance,  kChartCmdListSwitch,
};

bool UsableInList(UINT command) {
  for (UINT id : kListButtons) {
    if (id == command) return true;
  }
  return false;
}

}  // namespace

// Every item must be added before the updates run, since those address the buttons by command id.
// Without a bar nothing is done; without a view the items are added but their states stay as
// AddItem left them.
void CKChartFrm::BuildBar() {
  if (m_pBar == nullptr) return;
  m_pBar->SetLayout(0, kChartBarHeight, 26, 26, 20, 20, 20);
  for (int i = 0; i < static_cast<int>(std::size(kBarItems)); ++i) {
    const BarItem& it = kBarItems[i];
    // The three bar-kind buttons are told apart by their flags alone, so another row with the same
    // flags would also get this smaller size.
    const bool ownSize = it.flags == kSmallCheck;
    m_pBar->AddItem(i, it.flags, it.command, it.bitmap, ownSize ? 22 : 0, ownSize ? 26 : 0, ownSize ? 16 : 0,
                    ownSize ? 20 : 0);
  }
  UpdateBarKindButtons();
  UpdateScaleButtons();
  if (m_pView != nullptr) {
    // UpdateBarStates does not touch the two cursor checks, so their first state is taken from the
    // layout here.
    m_pBar->SetCheckById(kChartCmdDateCursor, m_pView->m_layout.m_dateCursorOn != 0, FALSE);
    m_pBar->SetCheckById(kChartCmdPriceCursor, m_pView->m_layout.m_priceCursorOn != 0, FALSE);
  }
  UpdateBarStates();
  m_pBar->ActivateToolTips(TRUE);
}

// Applies the chart or list mode to the buttons. A general rule comes first, then exceptions for
// the window sizes and for the unsort button, and the trend-line buttons are settled last. The
// single changes pass FALSE, and one Redraw closes the update.
void CKChartFrm::UpdateBarStates() {
  if (m_pBar == nullptr || m_pView == nullptr) return;
  const bool list = m_pView->m_listMode != 0;
  for (const BarItem& it : kBarItems) {
    if (it.command == 0) continue;
    // In chart mode this enables every command, including those that later steps narrow again.
    bool enabled = !list || UsableInList(it.command);
    // The range test needs the three size commands to be consecutive. In list mode with class 1
    // the first two sizes are enabled and the third is not; with class 0 none is.
    if (list && it.command >= kChartCmdSize1 && it.command <= kChartCmdSize3) {
      // 600×450 and 800×600 from class 1, 1000×750 from class 2.
      enabled = m_screenClass >= (it.command == kChartCmdSize3 ? 2 : 1);
    }
    // Unsorting is the reverse of the general rule: it is usable in list mode and disabled in
    // chart mode.
    if (it.command == kChartCmdListUnsort) enabled = list;
    m_pBar->EnableById(it.command, enabled, FALSE);
  }
  m_pBar->SetCheckById(kChartCmdListSwitch, list, FALSE);
  // This must follow the loop, which has just enabled the trend-line buttons in chart mode without
  // asking the view whether each command is possible.
  UpdateTLineButtons();
  m_pBar->Redraw();
}

void CKChartFrm::UpdateBarKindButtons() {
  if (m_pBar == nullptr || m_pView == nullptr) return;
  for (UINT kind = 0; kind < 3; ++kind) {
    // The kind is added to the day command, so the day, week and month commands must be
    // consecutive in that order: kind 1 checks the week button and clears the other two.
    m_pBar->SetCheckById(kChartCmdBarsDay + kind, m_pView->BarKind() == kind, TRUE);
  }
}

void CKChartFrm::UpdateScaleButtons() {
  if (m_pBar == nullptr || m_pView == nullptr) return;
  const UINT mode = m_pView->m_layout.m_scaleMode;
  // One mode value drives three checks, so at most one button is checked. The buttons stand on the
  // bar in the order of modes 0, 2 and 1.
  m_pBar->SetCheckById(kChartCmdScaleFloatMode, mode == 0, TRUE);
  m_pBar->SetCheckById(kChartCmdScaleFixedMode, mode == 2, TRUE);
  m_pBar->SetCheckById(kChartCmdScaleAllFixedMode, mode == 1, TRUE);
  m_pBar->EnableById(kChartCmdScaleFixedMode, m_pView->m_listMode == 0 && mode != 1, TRUE);
}

// The view must exist, which UpdateTLineButtons tests before it calls. With the edit mode off
// neither button is checked; with it on, exactly one is: the draw button during drawing, otherwise
// the select button. Other ids give false.
bool CKChartFrm::IsTLineChecked(UINT id) const {
  // The edit mode is tested first, so the price pane is not asked for its drag mode while editing
  // is off.
  const bool drawing = m_pView->m_tlineEditMode != 0 && m_pView->m_pPrice->TLineDragMode() == kTLineDrawing;
  if (id == kChartCmdTLineDraw) return drawing;
  return id == kChartCmdTLineSelect && m_pView->m_tlineEditMode != 0 && !drawing;
}

void CKChartFrm::UpdateTLineButtons() {
  if (m_pBar == nullptr || m_pView == nullptr) return;
  const bool chart = m_pView->m_listMode == 0;
  // The loop runs over the ids themselves, so the trend-line commands must be consecutive, with
  // draw first and delete last.
  for (UINT id = kChartCmdTLineDraw; id <= kChartCmdTLineDelete; ++id) {
    // In list mode the view is not asked at all, and every trend-line button ends up disabled and
    // unchecked.
    m_pBar->EnableById(id, chart && m_pView->CanTLineCommand(id) != 0, TRUE);
    m_pBar->SetCheckById(id, chart && IsTLineChecked(id), TRUE);
  }
}

void CKChartFrm::OnActivate(UINT state, CWnd* other, BOOL minimized) {
  CFrameWnd::OnActivate(state, other, minimized);
  // The state is not tested, so this runs when the window loses activation as well as when it
  // gains it. A minimised window is skipped, and the bar may be missing if its creation failed.
  if (!minimized && m_pBar != nullptr) m_pBar->ActivateToolTips(TRUE);
}
