/*
 * Chooses the decimals by magnitude, prints, and then deals with the trailing zeros.
 * FormatIndexValue shortens the text, FormatVolume9 overwrites zeros with blanks to keep its
 * columns, and FormatVolume10 prints once to find the needed decimals and again to use them.
 * Output buffers must hold kFormattedNumberSize characters.
 */
#include "issuedata/engine/number_format.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

void RemoveTrailingZeros(char* text) {
  // Without a point the zeros belong to the whole part and must stay; "12.500" becomes "12.5" and
  // "3.00" becomes "3".
  if (std::strchr(text, '.') == nullptr) return;
  std::size_t n = std::strlen(text);
  while (n > 1 && text[n - 1] == '0') text[--n] = '\0';
  if (n > 1 && text[n - 1] == '.') text[n - 1] = '\0';
}

}  // namespace

char* FormatIndexValue(float value, char* out, SHORT decimals, LONG withSign) {
  int places;
  if (value >= 10000.0f) {
    places = 0;
  } else if (value >= 1000.0f) {
    places = 1;
  } else if (value >= 100.0f) {
    places = 2;
  } else {
    places = std::clamp<int>(decimals, 0, 6);
  }
  // Zero is left out so that an unchanged value does not show as "+0".
  const bool sign = withSign == 1 && value != 0.0f;
  std::snprintf(out, kFormattedNumberSize, sign ? "%+.*f" : "%.*f", places, static_cast<double>(value));
  if (value < 10000.0f) RemoveTrailingZeros(out);
  return out;
}

void FormatVolume10(char* out, float value) {
  const double v = value;
  char text[kFormattedNumberSize];
  std::snprintf(text, sizeof text, "%10.3f", v);
  const char* decimals = std::strchr(text, '.');
  int places = 0;
  if (decimals != nullptr) {
    // Searches from the third decimal back: 12.340 stops at d = 2 and is printed again as 12.34.
    for (int d = 3; d >= 1; --d) {
      if (decimals[d] != '0') {
        places = d;
        break;
      }
    }
  }
  if (places > 0) {
    std::snprintf(out, kFormattedNumberSize, "%10.*f", places, v);
  } else {
    // The whole number the three-decimal rendering shows (0.9996 is 1, not 0), never "-0".
    std::snprintf(out, kFormattedNumberSize, "%10.0f", std::round(v) + 0.0);
  }
}

void FormatVolume9(char* out, float value) {
  const double v = value;
  // Infinity and NaN take this branch, print without a point and return before the blanking.
  if (v < 100000.0 || !std::isfinite(v)) {
    if (v < 1000.0 || !std::isfinite(v)) {
      std::snprintf(out, kFormattedNumberSize, "%9.3f", v);
    } else if (v < 10000.0) {
      // The literal zeros fill the text to nine columns: 1234.5 gives " 1234.500", then " 1234.5
      // ".
      std::snprintf(out, kFormattedNumberSize, "%8.2f0", v);
    } else {
      std::snprintf(out, kFormattedNumberSize, "%7.1f00", v);
    }
    // Only the decimals lose their zeros: the whole part of 700 keeps its own.
    const char* point = std::strchr(out, '.');
    if (point == nullptr) return;
    for (char* c = out + std::strlen(out) - 1; c > point && *c == '0'; --c) *c = ' ';
    // If all decimals were blanked, the point goes too: "700.000" ends as "700" and four blanks.
    if (point[1] == ' ' || point[1] == '\0') out[point - out] = ' ';
    return;
  }
  const char* format = v < 1000000.0 ? "%6.0f   " : v < 10000000.0 ? "%7.0f  " : v < 100000000.0 ? "%8.0f " : "%9.0f";
  std::snprintf(out, kFormattedNumberSize, format, v);
}
