// The texts of a trade: its issue, state, tax kind, orders and dates.
#include "journal/engine/deal_texts.h"

#include <cstdio>
#include <iterator>
#include <utility>

#include "journal/engine/deal_records.h"

const char* DealTexts::MarketShortName(BYTE market) {
  static const char* const kNames[] = {"東１", "東２", "大証", "東Ｍ", "ＨＣ", "ＪＱ"};
  return market < std::size(kNames) ? kNames[market] : "";
}

std::string DealTexts::FormatIssue(BYTE market, WORD code, const char* name) {
  char text[64];
  char shortName[17];
  std::snprintf(shortName, sizeof shortName, "%.16s", name);
  std::snprintf(text, sizeof text, "%s %04d %s", MarketShortName(market), code, shortName);
  return text;
}

std::string DealTexts::GetStateText(DWORD flags) {
  if (flags & TradeFlags::Simulated) return "仮想";
  switch (flags & TradeFlags::StateMask) {
    case 0: return "履歴";
    case TradeFlags::Settled: return "決済";
    case TradeFlags::Open: return "保有";
    default: return "";
  }
}

std::string DealTexts::GetTaxKindText(DWORD flags) { return (flags & TradeFlags::Declared) ? "申告" : "源泉"; }

std::string DealTexts::GetBuyOrderText(DWORD flags) {
  std::string text;
  if (flags & TradeFlags::CashBuy) text = "現物買い";
  if (flags & TradeFlags::MarginBuy) text = "信用買い";
  if (flags & TradeFlags::MarginSell) text = "信用売り";
  return text;
}

std::string DealTexts::GetSettleOrderText(DWORD flags) {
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

std::string DealTexts::GetDateText(LONG date) {
  char text[32];
  std::snprintf(text, sizeof text, "%4ld/%02ld/%02ld", static_cast<long>(date / 10000),
                static_cast<long>(date / 100 % 100), static_cast<long>(date % 100));
  return text;
}
