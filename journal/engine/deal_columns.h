// The columns of the journal lists: the id of each column's field, the column table the settings
// keep, and the order in which each list shows its columns.
#pragma once

#include "platform/win/types.h"

// The field a column shows, one bit each; the settings store a column's id as its number. The same
// ids name a record's fields where one is computed or sorted by.
namespace DealColumnId {
constexpr DWORD Issue = 0x1;                 // 銘柄
constexpr DWORD Shares = 0x2;                // 株数
constexpr DWORD State = 0x4;                 // 状態
constexpr DWORD Profit = 0x8;                // 損益額
constexpr DWORD ProfitRate = 0x10;           // 損益率
constexpr DWORD TaxKind = 0x20;              // 税種
constexpr DWORD Payment = 0x40;              // 支払金額
constexpr DWORD Receipt = 0x80;              // 受取金額
constexpr DWORD DealTax = 0x100;             // 取引税
constexpr DWORD Withholding = 0x200;         // 源泉税
constexpr DWORD IncomeTax = 0x400;           // 申告税
constexpr DWORD ResidentTax = 0x800;         // 住民税
constexpr DWORD Taxes = 0x1000;              // 所得税: withholding, income and resident tax summed
constexpr DWORD Expenses = 0x2000;           // 経費
constexpr DWORD BuyOrder = 0x10000;          // 仕込注文
constexpr DWORD BuyDate = 0x20000;           // 仕込日付
constexpr DWORD BuyPrice = 0x40000;          // 仕込単価
constexpr DWORD BuyAmount = 0x80000;         // 仕込約定
constexpr DWORD BuyCommission = 0x100000;    // 仕込手数料
constexpr DWORD BuyConsTax = 0x200000;       // 仕込消費税
constexpr DWORD BuyForm = 0x400000;          // the buy's commission form id
constexpr DWORD SettleOrder = 0x1000000;     // 決済注文
constexpr DWORD SettleDate = 0x2000000;      // 決済日付
constexpr DWORD SettlePrice = 0x4000000;     // 決済単価
constexpr DWORD SettleAmount = 0x8000000;    // 決済約定
constexpr DWORD SettleCommission = 0x10000000;  // 決済手数料
constexpr DWORD SettleConsTax = 0x20000000;  // 決済消費税
constexpr DWORD SettleForm = 0x40000000;     // the settlement's commission form id
}  // namespace DealColumnId

// Bits of the lists' filter mask beside the state, order and tax-kind groups.
namespace DealFilterBit {
constexpr DWORD ByBuyYear = 0x1000000;     // only trades bought in the filter's buy year
constexpr DWORD BySettleYear = 0x2000000;  // only trades settled in the filter's settlement year
constexpr DWORD SingleList = 0x4000000;    // the list shows one issue's trades, history rows too
}  // namespace DealFilterBit

// One column of the journal lists.
struct DealColumn {
  char name[28];
  LONG number;  // column id, -1 undefined
  LONG width;
  WORD rankMain;    // rank in the overall list, 0 hidden
  WORD rankSingle;  // rank in the individual list, 0 hidden
};

// The column table and the order of the shown list; a list mode is 0 for the overall list, 1 for
// the individual list.
class DealColumns {
 public:
  static constexpr int kMaxColumns = 35;
  static constexpr int kMainDefaultColumns = 15;

  DealColumns();

  // For each default column id of the list mode, the defined column with that number (-1 none).
  void GetColumnFlags(int* out, int& count, int listMode) const;
  // order[rank - 1] = column index of every ranked column of the mode; returns DealListLen.
  int GetColumnOrder(WORD* order, int& count, int listMode) const;
  void SetColumnOrder(const WORD* order, int count, int listMode);
  void SetDefaultColumns();

  DealColumn columns[kMaxColumns];
  int dealListLen = 0;
  // The shown list's column indexes in their order.
  WORD columnOrder[kMaxColumns] = {};
  int columnOrderCount = 0;
};
