/*
 * Turns an issue record into one line of fixed-width, comma-separated columns in the caller's
 * buffer, and reads a decimal code out of text padded with blanks.
 */
#include <cstdio>
#include <string_view>

#include "issuedata/engine/brand_maint.h"
#include "issuedata/engine/market_name.h"

int FormatMaintLine(const BrandEditRecord& r, char* out) {
  const char* market = ShortMarketName(r.Market());
  const char* volume = (r.flags & ISSUE_VOLUME_UNIT_ONE) ? "    1," : " 1000,";
  if (r.code == ISSUE_CODE_AVERAGE || r.code == ISSUE_CODE_TOPIX) volume = " 百万,";
  const char* price = (r.flags & ISSUE_PRICE_UNIT_100) ? "  100," : "    1,";
  // A name is cut to 12 bytes and padded to 13, so a blank stands before its comma.
  const int n = std::snprintf(out, kMaintLineBytes, "%4d,%-13.12s,%-16.15s,%s%s%s%s", r.code, r.name, r.reading,
                              market != nullptr ? market : "error", market != nullptr ? "," : "", volume, price);
  // snprintf returns the length the whole text needed; a cut line reports the bytes really in out.
  return n < kMaintLineBytes ? n : kMaintLineBytes - 1;
}

bool ParseCodeText(std::string_view text, int& code) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return false;
  const std::string_view digits = text.substr(first, text.find_last_not_of(' ') - first + 1);
  // Nine digits stay within an int (999999999); ten could overflow.
  if (digits.size() > 9) return false;
  int value = 0;
  for (const char c : digits) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  code = value;
  return true;
}
