/*
 * Turns numbers into text with optional thousands commas and left padding, and strips unwanted
 * characters from typed numbers. The long and double paths both reduce a value to bare digits plus
 * a count of integer digits, and Format assembles the result from these.
 */
#include "widgets/engine/num_text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

CNumText g_NumText;

namespace {
constexpr int kMaxWidth = 60;
constexpr size_t kOutSize = 64;
}  // namespace

// For -1234.5 with two decimals and commas, digits is "123450" and intDigits is 4, which gives
// "-1,234.50".
char* CNumText::Format(const char* digits, int intDigits, bool negative, int decimals, bool commas,
                       char* out, int width) {
  std::string text;
  if (negative) text += '-';
  const int count = static_cast<int>(std::strlen(digits));
  if (intDigits > 0) {
    for (int i = 0; i < intDigits && i < count; ++i) {
      text += digits[i];
      // A comma follows a digit when a multiple of three integer digits remains: in 1234567, after
      // the 1 and the 4.
      const int after = intDigits - i - 1;
      if (commas && after > 0 && after % 3 == 0) text += ',';
    }
    if (decimals > 0) text += '.';
    if (intDigits < count) text += digits + intDigits;
  } else {
    // A magnitude below 1: the conversion's digits follow the zeros its point position implies.
    text += '0';
    if (decimals > 0) text += '.';
    const int zeros = std::min(-intDigits, decimals);
    text.append(static_cast<size_t>(zeros), '0');
    text += digits;
  }
  const int field = std::min(width, kMaxWidth);
  if (field > 0 && static_cast<int>(text.size()) < field)
    text.insert(0, static_cast<size_t>(field) - text.size(), ' ');
  // The caller's buffer needs room for up to 64 bytes, terminator included; longer text loses its
  // right end.
  const size_t n = std::min(text.size(), kOutSize - 1);
  std::memcpy(out, text.data(), n);
  out[n] = '\0';
  return out;
}

char* CNumText::FormatLongWith(long value, char* out, int width, bool commas) {
  // Negating in unsigned arithmetic keeps the smallest long from overflowing.
  const unsigned long magnitude = value < 0 ? 0UL - static_cast<unsigned long>(value)
                                            : static_cast<unsigned long>(value);
  char digits[32];
  const int n = std::snprintf(digits, sizeof digits, "%lu", magnitude);
  return Format(digits, n, value < 0, 0, commas, out, width);
}

char* CNumText::FormatDoubleWith(double value, char* out, int width, int decimals, bool commas) {
  if (decimals < 0) decimals = 0;
  if (decimals > 20) decimals = 20;
  // The C library's fixed-point conversion rounds; split its text into digits and point position.
  char fixed[400];
  // The largest double has 309 integer digits; with the point and 20 decimals that still fits the
  // buffer.
  std::snprintf(fixed, sizeof fixed, "%.*f", decimals, std::fabs(value));
  std::string digits;
  int intDigits = 0;
  const char* point = std::strchr(fixed, '.');
  const size_t intLen = point ? static_cast<size_t>(point - fixed) : std::strlen(fixed);
  // A lone "0" before the point is dropped because Format writes its own: 0.05 with two decimals
  // becomes digits "05" with intDigits 0.
  if (!(intLen == 1 && fixed[0] == '0')) {
    digits.assign(fixed, intLen);
    intDigits = static_cast<int>(intLen);
  }
  if (point) digits += point + 1;
  return Format(digits.c_str(), intDigits, value < 0, decimals, commas, out, width);
}

char* CNumText::FormatLong(long value, char* out, int width) { return FormatLongWith(value, out, width, true); }

char* CNumText::FormatLongPlain(long value, char* out, int width) {
  return FormatLongWith(value, out, width, false);
}

char* CNumText::FormatDouble(double value, char* out, int width, int decimals) {
  return FormatDoubleWith(value, out, width, decimals, true);
}

char* CNumText::FormatDoublePlain(double value, char* out, int width, int decimals) {
  return FormatDoubleWith(value, out, width, decimals, false);
}

// Filters in place, as the write position never passes the read position. The bits of kinds admit
// digits (1), a sign (2), a point (4) and commas (8), so kinds 5 turns "-1,234.5" into "1234.5".
char* CNumText::FilterNumber(char* text, int kinds) {
  bool signSeen = false;
  bool pointSeen = false;
  char* dst = text;
  for (const char* src = text; *src; ++src) {
    const char c = *src;
    bool keep = false;
    if (c >= '0' && c <= '9') {
      keep = kinds & 1;
    } else if (c == '+' || c == '-') {
      // The first sign is kept wherever it stands: with kinds 3, "5-3+1" becomes "5-31".
      keep = (kinds & 2) && !signSeen;
      signSeen = true;
    } else if (c == '.') {
      keep = (kinds & 4) && !pointSeen;
      pointSeen = true;
    } else if (c == ',') {
      keep = kinds & 8;
    }
    if (keep) *dst++ = c;
  }
  *dst = '\0';
  return text;
}
