// The texts of the journal: a trade's issue, state, orders and dates, the cells of the two lists and
// the purchase list's lines, and the lists as CSV and clipboard text.
#include "journal/engine/deal_texts.h"

#include <cstdio>
#include <cstring>
#include <utility>

#include "issuedata/engine/market_name.h"
#include "journal/engine/deal_book.h"
#include "journal/engine/deal_file_io.h"
#include "widgets/engine/num_text.h"

namespace {

// Turns trade records and totals into display cells, and those cells into CSV or clipboard text.
// For a record's cell, CellText gives the text, the alignment and a mask telling whether the value
// applies; GetCellText then adds the colours and puts dashes where it does not. The export asks
// the same cell methods as the lists, so a change to a cell's text also changes the exported
// files. The record rows have to be built before a cell is looked up, which GetCellText sees to
// itself.
constexpr UINT kLeft = 36, kCentre = 37, kRight = 38;
// A COLORREF holds red in its lowest byte, so this is 0x0000FF and not 0xFF0000.
constexpr COLORREF kRed = 0x0000FF;

// The formatter works in a local buffer, so the result is returned as a string of its own and not
// as a pointer.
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
  // The text goes through "%s" because it can hold a percent sign itself, as the rates do. Text
  // longer than the cell is cut by bytes.
  std::snprintf(cell.text, sizeof cell.text, "%s", text.c_str());
}

// Resets everything but the row and column, so a cell reused by the caller carries no look or
// colour over from its last use.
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

// One line of cells: each quoted and followed by a comma (CSV) or followed by a tab; the last
// separator becomes a line feed. Quotes inside a text are kept as they are.
template <typename CellFn>
void AppendLine(std::string& out, int cells, bool csv, CellFn cellText) {
  // Without cells nothing is appended, so the last step would overwrite the end of the previous
  // line, or touch an empty string.
  if (cells <= 0) return;
  for (int c = 0; c < cells; ++c) {
    if (csv) out += '"';
    out += cellText(c);
    if (csv) out += '"';
    out += csv ? ',' : '\t';
  }
  out.back() = '\n';
}

}  // namespace

const char* DealTexts::MarketShortName(BYTE market) {
  const char* name = ShortMarketName(market);
  // An unknown market gives an empty text instead of null, since FormatIssue passes the result to
  // "%s".
  return name != nullptr ? name : "";
}

std::string DealTexts::FormatIssue(BYTE market, WORD code, const char* name) {
  char text[64];
  char shortName[17];
  // At most 16 bytes of the name are read, so a name filling 16 bytes needs no terminator. The
  // code is padded to four digits: 72 becomes 0072.
  std::snprintf(shortName, sizeof shortName, "%.16s", name);
  std::snprintf(text, sizeof text, "%s %04d %s", MarketShortName(market), code, shortName);
  return text;
}

std::string DealTexts::GetStateText(DWORD flags) {
  // The simulated bit is tested first and hides the state below it. A state that is neither none,
  // settled nor open gives an empty text.
  if (flags & TradeFlags::Simulated) return "仮想";
  switch (flags & TradeFlags::StateMask) {
    case 0: return "履歴";
    case TradeFlags::Settled: return "決済";
    case TradeFlags::Open: return "保有";
    default: return "";
  }
}

std::string DealTexts::GetTaxKindText(DWORD flags) { return (flags & TradeFlags::Declared) ? "申告" : "源泉"; }

// Later tests overwrite earlier ones: with several bits set, margin sell wins over margin buy, and
// that over cash buy. With none set the text is empty.
std::string DealTexts::GetBuyOrderText(DWORD flags) {
  std::string text;
  if (flags & TradeFlags::CashBuy) text = "現物買い";
  if (flags & TradeFlags::MarginBuy) text = "信用買い";
  if (flags & TradeFlags::MarginSell) text = "信用売り";
  return text;
}

