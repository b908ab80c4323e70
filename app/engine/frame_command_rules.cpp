#include "app/engine/frame_command_rules.h"

#include <initializer_list>

#include "resources/frame_commands.h"

namespace {

constexpr DWORD kList = 0x100;
constexpr DWORD kAnalysis = 0x200;
constexpr DWORD kBoard = 0x400;
constexpr DWORD kMarket = 0x800;
constexpr DWORD kAsset = 0x1000;
constexpr DWORD kIssueViews = kList | kAnalysis | kBoard;  // 0x700
constexpr DWORD kMarginData = 0x100;

struct MarketCall {
  UINT id;
  DWORD bit;
  int market;
};
constexpr MarketCall kMarketCalls[] = {
    {ID_CALL_MARKET_T1, 0x01, 0}, {ID_CALL_MARKET_T2, 0x02, 1}, {ID_CALL_MARKET_OSAKA, 0x04, 2},
    {ID_CALL_MARKET_TM, 0x08, 3}, {ID_CALL_MARKET_JQ, 0x20, 5},
};

// Commands enabled while one of some view bits is set.
struct ViewRule {
  UINT first;
  UINT last;
  DWORD views;
};
constexpr ViewRule kViewRules[] = {
    {ID_ANALYSIS_PRINT, ID_ANALYSIS_PRINT, kAnalysis},
    {ID_PRINT_CHARTS, ID_PRINT_CHARTS, kIssueViews},
    {ID_MARKET_PRINT, ID_MARKET_PRINT, kMarket},
    {ID_BOARD_SIZE1, ID_MANUAL_SORT, kBoard},
    {ID_ISSUE_INFO, ID_HOME_PAGE, kIssueViews | kAsset},
    {ID_ANALYSIS_PAINT_VIEW, ID_ANALYSIS_HIGH_LOW_COLOR, kAnalysis},
    {ID_QUERY_SAVE, ID_ANALYSIS_RANKING, kAnalysis},
    {ID_CALL_BY_CODE, ID_CALL_BY_READING, kIssueViews},
    {ID_ANALYSIS_CSV, ID_ANALYSIS_LIST_ITEMS, kAnalysis},
    {ID_QUERY_NEW, ID_QUERY_RUN, kAnalysis},
    {ID_REGISTER_GROUP, ID_ANALYSIS_OPTIONS, kAnalysis},
    {ID_ANALYSIS_UNDO_SORT, ID_QUERY_EDIT, kAnalysis},
    {ID_BOARD_UNDO_SORT, ID_BOARD_UNDO_SORT, kBoard},
    {ID_JOURNAL_NEW, ID_JOURNAL_CSV, kAsset},
};

int Check(bool on) { return on ? 1 : 0; }

}  // namespace

DWORD ShownViewBit(DWORD viewFlags) {
  for (DWORD bit : {kList, kAnalysis, kBoard, kMarket, kAsset}) {
    if (viewFlags & bit) return bit;
  }
  return 0;
}

DWORD MarketCallBit(UINT id) {
  for (const MarketCall& m : kMarketCalls) {
    if (m.id == id) return m.bit;
  }
  return 0;
}

int MarketCallMarket(UINT id) {
  for (const MarketCall& m : kMarketCalls) {
    if (m.id == id) return m.market;
  }
  return -1;
}

CommandUiState FrameCommandUi(UINT id, const FrameCommandInputs& in) {
  CommandUiState s;
  for (const ViewRule& r : kViewRules) {
    if (id >= r.first && id <= r.last) s.enabled = (in.viewFlags & r.views) != 0;
  }
  const bool margin = (in.managedMarkets & kMarginData) != 0;
  switch (id) {
    case ID_TOGGLE_RECEIVE: s.check = Check(in.receiving); break;
    case ID_CREATE_DAILY_DATA: s.enabled = (in.importPipeline & 0x1) == 0; break;
    case ID_VIEW_ISSUE_LIST: s.check = Check(in.viewFlags & kList); break;
    case ID_VIEW_BOARD: s.check = Check(in.viewFlags & kBoard); break;
    case ID_VIEW_ANALYSIS: s.check = Check(in.viewFlags & kAnalysis); break;
    case ID_VIEW_ASSET: s.check = Check(in.viewFlags & kAsset); break;
    case ID_VIEW_MARKET: s.check = Check(in.viewFlags & kMarket); break;
    case ID_BARS_DAY: case ID_BARS_WEEK: case ID_BARS_MONTH:
      s.check = Check(in.activeDat == static_cast<int>(id - ID_BARS_DAY));
      break;
    case ID_AUTO_SORT: s.check = Check(in.autoSort); break;
    case ID_ALARM_SWITCH: s.check = Check(in.alarmCtrl & 0x1); break;
    case ID_ANALYSIS_PAINT_VIEW: s.check = Check(in.paintView); break;
    case ID_ANALYSIS_INFO_WINDOW: s.check = Check(in.infoWindow); break;
    case ID_ANALYSIS_CONDITION_WINDOW: s.check = Check(in.conditionWindow); break;
    case ID_ANALYSIS_HIGH_LOW_COLOR: s.check = Check(in.highLowColor); break;
    case ID_CALL_MARKET_T1: case ID_CALL_MARKET_T2: case ID_CALL_MARKET_OSAKA: case ID_CALL_MARKET_TM:
    case ID_CALL_MARKET_JQ:
      s.enabled = (in.managedMarkets & MarketCallBit(id)) != 0 && (in.viewFlags & kIssueViews) != 0;
      break;
    case ID_EDIT_DAY_PRICES: case ID_EDIT_WEEK_PRICES: case ID_EDIT_MONTH_PRICES:
      s.enabled = (in.viewFlags & kAsset) == 0;
      break;
    case ID_MARGIN_WEEKLY_VIEW: case ID_MARGIN_WEEKLY_CONVERT: case ID_MARGIN_WEEKLY_SAVE:
    case ID_MARGIN_WEEKLY_RESTORE: case ID_MARGIN_WEEKLY_DELETE: case ID_MARGIN_SAVE: case ID_MARGIN_RESTORE:
    case ID_MARGIN_DELETE: case ID_MARGIN_PERIOD_DELETE: case ID_MARGIN_RESERVED:
      s.enabled = margin;
      break;
    case ID_EDIT_MARGIN: s.enabled = margin && (in.viewFlags & kAsset) == 0; break;
    case ID_JOURNAL_ARRANGE: case ID_JOURNAL_DELETE_RECORD: s.enabled = s.enabled && in.journalRecords > 0; break;
    case ID_JOURNAL_OVERALL_LIST: case ID_JOURNAL_ISSUE_LIST:
      s.check = Check(in.journalListMode == static_cast<int>(id - ID_JOURNAL_OVERALL_LIST));
      break;
    default: break;
  }
  return s;
}
