// The main frame's stock-chart commands: open a chart of the current issue, close them all, and
// the program-wide screen and print chart settings.
#include "app/vtr_frame.h"
#include "chart/chart_settings_sheet.h"
#include "chart/chart_window_list.h"
#include "issuedata/engine/issue_table.h"
#include "journal/asset_wnd.h"

namespace {

constexpr UINT kSheetPrintFlags = kChartSheetPrint | kChartSheetOtherPage;

}  // namespace

void CVtr_Frame::OnOpenChart() {
  if (m_viewFlags & kViewAsset) {
    // The journal's records name the issue; without one there is none to chart.
    const bool records = g_pAssetView != nullptr && g_pAssetView->TradeRecordCount() > 0;
    ShowMessage(records ? 226 : 224);
    return;
  }
  const LONG position = theIssueTable.CurrentGroupPos;
  if (position < 0 || position >= theIssueTable.CurrentGroupCount || CurrentGroupList[position] == nullptr) return;
  const SHORT result = g_chartWindowList.OpenChart(CurrentGroupList[position]->issueIndex);
  if (result == kChartNoSlot) ShowMessage(201);
  if (result == kChartNotShown) ShowMessage(202);
  StartPelgrinIfMissing();
}

void CVtr_Frame::OnCloseAllCharts() { g_chartWindowList.CloseAll(); }

void CVtr_Frame::OnChartDispSettings() {
  CChartSettingsHolder holder;
  RunChartSettingsSheet(&g_chartDispSettings, nullptr, 0);
}

void CVtr_Frame::OnChartPrintSettings() {
  CChartSettingsHolder holder;
  RunChartSettingsSheet(&g_chartPrintSettings, this, kSheetPrintFlags);
}
