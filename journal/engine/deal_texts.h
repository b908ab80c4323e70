// The texts of a trade as the lists and the dialogs show them.
#pragma once

#include <string>

#include "platform/win/types.h"

struct DealTexts {
  // "%s %04d %s" with the market's short name.
  static std::string FormatIssue(BYTE market, WORD code, const char* name);
  static const char* MarketShortName(BYTE market);
  static std::string GetStateText(DWORD flags);
  static std::string GetTaxKindText(DWORD flags);
  static std::string GetBuyOrderText(DWORD flags);
  static std::string GetSettleOrderText(DWORD flags);
  static std::string GetDateText(LONG date);
};
