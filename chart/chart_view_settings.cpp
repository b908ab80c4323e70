// The chart view's settings commands and the closing questions that make its changes the
// program's defaults.
#include "chart/chart_settings_sheet.h"
#include "chart/chart_view.h"
#include "platform/win/user.h"
#include "chart/engine/chart_kenri_hosei.h"
#include "settings/settings_change.h"
#include "widgets/calc_period_sheet.h"

void CKChartView::OnDispSettings() {
  if (m_listMode != 0) {
    OnListDispSettings();
    return;
  }
  // The sheet opens on the oscillator page when the price cursor stands at or below the top of the
  // oscillator area.
  const UINT page = m_layout.m_priceCursorY >= m_layout.m_oscArea.top ? kChartSheetOscillatorPage : 0;
  // The sheet edits m_dispSettings in place, so the two values that decide about reading the bars
  // again are copied before it runs.
  const DWORD liveData = m_dispSettings.ChartUseRTDatFlg;
  const std::uint32_t rights = ChartKenriHosei;
  CChartSettingsHolder holder;
  if (RunChartSettingsSheet(&m_dispSettings, Frame(), page) != 1) return;
  // The bars are read again when the live bar or the rights-off adjustment changed.
  if (m_dispSettings.ChartUseRTDatFlg != liveData || ChartKenriHosei != rights) {
    // The order matters: the live bar is merged into freshly read bars, and the indicators are
    // calculated from the result.
    ReadPriceData(BarKind());
    MergeRealtimeBar();
    ApplySettings(kApplyIndicators);
  }
  // The bits gather until ConfirmSaveSettings, which asks only about the groups marked here.
  m_changed |= kChangedChartDisp;
  ApplySettings(kApplyPanes);
  Relayout();
  Invalidate();
}

void CKChartView::OnCalcPeriods() {
  if (m_pPeriods == nullptr) return;
  const WORD kind = BarKind();
  if (RunCalcPeriodSheetFor(m_pPeriods, Frame(), kind) != 1) return;
  ApplySettings(kApplyPanes | kApplyIndicators);
  Relayout();
  Invalidate();
  // Shifting by the bar kind picks the flag: 0 gives the day bit, 1 the next bit for weeks and 2
  // the one after for months. The three flags must stay adjacent and in this order.
  m_changed |= static_cast<WORD>(kChangedPeriodsDay << kind);
}

void CKChartView::OnPrintColors() {
  if (m_listMode != 0) {
    OnListPrintColors();
    return;
  }
  CChartSettingsHolder holder;
  // Only the print settings are edited, so the view is neither laid out nor painted again.
  if (RunChartSettingsSheet(&m_printSettings, Frame(), kChartSheetPrint | kChartSheetOtherPage) == 1) {
    m_changed |= kChangedChartPrint;
  }
}

// The trend lines come first, with a question of their own as quiet is 0. Then each changed group
// of settings is asked about separately; the three period flags share one question.
void CKChartView::ConfirmSaveSettings() {
  SaveTLines(BarKind(), 0);
  AskToKeep(kChangedListDisp, "ﾘｽﾄ画面表示 設定の内容が更新されています。\n\n", "株価ﾘｽﾄ");
  AskToKeep(kChangedListPrint, "ﾘｽﾄ印刷色 設定の内容が更新されています。\n\n", "株価ﾘｽﾄ");
  AskToKeep(kChangedChartDisp, "ﾁｬｰﾄ画面表示 設定の内容が変更されています。\n\n", "株価ﾁｬｰﾄ");
  AskToKeep(kChangedChartPrint, "ﾁｬｰﾄ印刷色 設定の内容が変更されています。\n\n", "株価ﾁｬｰﾄ");
  AskToKeep(kChangedPeriodsDay | kChangedPeriodsWeek | kChangedPeriodsMonth,
            "計算期間 設定の内容が変更されています。\n\n", "株価ﾁｬｰﾄ");
}

// Does nothing unless one of the bits is set. Otherwise a yes copies this view's settings over the
// program's defaults, and any other answer leaves the defaults alone.
void CKChartView::AskToKeep(WORD bits, const char* item, const char* caption) {
  if ((m_changed & bits) == 0) return;
  CString text = item;
  text += "変更された内容を標準設定としますか？";
  if (MessageBox(text, caption, MB_YESNO | MB_ICONQUESTION) != IDYES) return;
  // The group is found by comparing the whole of bits, so callers must pass one of the exact
  // values used above; anything unknown would fall through to the calculation periods.
  if (bits == kChangedListDisp || bits == kChangedListPrint) {
    KeepListSettings(bits);
  } else if (bits == kChangedChartDisp) {
    g_chartDispSettings = m_dispSettings;
  } else if (bits == kChangedChartPrint) {
    g_chartPrintSettings = m_printSettings;
  } else {
    // All three periods are copied even if only one was changed, and the announcement follows once
    // the new defaults are in place.
    g_calcPeriodDay = m_periods[kCalcPeriodDay];
    g_calcPeriodWeek = m_periods[kCalcPeriodWeek];
    g_calcPeriodMonth = m_periods[kCalcPeriodMonth];
    AnnounceSettingsChange(SettingsChange::kCalcPeriods);
  }
}