std::string DealTexts::GetSettleOrderText(DWORD flags) {
  std::string text;
  // History records list all their marks, joined by commas: Merged with Deliver gives "合,渡". Other
  // records show one order, the last match below winning.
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

std::string DealTexts::GetDateText(LONG date) {
  char text[32];
  // The date is a decimal yyyymmdd: 20240105 gives 2024/01/05. A date of 0 is not treated apart
  // and gives "   0/00/00".
  std::snprintf(text, sizeof text, "%4ld/%02ld/%02ld", static_cast<long>(date / 10000),
                static_cast<long>(date / 100 % 100), static_cast<long>(date % 100));
  return text;
}

std::string DealList::GetPurchaseLine(int record) {
  const TradeRecord* r = Record(record);
  if (!r) return "";
  // Two buffers are needed because both numbers are formatted within one expression, whose parts
  // may be evaluated in either order.
  char shares[64], price[64];
  std::string line = GetDateText(r->buyDate) + g_NumText.FormatLong(r->shares, shares, 10) +
                     g_NumText.FormatLong(r->buyPrice, price, 10) + " 　";
  // The name may fill its field without a terminator, hence the bounded length. With no matching
  // form the line ends after the price.
  if (const CommissionForm* form = Form(FindFormIndex(r->buyFormId))) line += std::string(form->name, strnlen(form->name, sizeof form->name));
  return line;
}

std::string DealList::GetProfitText(TradeRecord& r, DWORD id) const {
  if (id == DealColumnId::Profit) return Yen(ComputeField(r, DealColumnId::Profit));
  // The rate has no base when nothing was paid, so a payment of zero or less shows the infinity
  // sign; the profit itself is still shown as an amount.
  if (r.payment <= 0) return "∞";
  return Percent(ComputeField(r, DealColumnId::ProfitRate));
}

// The text is made even when the value does not apply; dashMask reports that by being 0, and the
// caller then shows dashes. By default any state or buy order bit is enough, while results such as
// taxes need a state bit, so a history record shows its shares but dashes for its taxes.
std::string DealList::CellText(TradeRecord& r, DWORD id, UINT& format, DWORD& dashMask) const {
  const DWORD state = r.flags & 0xF;
  format = kRight;
  dashMask = r.flags & 0xF0F;
  char text[32];
  namespace C = DealColumnId;
  switch (id) {
    case C::Issue: format = kLeft; return FormatIssue(r.market, r.code, r.name);
    case C::Shares: return Long(r.shares);
    case C::State: format = kCentre; return GetStateText(r.flags);
    case C::Profit:
    case C::ProfitRate: dashMask = state; return GetProfitText(r, id);
    case C::TaxKind: format = kCentre; dashMask = state; return GetTaxKindText(r.flags);
    // Payment and receipt each accept only some of the order bits. With no state bit, flags 0x100
    // show the payment and dash the receipt; flags 0x400 do the reverse.
    case C::Payment: dashMask = r.flags & 0x30F; return Yen(r.payment);
    case C::Receipt: dashMask = r.flags & 0x40F; return Yen(r.receipt);
    case C::DealTax: dashMask = state; return Long(r.dealTax);
    case C::Withholding: dashMask = state; return Long(r.withholding);
    case C::IncomeTax: dashMask = state; return Long(r.incomeTax);
    case C::ResidentTax: dashMask = state; return Long(r.residentTax);
    case C::Taxes: dashMask = state; return Long(static_cast<long>(r.withholding) + r.incomeTax + r.residentTax);
    case C::Expenses: dashMask = state; return Long(r.expenses);
    case C::BuyOrder: format = kCentre; return GetBuyOrderText(r.flags);
    case C::BuyDate: return GetDateText(r.buyDate);
    case C::BuyPrice: return Long(r.buyPrice);
    case C::BuyAmount: return Yen(r.buyAmount);
    case C::BuyCommission: return Long(r.buyCommission);
    case C::BuyConsTax: return Long(r.buyConsTax);
    // The id is printed as signed: 0xFFFFFFFF appears as -1.
    case C::BuyForm: std::snprintf(text, sizeof text, "%ld", static_cast<long>(static_cast<LONG>(r.buyFormId))); return text;
    case C::SettleOrder: format = kCentre; return GetSettleOrderText(r.flags);
    case C::SettleDate: return GetDateText(r.settleDate);
    case C::SettlePrice: dashMask = state; return Long(r.settlePrice);
    case C::SettleAmount: dashMask = state; return Yen(r.settleAmount);
    case C::SettleCommission: dashMask = state; return Long(r.settleCommission);
    case C::SettleConsTax: dashMask = state; return Long(r.settleConsTax);
    case C::SettleForm:
      std::snprintf(text, sizeof text, "%ld", static_cast<long>(static_cast<LONG>(r.settleFormId)));
      return text;
    default: return "";
  }
}

void DealList::GetCellText(DealCell& cell) {
  BuildOpenedRows();
  // Row 0 is the header and records fill rows 1 to m_rowCount, so a row equal to the count is
  // still valid. Outside the range the cell is left untouched.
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
  // The first displayed column always shows the row's number, whichever column the order puts
  // there.
  if (cell.column == 0) {
    char out[64];
    SetText(cell, g_NumText.FormatLongPlain(cell.row, out, 0));
    cell.format = kRight;
    cell.look = DealCellLook::Menu;
    cell.frameStyle = 2;
    return;
  }
  TradeRecord* r = Record(row.record);
  // Without a record the cell stays as StartCell left it: empty, black on white.
  if (!r) return;
  if (r->flags & TradeFlags::Settled) cell.textColor = dcdTxtColor, cell.backColor = dcdBakColor;
  else if (r->flags & TradeFlags::Open) cell.textColor = stkTxtColor, cell.backColor = stkBakColor;
  else cell.textColor = etcTxtColor, cell.backColor = etcBakColor;
  const DWORD id = static_cast<DWORD>(column.number);
  DWORD dashMask = 0;
  UINT format = kRight;
  std::string text = CellText(*r, id, format, dashMask);
  if (id == DealColumnId::SettleDate && (r->flags & TradeFlags::StateMask) == TradeFlags::Open && row.issue < 0) {
    text = "未登録";
    format = kCentre;
  }
  // This test comes last so that dashes replace whatever text was chosen, the infinity sign
  // included.
  if (dashMask == 0) {
    text = "--";
    format = kCentre;
  }
  SetText(cell, text);
  cell.format = format;
}

void DealList::GetTotalListCell(DealCell& cell) {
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
  // Rows 1 to 3 take totals 0 to 2: settled, held and both together.
  const DealTotals& t = Totals()[cell.row - 1];
  if (cell.row == 1) cell.textColor = dcdTxtColor, cell.backColor = dcdBakColor;
  else if (cell.row == 2) cell.textColor = stkTxtColor, cell.backColor = stkBakColor;
  // The values stand in the order of the titles; the leading 0 only fills the place of the label
  // column, which has returned already.
  const double values[] = {0, t.payment, t.receipt, t.profit, t.profitRate, t.declaredProfit, t.declaredTaxes};
  const double v = values[cell.column];
  SetText(cell, cell.column == 4 ? Percent(v) : Yen(v));
  // Only the grand total turns red on a loss, in its profit and rate; the rows above keep their
  // state colours.
  if (cell.row == 3 && (cell.column == 3 || cell.column == 4) && v < 0) cell.textColor = kRed;
}

std::string CDealBook::ExportText(bool csv) {
  std::string out;
  DealCell cell{};
  // The totals, when switched on, come before the records, in the clipboard text as well as in the
  // CSV.
  if (csvTotalFlg == 1) {
    for (int row = 0; row < 4; ++row)
      AppendLine(out, 7, csv, [&](int column) {
        cell = {};
        cell.column = column;
        cell.row = row;
        GetTotalListCell(cell);
        return std::string(cell.text);
      });
  }
  for (int row = 0; row <= RowCount(); ++row)
    AppendLine(out, columnOrderCount, csv, [&](int column) {
      // The cell is cleared each time because GetCellText returns without writing when out of
      // range, and the previous text would be repeated.
      cell = {};
      cell.column = column;
      cell.row = row;
      GetCellText(cell);
      return std::string(cell.text);
    });
  return out;
}

int CDealBook::WriteCsv(const char* path) {
  const std::string text = ExportText(true);
  // Fail also keeps the result in lastError, on success too, so an earlier error does not linger.
  return Fail(SaveFileBytes(path, text.data(), text.size()));
}

int CDealBook::CopyToClipboard(HWND window) {
  std::string text = ExportText(false);
  if (!text.empty()) text.pop_back();  // the final line feed becomes the terminating NUL
  // Returns 1 on success, unlike WriteCsv, which passes on an error number. With no clipboard
  // function set the answer is 0.
  return m_clipboard && m_clipboard(window, text) ? 1 : 0;
}
