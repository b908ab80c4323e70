/*
 * Parses typed numbers and dates, and formats whole numbers for display. Each parser works on a
 * filtered copy of the text and writes its result after the last check, so a refused text leaves
 * the caller's value untouched. A null text counts as empty.
 */
#include "journal/engine/deal_input.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "platform/win/calendar.h"
#include "widgets/engine/num_text.h"

namespace {

constexpr int kDigits = 1, kSign = 2, kPoint = 4;

// The reduced text's value; false when it is negative or no number.
bool ReducedValue(const char* text, double& out) {
  char reduced[128];
  std::snprintf(reduced, sizeof reduced, "%s", text ? text : "");
  g_NumText.FilterNumber(reduced, kDigits | kSign | kPoint);
  if (std::strchr(reduced, '-')) return false;
  out = std::strtod(reduced, nullptr);
  return std::isfinite(out);
}

}  // namespace

bool ParseTypedWhole(const char* text, LONG& out) {
  double v = 0;
  // The limit is one above the largest LONG because decimals are dropped afterwards: 2147483647.9
  // passes and becomes 2147483647, while 2147483648 is refused.
  if (!ReducedValue(text, v) || v >= static_cast<double>(std::numeric_limits<LONG>::max()) + 1.0) return false;
  out = static_cast<LONG>(std::trunc(v));
  return true;
}

bool ParseTypedAmount(const char* text, double& out) {
  double v = 0;
  if (!ReducedValue(text, v) || v > kMaxTypedAmount) return false;
  out = v;
  return true;
}

bool ParseTypedDate(const char* text, LONG& out) {
  char digits[128];
  std::snprintf(digits, sizeof digits, "%s", text ? text : "");
  g_NumText.FilterNumber(digits, kDigits);
  // 2024/02/29 filters to 20240229 and passes; 2024/2/9 leaves six digits and is refused.
  if (std::strlen(digits) != 8) return false;
  const LONG date = std::atol(digits);
  const LONG y = date / 10000, m = date / 100 % 100, d = date % 100;
  // The month is checked before DaysInMonth is asked about it.
  if (y < 1 || m < 1 || m > 12 || d < 1) return false;
  if (d > DaysInMonth(y, m)) return false;
  out = date;
  return true;
}

std::string WholeText(double value) {
  char out[64];
  return g_NumText.FormatDouble(std::trunc(value), out, 0, 0);
}
