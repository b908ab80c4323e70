// The column table of the two journal lists and their orders.
#include "journal/engine/deal_columns.h"

#include <cstdio>
#include <iterator>

namespace {

struct DefaultColumn {
  const char* name;
  LONG id;
  LONG width;
};
// The "No." column shows the row's number; it is stored with the receipt's id.
constexpr DefaultColumn kDefaultColumns[] = {
    {"No.", DealColumnId::Receipt, 30},
    {"銘柄", DealColumnId::Issue, 140},
    {"状態", DealColumnId::State, 30},
    {"株数", DealColumnId::Shares, 40},
    {"仕込日付", DealColumnId::BuyDate, 70},
    {"仕込注文", DealColumnId::BuyOrder, 60},
    {"仕込単価", DealColumnId::BuyPrice, 50},
    {"仕込約定", DealColumnId::BuyAmount, 70},
    {"仕込手数料", DealColumnId::BuyCommission, 50},
    {"仕込消費税", DealColumnId::BuyConsTax, 40},
    {"決済日付", DealColumnId::SettleDate, 70},
    {"決済注文", DealColumnId::SettleOrder, 60},
    {"決済単価", DealColumnId::SettlePrice, 50},
    {"決済約定", DealColumnId::SettleAmount, 70},
    {"決済手数料", DealColumnId::SettleCommission, 50},
    {"決済消費税", DealColumnId::SettleConsTax, 40},
    {"取引税", DealColumnId::DealTax, 40},
    {"源泉税", DealColumnId::Withholding, 40},
    {"申告税", DealColumnId::IncomeTax, 40},
    {"住民税", DealColumnId::ResidentTax, 40},
    {"所得税", DealColumnId::Taxes, 40},
    {"経費", DealColumnId::Expenses, 40},
    {"税種", DealColumnId::TaxKind, 30},
    {"支払金額", DealColumnId::Payment, 70},
    {"受取金額", DealColumnId::Receipt, 70},
    {"損益額", DealColumnId::Profit, 60},
    {"損益率", DealColumnId::ProfitRate, 50},
};
// Default columns of the overall list by table index; the individual list leaves out "銘柄" (1).
constexpr WORD kDefaultMainOrder[] = {0, 1, 2, 3, 4, 5, 6, 10, 11, 12, 22, 23, 24, 25, 26};

// Every column undefined.
void ClearColumns(DealColumn (&columns)[DealColumns::kMaxColumns]) {
  // Number -1 matches no default column's id, and rank 0 hides the column in both lists.
  for (DealColumn& c : columns) c = {"", -1, 10, 0, 0};
}

}  // namespace

DealColumns::DealColumns() { ClearColumns(columns); }

// Fills the table in the order of kDefaultColumns, so an index in kDefaultMainOrder is also the
// column's index here. The overall list gets 15 columns, the individual list 14.
void DealColumns::SetDefaultColumns() {
  ClearColumns(columns);
  int i = 0;
  for (const DefaultColumn& d : kDefaultColumns) {
    std::snprintf(columns[i].name, sizeof columns[i].name, "%s", d.name);
    columns[i].number = d.id;
    columns[i].width = d.width;
    ++i;
  }
  dealListLen = i;
  WORD single[std::size(kDefaultMainOrder)];
  int n = 0;
  for (WORD c : kDefaultMainOrder)
    if (c != 1) single[n++] = c;
  SetColumnOrder(kDefaultMainOrder, static_cast<int>(std::size(kDefaultMainOrder)), 0);
  SetColumnOrder(single, n, 1);
}

// Writes one entry per default column, -1 where the table has none, so out needs room for 15
// entries in mode 0 and 14 in mode 1.
void DealColumns::GetColumnFlags(int* out, int& count, int mode) const {
  count = 0;
  for (WORD c : kDefaultMainOrder) {
    if (mode == 1 && c == 1) continue;
    int found = -1;
    if (count == 0) {
      found = 0;  // "No." is always the first column
    } else {
      // The search starts at 1 because column 0 carries the receipt's id too: from 0, "受取金額" would
      // resolve to "No.".
      for (int k = 1; k < dealListLen && k < kMaxColumns && found < 0; ++k)
        if (columns[k].number == kDefaultColumns[c].id) found = k;
    }
    out[count++] = found;
  }
}

// Inverts the ranks into a list of column indexes. The caller's array must hold kMaxColumns
// entries, since all are cleared first. The return value is the table's length, while count is the
// number of ranked columns.
int DealColumns::GetColumnOrder(WORD* order, int& count, int mode) const {
  for (int k = 0; k < kMaxColumns; ++k) order[k] = 0;
  count = 0;
  for (int c = 0; c < dealListLen && c < kMaxColumns; ++c) {
    const WORD rank = mode == 1 ? columns[c].rankSingle : columns[c].rankMain;
    // Ranks should run from 1 without gaps or repeats: a slot left by a gap keeps 0, which reads
    // as column 0.
    if (rank == 0 || rank > kMaxColumns) continue;
    order[rank - 1] = static_cast<WORD>(c);
    ++count;
  }
  return dealListLen;
}

void DealColumns::SetColumnOrder(const WORD* order, int count, int mode) {
  // Only this mode's ranks are cleared, so the other list keeps its order and a column absent from
  // the new one becomes hidden.
  for (DealColumn& c : columns) (mode == 1 ? c.rankSingle : c.rankMain) = 0;
  for (int k = 0; k < count && k < kMaxColumns; ++k) {
    // An index outside the table is skipped, but its rank is not passed on to the next column.
    if (order[k] >= kMaxColumns) continue;
    // Ranks are one above the position because 0 means hidden: the order 0, 2, 1 gives column 2
    // rank 2 and column 1 rank 3.
    DealColumn& c = columns[order[k]];
    (mode == 1 ? c.rankSingle : c.rankMain) = static_cast<WORD>(k + 1);
  }
}
