// The texts of the journal: issues, states, orders, dates, and the cells of the two lists.
#include <cstdio>
#include <cstring>

#include "journal/engine/deal_book.h"
#include "widgets/engine/num_text.h"

namespace {

constexpr UINT kLeft = 36, kCentre = 37, kRight = 38;
constexpr COLORREF kRed = 0x0000FF;

std::string Long(long v) {
  char out[64];
  return g_NumText.FormatLong(v, out, 0);
}

std::string Yen(double v) {
  char out[64];
  return g_NumText.FormatDouble(v, out, 0, 0);
}

std::string Percent(double v) {
  char out[64];
  return std::string(g_NumText.FormatDoublePlain(v, out, 0, 2)) + "%";
}

void SetText(DealCell& cell, const std::string& text) {
  std::snprintf(cell.text, sizeof cell.text, "%s", text.c_str());
}

void StartCell(DealCell& cell, UINT format) {
  cell.text[0] = '\0';
  cell.format = format;
  cell.look = DealCellLook::Colors;
  cell.frameStyle = 0;
  cell.textColor = 0;
  cell.backColor = 0xFFFFFF;
}

// The header look tells the list mode: menu colours with a raised frame, or highlight colours.
void HeaderLook(DealCell& cell, WORD listMode) {
  cell.look = listMode == 1 ? DealCellLook::Highlight : DealCellLook::Menu;
  cell.frameStyle = listMode == 1 ? 0 : 2;
}

}  // namespace

const char* CDealBook::MarketShortName(BYTE market) {
  static const char* const kNames[] = {"東１", "東２", "大証", "東Ｍ", "ＨＣ", "ＪＱ"};
  return market < std::size(kNames) ? kNames[market] : "";
}

std::string CDealBook::FormatIssue(BYTE market, WORD code, const char* name) {
  char text[64];
  char shortName[17];
  std::snprintf(shortName, sizeof shortName, "%.16s", name);
  std::snprintf(text, sizeof text, "%s %04d %s", MarketShortName(market), code, shortName);
  return text;
}

std::string CDealBook::GetStateText(DWORD flags) {
  if (flags & TradeFlags::Simulated) return "仮想";
  switch (flags & TradeFlags::StateMask) {
    case 0: return "履歴";
    case TradeFlags::Settled: return "決済";
    case TradeFlags::Open: return "保有";
    default: return "";
  }
}

std::string CDealBook::GetTaxKindText(DWORD flags) { return (flags & TradeFlags::Declared) ? "申告" : "源泉"; }

std::string CDealBook::GetBuyOrderText(DWORD flags) {
  std::string text;
  if (flags & TradeFlags::CashBuy) text = "現物買い";
  if (flags & TradeFlags::MarginBuy) text = "信用買い";
  if (flags & TradeFlags::MarginSell) text = "信用売り";
  return text;
}

std::string CDealBook::GetSettleOrderText(DWORD flags) {
  std::string text;
  if ((flags & TradeFlags::StateMask) == 0) {
    // A history record shows the marks of what it took part in.
    const std::pair<DWORD, const char*> marks[] = {{TradeFlags::Merged, "合"},
                                                   {TradeFlags::Split, "分"},
                                                   {TradeFlags::TakeDelivery, "引"},
                                                   {TradeFlags::Deliver, "渡"}};
    for (const auto& [bit, mark] : marks) {
      if (!(flags & bit)) continue;
      if (!text.empty()) text += ",";
      text += mark;
    }
    return text;
  }
  if (flags & TradeFlags::CashSell) text = "現物売り";
  if (flags & TradeFlags::Reverse) text = "反対売買";
  if (flags & TradeFlags::TakeDelivery) text = "現引き";
  if (flags & TradeFlags::Deliver) text = "現渡し";
  return text;
}

std::string CDealBook::GetPurchaseLine(int record) {
  const TradeRecord* r = Record(record);
  if (!r) return "";
  char shares[64], price[64];
  std::string line = GetDateText(r->buyDate) + g_NumText.FormatLong(r->shares, shares, 10) +
                     g_NumText.FormatLong(r->buyPrice, price, 10) + " 　";
  if (const CommissionForm* form = Form(FindFormIndex(r->buyFormId))) line += std::string(form->name, strnlen(form->name, sizeof form->name));
  return line;
}

std::string CDealBook::GetDateText(LONG date) {
  char text[32];
  std::snprintf(text, sizeof text, "%4ld/%02ld/%02ld", static_cast<long>(date / 10000),
                static_cast<long>(date / 100 % 100), static_cast<long>(date % 100));
  return text;
}

std::string CDealBook::GetProfitText(TradeRecord& r, DWORD id) const {
  if (id == 0x8) return Yen(ComputeField(r, 0x8));
  if (r.payment <= 0) return "∞";
  return Percent(ComputeField(r, 0x10));
}

