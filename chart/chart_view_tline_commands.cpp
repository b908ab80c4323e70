// The chart view's trend-line commands, each a price-pane operation, and their enable rule.
#include "chart/chart_price.h"
#include "chart/chart_view.h"

namespace {

// Bit of ChartDispPrice that shows the trend lines; while it is clear, every trend-line command is
// disabled.
constexpr DWORD kPriceTrendLines = 0x400000;

}  // namespace

void CKChartView::OnTLineDraw() {
  // Edit mode sends mouse presses, moves and releases to the price pane instead of the cursors. It
  // ends when the pane's button-down handler returns 0.
  m_tlineEditMode = 1;
  m_pPrice->BeginNewLine(this);
  NotifyFrame(kChartNotifyTLines);
}

void CKChartView::OnTLineSelect() {
  m_tlineEditMode = 1;
  NotifyFrame(kChartNotifyTLines);
}

void CKChartView::OnTLineCopy() {
  m_pPrice->CopyTLine();
  NotifyFrame(kChartNotifyTLines);
}

void CKChartView::OnTLinePaste() {
  // The pane is repainted only if the operation reports a change, but the frame is notified either
  // way.
  if (m_pPrice->PasteTLine() != 0) InvalidateRect(&m_layout.m_pricePane, FALSE);
  NotifyFrame(kChartNotifyTLines);
}

void CKChartView::OnTLineDelete() {
  if (m_pPrice->DeleteTLine() != 0) InvalidateRect(&m_layout.m_pricePane, FALSE);
  NotifyFrame(kChartNotifyTLines);
}

void CKChartView::OnTLineUndo() {
  if (m_pPrice->UndoTLine() != 0) InvalidateRect(&m_layout.m_pricePane, FALSE);
  NotifyFrame(kChartNotifyTLines);
}

void CKChartView::OnTLineKey(UINT virtualKey) {
  if (m_pPrice->MoveTLineByKey(virtualKey) != 0) Invalidate(FALSE);
  NotifyFrame(kChartNotifyTLines);
}

// Returns 1 if the command may run. Drawing and selecting can start edit mode, so they are decided
// first, by the line count alone; the others need edit mode to be on already.
DWORD CKChartView::CanTLineCommand(UINT id) const {
  if (m_pPrice == nullptr || (m_pSettings->ChartDispPrice & kPriceTrendLines) == 0) return 0;
  switch (id) {
    case kChartCmdTLineDraw:
      return m_tlineCount < kChartTLineCapacity ? 1 : 0;
    case kChartCmdTLineSelect:
      return m_tlineCount >= 1 ? 1 : 0;
    default:
      break;
  }
  if (m_tlineEditMode == 0) return 0;
  switch (id) {
    case kChartCmdTLineDelete:
    case kChartCmdTLineCopy:
      // The selection is an index, so 0 is a valid line.
      return m_pPrice->SelectedTLine() >= 0 ? 1 : 0;
    case kChartCmdTLinePaste:
      return m_pPrice->HasCopiedTLine() ? 1 : 0;
    case kChartCmdTLineUndo:
      return m_pPrice->CanUndoTLine() ? 1 : 0;
    default:
      return 0;
  }
}
