/*
 * Turns the book's filter mask and filter years into display text, one caption and value per field
 * number. The mask decides everything but the file title: a year is printed when its own bit is
 * set, and the order, state and tax bits are cut out and compared as whole values.
 */
#include "journal/engine/deal_filter_texts.h"

#include <cstdio>

namespace {

constexpr const char* kAll = "全て";

std::string Year(bool on, LONG year) {
  if (!on) return kAll;
  char text[32];
  std::snprintf(text, sizeof text, "%4d年", static_cast<int>(year));
  return text;
}

}  // namespace

DealFilterField DealFilterFieldText(const CDealBook& book, int field) {
  const DWORD mask = book.filterMask;
  switch (field) {
    case 0: {
      char title[256];
      book.GetFileTitle(title);
      return {"ﾌｧｲﾙ名", title};
    }
    case 1: return {"仕込年度", Year((mask & 0x1000000) != 0, book.filterBuyYear)};
    case 2: return {"決済年度", Year((mask & 0x2000000) != 0, book.filterSettleYear)};
    case 3: {
      const DWORD order = mask & TradeFlags::BuyOrderMask;
      return {"注文", order == TradeFlags::CashBuy      ? "現物"
                      : order == TradeFlags::MarginBuy  ? "信用買い"
                      : order == TradeFlags::MarginSell ? "信用売り"
                                                        : kAll};
    }
    case 4: {
      const DWORD state = mask & 15;
      // Bits that equal neither state, including none set, read as kAll; the order and tax fields
      // fall back the same way.
      return {"状態", state == TradeFlags::Settled ? "決済" : state == TradeFlags::Open ? "保有" : kAll};
    }
    case 5: {
      const DWORD tax = mask & TradeFlags::TaxKindMask;
      return {"課税", tax == TradeFlags::Withheld ? "源泉" : tax == TradeFlags::Declared ? "申告" : kAll};
    }
    default: return {"", ""};
  }
}
