// The main frame's stock-chart commands: open a chart of the current issue, close them all, read
// their bars again, and the program-wide screen and print chart settings.
#include "app/vtr_frame.h"
#include "chart/chart_settings_sheet.h"
#include "chart/chart_window_list.h"

namespace {

constexpr UINT kSheetPrintFlags = kChartSheetPrint | kChartSheetOtherPage;

}  // namespace

void CVtr_Frame::OnOpenChart() {
  const int issue = CommandIssue();
  if (issue < 0) return;
  const SHORT result = g_chartWindowList.OpenChart(static_cast<WORD>(issue));
  if (result == kChartNoSlot) ShowMessage(201);
  if (result == kChartNotShown) ShowMessage(202);
  StartPelgrinIfMissing();
}

void CVtr_Frame::OnCloseAllCharts() { g_chartWindowList.CloseAll(); }

void CVtr_Frame::OnReloadCharts() { g_chartWindowList.ReloadAll(); }

void CVtr_Frame::OnChartDispSettings() {
  CChartSettingsHolder holder;
  RunChartSettingsSheet(&g_chartDispSettings, nullptr, 0);
}

void CVtr_Frame::OnChartPrintSettings() {
  CChartSettingsHolder holder;
  RunChartSettingsSheet(&g_chartPrintSettings, this, kSheetPrintFlags);
}
