// Running the chart settings sheet on a ChartSettingsRec (the screen or the print settings), and
// the monochrome print colours beside it (chart/engine/chart_settings.h).
#pragma once

#include "chart/engine/chart_settings.h"
#include "platform/win/types.h"

class CWnd;

// Flags of RunChartSettingsSheet.
inline constexpr UINT kChartSheetOscillatorPage = 0x1;  // open on ｵｼﾚｰﾀ
inline constexpr UINT kChartSheetOtherPage = 0x2;       // open on その他 (unless 0x1)
inline constexpr UINT kChartSheetPrint = 0x10;          // the print settings

// Shows the sheet on rec. 1 after OK: rec holds what the pages show (the four display words hold
// only the bits of the pages' check boxes) and ChartKenriHosei its check box. 0 after Cancel or for
// a null rec: rec and ChartKenriHosei are as they were.
int RunChartSettingsSheet(ChartSettingsRec* rec, CWnd* parent, UINT flags);

// Callers keep one on their stack around the calls above; the calls do not depend on it.
class CChartSettingsHolder {
 public:
  virtual ~CChartSettingsHolder();
};
