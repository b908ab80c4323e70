// The chart view's trend lines in the trend-line file: loaded after the bars, saved (asking)
// before the issue or the bar kind changes and at closing.
#include <cstdio>
#include <cstring>

#include "chart/chart_price.h"
#include "chart/chart_view.h"
#include "platform/win/user.h"
#include "issuedata/engine/issue_table.h"
#include "libs/slantbook/chart_tlines.h"
#include "libs/slantbook/slantbook.h"
#include "settings/product_title.h"

const char* const kTLineFileName = "TLine.dat";

namespace {

void ShowTLineError(CWnd* owner, const char* what, int code) {
  // A message too long for the buffer is cut by snprintf, not written past its end.
  char text[128];
  std::snprintf(text, sizeof text, "%s\n\n< ｴﾗｰNo. %d >", what, code);
  owner->MessageBox(text, kProductTitle, MB_OK);
}

}  // namespace

// True if the date is that of a bar in the series or of today's live bar. LoadTLines uses it to
// decide which stored lines can still be placed on the chart.
bool CKChartView::IsBarDate(DWORD date) const {
  const int count = SeriesBarCount(m_series);
  for (int i = 0; i < count; ++i)
    if (m_series.date[i] == date) return true;
  // A line drawn to today's live bar keeps it: that bar joins the series only after the lines.
  return date != 0 && date == LiveBarDate();
}

void CKChartView::ClearTLines() {
  // Lines and loaded copy are cleared together, so TLinesModified reports no change afterwards.
  std::memset(m_tlines, 0, sizeof m_tlines);
  std::memset(m_tlinesLoaded, 0, sizeof m_tlinesLoaded);
  m_tlineCount = 0;
  m_tlineLoadedCount = 0;
  // Selection, drag, clipboard and undo were of the lines that went.
  if (m_pPrice != nullptr) m_pPrice->ResetTLineEditing();
}

// Compares the lines with the copy taken at the last load or save, position by position. The same
// lines in another order therefore count as modified.
DWORD CKChartView::TLinesModified() const {
  if (m_tlineCount != m_tlineLoadedCount) return 1;
  for (int i = 0; i < m_tlineCount && i < kChartTLineCapacity; ++i) {
    const KChartTLine& a = m_tlines[i];
    const KChartTLine& b = m_tlinesLoaded[i];
    if (a.date1 != b.date1 || a.price1 != b.price1 || a.date2 != b.date2 || a.price2 != b.price2) return 1;
  }
  return 0;
}

int CKChartView::LoadTLines(WORD barKind) {
  // Cleared before reading, so that no line of the previous issue or bar kind stays when there is
  // no record or the read fails.
  ClearTLines();
  TLineFileRec rec{};
  const int result = SB_OpenAndReadData(theIssueTable.SystemFolder, kTLineFileName,
                                        TLineKey(m_brand.code, m_brand.market), barKind, &rec);
  // An issue with no stored lines is the normal case and counts as success with an empty chart.
  if (result == SB_NO_FILE || result == SB_NO_RECORD) return 0;
  if (result != SB_OK) {
    // No message box during automatic advance, since it would stop the advance until answered; the
    // code is still returned.
    if (m_autoAdvance == 0) ShowTLineError(this, "ﾄﾚﾝﾄﾞﾗｲﾝの読込に失敗しました。", result);
    return result;
  }
  bool dropped = false;
  const int count = TakeChartTLines(rec, [this](DWORD date) { return IsBarDate(date); }, m_tlines, dropped);
  m_tlineCount = static_cast<WORD>(count);
  // The copy is taken after unusable lines were dropped, so the dropping itself does not count as
  // a change by the user.
  std::memcpy(m_tlinesLoaded, m_tlines, sizeof m_tlines);
  m_tlineLoadedCount = m_tlineCount;
  if (dropped && m_autoAdvance == 0) {
    MessageBox("記録されているﾄﾚﾝﾄﾞﾗｲﾝの日付が存在しません。このﾄﾚﾝﾄﾞﾗｲﾝを削除します", "", MB_OK);
    // Must be the quiet save: the copy above already equals the lines, so a save with quiet 0
    // would find no change and leave the dropped lines in the file.
    return SaveTLines(barKind, 1);
  }
  return 0;
}

// With quiet 0 it writes only if the lines changed and the user agrees. It returns 0 on success,
// but also when nothing changed or the user declined; any other value is the file error.
int CKChartView::SaveTLines(WORD barKind, int quiet) {
  if (quiet == 0) {
    if (TLinesModified() == 0) return 0;
    if (MessageBox("ﾄﾚﾝﾄﾞﾗｲﾝ が変更されています。\n\nデータを保存しますか？", "株価ﾁｬｰﾄ",
                   MB_YESNO | MB_ICONQUESTION) != IDYES) {
      return 0;
    }
  }
  TLineFileRec rec{};
  const int count = m_tlineCount <= kChartTLineCapacity ? m_tlineCount : kChartTLineCapacity;
  std::memcpy(rec.lines, m_tlines, sizeof(KChartTLine) * count);
  rec.count = static_cast<WORD>(count);
  const char* folder = theIssueTable.SystemFolder;
  const DWORD key = TLineKey(m_brand.code, m_brand.market);
  int result = SB_OpenAndWriteData(folder, kTLineFileName, key, barKind, &rec);
  // The first save on a system without the file creates it and tries once more. If creating fails,
  // the result stays SB_NO_FILE and is reported below.
  if (result == SB_NO_FILE && SB_CreateEmptyFile(folder, kTLineFileName, kChartTLineCapacity) == SB_OK) {
    result = SB_OpenAndWriteData(folder, kTLineFileName, key, barKind, &rec);
  }
  if (result != SB_OK) {
    ShowTLineError(this, "ﾄﾚﾝﾄﾞﾗｲﾝの保存に失敗しました。", result);
    return result;
  }
  // Updated only after a successful write, so lines that could not be saved still count as
  // modified.
  std::memcpy(m_tlinesLoaded, m_tlines, sizeof m_tlines);
  m_tlineLoadedCount = m_tlineCount;
  return 0;
}
