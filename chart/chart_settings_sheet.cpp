/*
 * Runs the settings sheet as a modal dialog on one ChartSettingsRec. The record and the global
 * ChartKenriHosei are loaded into three pages, and only OK carries the pages' values back.
 */
#include "chart/chart_settings_sheet.h"

#include "chart/chart_col_sheet.h"
#include "chart/engine/chart_kenri_hosei.h"

CChartSettingsHolder::~CChartSettingsHolder() = default;

int RunChartSettingsSheet(ChartSettingsRec* rec, CWnd* parent, UINT flags) {
  if (rec == nullptr) return 0;
  const bool print = (flags & kChartSheetPrint) != 0;
  CKChartColSheet sheet(print ? "株価チャート印刷設定" : "株価チャート表示設定", parent, 0);
  // Pages count from 0; the oscillator flag wins when both page flags are set.
  sheet.SetActivePage((flags & kChartSheetOscillatorPage) != 0 ? 1 : (flags & kChartSheetOtherPage) != 0 ? 2 : 0);
  sheet.SetPrintMode(print ? TRUE : FALSE);

  CKChartColGround& ground = sheet.m_pageGround;
  ground.m_nColorMode = rec->ChartColorMode;
  ground.m_nAutoTimer = rec->ChartAutoTimer;
  ground.m_nUseRTDatFlg = rec->ChartUseRTDatFlg != 0 ? 1 : 0;
  ground.m_nDateCalcu = rec->ChartDateCalcu;
  ground.m_dateFont = rec->dateFont;
  ground.m_nTLineWidth = rec->ChartTLineWidth;
  sheet.m_pagePrice.m_nKenriHosei = ChartKenriHosei != 0 ? 1 : 0;
  sheet.m_pagePrice.LoadSettings(*rec);
  sheet.m_pageAnalys.LoadSettings(*rec);
  ground.LoadSettings(*rec);

  if (sheet.DoModal() != IDOK) return 0;

  // Starting from a copy keeps the fields that no page covers, and the caller's record changes in
  // one step at the end.
  ChartSettingsRec out = *rec;
  // A radio group with none checked (a mode outside 0..1 came in) keeps the mode.
  if (ground.m_nColorMode == 0 || ground.m_nColorMode == 1) out.ChartColorMode = static_cast<WORD>(ground.m_nColorMode);
  out.ChartAutoTimer = static_cast<WORD>(ground.m_nAutoTimer);
  out.ChartUseRTDatFlg = static_cast<DWORD>(ground.m_nUseRTDatFlg);
  out.ChartDateCalcu = static_cast<WORD>(ground.m_nDateCalcu);
  out.dateFont = ground.m_dateFont;
  out.ChartTLineWidth = static_cast<WORD>(ground.m_nTLineWidth);
  // The words hold exactly what the check boxes show: bits of no box are dropped.
  out.ChartDispPrice = out.ChartDispVolume = out.ChartDispAnalys = out.ChartDispEtc = 0;
  // The pages must store after the display words were cleared, or their bits would be lost.
  sheet.m_pagePrice.StoreSettings(&out);
  sheet.m_pageAnalys.StoreSettings(&out);
  ground.StoreSettings(&out);
  *rec = out;
  // This is a global outside the record, so the screen and the print settings share it.
  ChartKenriHosei = sheet.m_pagePrice.m_nKenriHosei != 0 ? 1 : 0;
  return 1;
}
