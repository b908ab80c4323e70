// The journal's filtered list over the records: its rows by the filter and the list mode, the
// open positions valued at their issues' latest prices, the totals, and the cells the list windows
// draw.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "journal/engine/deal_charges.h"
#include "journal/engine/deal_columns.h"
#include "journal/engine/deal_display_settings.h"
#include "journal/engine/deal_issues.h"
#include "journal/engine/deal_row_filter.h"
#include "journal/engine/deal_texts.h"
#include "journal/engine/deal_trade_records.h"
#include "platform/win/types.h"

// The latest price of an issue: price 0 when there is none.
struct LatestPrice {
  LONG price;
  LONG date;
  WORD time;  // quote time of a live quote, 0 from the price file
};

// How a list cell looks: by the record's colours, or in the system's menu or highlight colours.
enum class DealCellLook : BYTE { Colors, Menu, Highlight };

// The engine's description of one list cell; the list windows draw it.
struct DealCell {
  LONG column, row;
  char text[256];
  UINT format;  // DrawText format: 36 left, 37 centre, 38 right
  DealCellLook look;
  UINT frameStyle;  // 2 with the menu look
  COLORREF textColor, backColor;
};

// Sums of one group of the totals list.
struct DealTotals {
  double payment, receipt, profit, profitRate, declaredProfit, declaredTaxes;
};

class DealList : public DealTradeRecords,
                 public DealCharges,
                 public DealColumns,
                 public DealDisplaySettings,
                 public DealIssues,
                 public DealTexts {
 public:
  static constexpr int kMaxPurchaseRows = 50;

  DealList();

  // Empties the journal and its list.
  void ClearJournal();

  // Records and their issues ----------------------------------------------------------------------
  // Live records in record order passing the tests of mode (1 flags & mask == value, 2 market,
  // 4 code, 8 buy year, 16 settle year); at most max; their count.
  int SelectRecords(DealListRow* rows, int max, int mode, DWORD mask, DWORD value, BYTE market,
                    WORD code, LONG date);
  // Up to 50 live open, not simulated records of the target's issue with the buy order; their count.
  // They are merged into the target (the totals of the list) and left unselected.
  int BuildPurchaseList(TradeRecord& target, DWORD buyOrder, DealListRow* rows, int& count);
  // Mark bit 0 of every record whose issue is in the issue table.
  void MarkKnownIssues();

  // List -------------------------------------------------------------------------------------------
  // The rows by the filter and the list mode as they are now.
  void BuildRows();
  int RowCount() {
    BuildOpenedRows();
    return m_rowCount;
  }
  DealListRow& Row(int i) {
    BuildOpenedRows();
    return m_rows[i];
  }
  // Stores and returns the row's issue index as the cursor issue (-1 outside the rows).
  int SetCursorRow(int row);
  int CursorIssue() const { return m_cursorIssue; }
  // 1 with the row's record's issue as the individual list's issue; 0 for no record or code 0.
  int FindIssueOfRow(int row);
  // Rebuilds the column order of the current list mode.
  void BuildColumnOrder();
  // Fills a main-list cell (row 0 the header) or a totals-list cell.
  void GetCellText(DealCell& cell);
  void GetTotalListCell(DealCell& cell);
  // Totals the rows.
  void ComputeTotals();
  // The rows' totals, settled, open and all, as last totalled: at the open or by ComputeTotals.
  std::array<DealTotals, 3>& Totals() {
    BuildOpenedRows();
    return m_totals;
  }

  // Valuation --------------------------------------------------------------------------------------
  void RevalueOpenPositions();
  // Settles an open record on paper at its issue's latest price.
  void ValueAtLatestPrice(TradeRecord& record) const;
  // Latest price of the issue: the live quote, else the last daily bar; price 0 when none.
  LONG GetLatestPrice(int issue, LatestPrice& out) const;

  // Texts ------------------------------------------------------------------------------------------
  // The purchase list's line of a record: buy date, shares and buy unit price (10 characters each,
  // with separators), a blank and an ideographic blank, then the buy form's name when it exists.
  std::string GetPurchaseLine(int record);
  // Profit or profit rate (by the column id) of the record as the list shows it.
  std::string GetProfitText(TradeRecord& record, DWORD id) const;

  // What the list shows, as the window and the filter bar set it ------------------------------------
  WORD listMode = 0;  // 0 overall list, 1 individual list
  BYTE singleMarket = 0;
  WORD singleCode = 0;
  char singleName[16] = "";
  DWORD filterMask = 0;
  LONG filterBuyYear = 0;
  LONG filterSettleYear = 0;

 protected:
  // After a read: every open record valued at its latest price and every record whose issue is
  // known marked, in one pass; the rows and their totals are left to be built when first asked for.
  void FinishRead();
  // The rows and the totals an open left, built under the filter of that moment. Whatever rebuilds
  // the rows, revalues or replaces the records builds them first, so they are what the open showed.
  void BuildOpenedRows() {
    if (m_openedFilter) BuildRowsOfTheOpen();
  }
  // The record as a read of it now leaves it: an open one valued at its issue's latest price, the
  // mark of a known issue set.
  void AsReadNow(TradeRecord& record);

 private:
  // Values the record at the latest price of the issue (-1: none).
  void ValueAtIssuePrice(TradeRecord& record, int issue) const;
  // The rows that passed the filter, with their issues.
  void FillRows(const DealRowFilter& filter, const DealIssueIndex& issues);
  void BuildRowsOfTheOpen();
  DealRowFilter CurrentFilter() const;
  // The totals are zeroed, take each row's record, and get their declared taxes and rates at the end.
  void StartTotals();
  void AddToTotals(const TradeRecord& record);
  void FinishTotals();
  std::string CellText(TradeRecord& record, DWORD id, UINT& format, DWORD& dashMask) const;

  DealListRow m_rows[kMaxRecords];
  int m_rowCount = 0;
  int m_cursorIssue = -1;
  std::array<DealTotals, 3> m_totals{};
  std::optional<DealRowFilter> m_openedFilter;  // the filter of an open whose rows are not built yet
};