std::string CDealBook::CellText(TradeRecord& r, DWORD id, UINT& format, DWORD& dashMask) const {
  const DWORD state = r.flags & 0xF;
  format = kRight;
  dashMask = r.flags & 0xF0F;
  char text[32];
  switch (id) {
    case 0x1: format = kLeft; return FormatIssue(r.market, r.code, r.name);
    case 0x2: return Long(r.shares);
    case 0x4: format = kCentre; return GetStateText(r.flags);
    case 0x8:
    case 0x10: dashMask = state; return GetProfitText(r, id);
    case 0x20: format = kCentre; dashMask = state; return GetTaxKindText(r.flags);
    case 0x40: dashMask = r.flags & 0x30F; return Yen(r.payment);
    case 0x80: dashMask = r.flags & 0x40F; return Yen(r.receipt);
    case 0x100: dashMask = state; return Long(r.dealTax);
    case 0x200: dashMask = state; return Long(r.withholding);
    case 0x400: dashMask = state; return Long(r.incomeTax);
    case 0x800: dashMask = state; return Long(r.residentTax);
    case 0x1000: dashMask = state; return Long(static_cast<long>(r.withholding) + r.incomeTax + r.residentTax);
    case 0x2000: dashMask = state; return Long(r.expenses);
    case 0x10000: format = kCentre; return GetBuyOrderText(r.flags);
    case 0x20000: return GetDateText(r.buyDate);
    case 0x40000: return Long(r.buyPrice);
    case 0x80000: return Yen(r.buyAmount);
    case 0x100000: return Long(r.buyCommission);
    case 0x200000: return Long(r.buyConsTax);
    case 0x400000: std::snprintf(text, sizeof text, "%ld", static_cast<long>(static_cast<LONG>(r.buyFormId))); return text;
    case 0x1000000: format = kCentre; return GetSettleOrderText(r.flags);
    case 0x2000000: return GetDateText(r.settleDate);
    case 0x4000000: dashMask = state; return Long(r.settlePrice);
    case 0x8000000: dashMask = state; return Yen(r.settleAmount);
    case 0x10000000: dashMask = state; return Long(r.settleCommission);
    case 0x20000000: dashMask = state; return Long(r.settleConsTax);
    case 0x40000000:
      std::snprintf(text, sizeof text, "%ld", static_cast<long>(static_cast<LONG>(r.settleFormId)));
      return text;
    default: return "";
  }
}

void CDealBook::GetCellText(DealCell& cell) {
  if (cell.column < 0 || cell.column >= columnOrderCount || cell.row < 0 || cell.row > m_rowCount) return;
  const DealColumn& column = columns[columnOrder[cell.column]];
  if (cell.row == 0) {
    StartCell(cell, kCentre);
    SetText(cell, column.name);
    HeaderLook(cell, listMode);
    return;
  }
  StartCell(cell, kLeft);
  const DealListRow& row = m_rows[cell.row - 1];
  if (cell.column == 0) {
    char out[64];
    SetText(cell, g_NumText.FormatLongPlain(cell.row, out, 0));
    cell.format = kRight;
    cell.look = DealCellLook::Menu;
    cell.frameStyle = 2;
    return;
  }
  TradeRecord* r = Record(row.record);
  if (!r) return;
  if (r->flags & TradeFlags::Settled) cell.textColor = dcdTxtColor, cell.backColor = dcdBakColor;
  else if (r->flags & TradeFlags::Open) cell.textColor = stkTxtColor, cell.backColor = stkBakColor;
  else cell.textColor = etcTxtColor, cell.backColor = etcBakColor;
  const DWORD id = static_cast<DWORD>(column.number);
  DWORD dashMask = 0;
  UINT format = kRight;
  std::string text = CellText(*r, id, format, dashMask);
  if (id == 0x2000000 && (r->flags & TradeFlags::StateMask) == TradeFlags::Open && row.issue < 0) {
    text = "未登録";
    format = kCentre;
  }
  if (dashMask == 0) {
    text = "--";
    format = kCentre;
  }
  SetText(cell, text);
  cell.format = format;
}

void CDealBook::GetTotalListCell(DealCell& cell) {
  if (cell.column < 0 || cell.column > 6 || cell.row < 0 || cell.row > 3) return;
  StartCell(cell, cell.row == 0 || cell.column == 0 ? kCentre : kRight);
  if (cell.row == 0) {
    static const char* const kTitles[] = {"", "支払額", "受取額", "損益額", "損益率", "申告税対象額", "申告税額"};
    SetText(cell, cell.column == 0 ? (listMode == 1 ? "個別リスト" : "総合リスト") : kTitles[cell.column]);
    HeaderLook(cell, listMode);
    return;
  }
  if (cell.column == 0) {
    static const char* const kLabels[] = {"", "決済合計", "保有合計", "合計"};
    SetText(cell, kLabels[cell.row]);
    cell.look = DealCellLook::Menu;
    cell.frameStyle = 2;
    return;
  }
  const DealTotals& t = totals[cell.row - 1];
  if (cell.row == 1) cell.textColor = dcdTxtColor, cell.backColor = dcdBakColor;
  else if (cell.row == 2) cell.textColor = stkTxtColor, cell.backColor = stkBakColor;
  const double values[] = {0, t.payment, t.receipt, t.profit, t.profitRate, t.declaredProfit, t.declaredTaxes};
  const double v = values[cell.column];
  SetText(cell, cell.column == 4 ? Percent(v) : Yen(v));
  if (cell.row == 3 && (cell.column == 3 || cell.column == 4) && v < 0) cell.textColor = kRed;
}
