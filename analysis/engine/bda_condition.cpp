/*
 * Keeps a pair of bounds and an enable byte per item number, and converts the bounds from text or
 * doubles and back to text. ParseItem and SetItem store bounds and switch the item on; GetBounds
 * and FormatBounds give them back only while it is on. Item 1 lives in two integers, items 2 to 26
 * in the float array at item - 2. Init has to come first, because ParseItem may leave one bound as
 * it was.
 */
#include "analysis/engine/bda_condition.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

bool IsFloatItem(BYTE item) { return item >= 2 && item <= 26; }

// A double as the nearest float, held inside the float range so the conversion is defined.
float ToFloat(double v) {
  if (std::isnan(v)) return static_cast<float>(v);
  // Finite values beyond the float range stop at its end, so 1e39 becomes FLT_MAX, while an
  // infinity stays infinite.
  if (v > FLT_MAX) return std::isinf(v) ? INFINITY : FLT_MAX;
  if (v < -FLT_MAX) return std::isinf(v) ? -INFINITY : -FLT_MAX;
  return static_cast<float>(v);
}

// A double truncated toward zero to an i32, saturating at the ends (NaN reads as 0).
LONG ToLong(double v) {
  if (std::isnan(v)) return 0;
  // Casting an out-of-range double to an integer is undefined, so both ends are tested first: 3e9
  // gives INT_MAX, and -2.9 passes through to -2.
  if (v >= 2147483647.0) return INT_MAX;
  if (v <= -2147483648.0) return INT_MIN;
  return static_cast<LONG>(v);
}

// Decimal integer the C way, saturating instead of overflowing.
LONG ParseLong(const char* text) {
  // Text that starts with no number reads as 0. The range tests matter where long is wider than 32
  // bits.
  long v = std::strtol(text, nullptr, 10);
  if (v > INT_MAX) return INT_MAX;
  if (v < INT_MIN) return INT_MIN;
  return static_cast<LONG>(v);
}

}  // namespace

void BDACondition::Init() {
  item1First = INT_MIN;
  item1Second = INT_MAX;
  bounds[0][0] = FLT_MIN;
  bounds[0][1] = FLT_MAX;
  for (int k = 3; k <= 22; ++k) {
    bounds[k - 2][0] = -1001.0f;
    bounds[k - 2][1] = FLT_MAX;
  }
  for (int k = 23; k <= 26; ++k) bounds[k - 2][0] = bounds[k - 2][1] = 0.0f;
  std::memset(enable, 0, sizeof enable);
}

void BDACondition::ParseItem(BYTE item, const char* first, const char* second) {
  bool hasFirst = first != nullptr && first[0] != '\0';
  bool hasSecond = second != nullptr && second[0] != '\0';
  // With both texts empty nothing changes, so an item enabled earlier stays enabled.
  if (!hasFirst && !hasSecond) return;
  enable[item] = 1;
  if (item == 1) {
    if (hasFirst) item1First = ParseLong(first);
    if (hasSecond) item1Second = ParseLong(second);
  } else if (IsFloatItem(item)) {
    // For item 3, "5" and an empty second text set bounds[1][0] to 5 and leave bounds[1][1] alone.
    if (hasFirst) bounds[item - 2][0] = ToFloat(std::strtod(first, nullptr));
    if (hasSecond) bounds[item - 2][1] = ToFloat(std::strtod(second, nullptr));
  }
}

void BDACondition::SetItem(BYTE item, double first, double second) {
  enable[item] = 1;
  if (item == 1) {
    item1First = ToLong(first);
    item1Second = ToLong(second);
  } else if (IsFloatItem(item)) {
    bounds[item - 2][0] = ToFloat(first);
    bounds[item - 2][1] = ToFloat(second);
  }
}

DWORD BDACondition::GetBounds(BYTE item, double* first, double* second) const {
  if (enable[item] == 0) return 0;
  if (item == 1) {
    *first = item1First;
    *second = item1Second;
  } else if (IsFloatItem(item)) {
    *first = bounds[item - 2][0];
    *second = bounds[item - 2][1];
  }
  return 1;
}

void BDACondition::FormatBounds(BYTE item, char* first, char* second, std::size_t size) const {
  if (enable[item] == 0) {
    first[0] = second[0] = '\0';
    return;
  }
  if (item == 1) {
    std::snprintf(first, size, "%d", item1First);
    std::snprintf(second, size, "%d", item1Second);
    return;
  }
  if (!IsFloatItem(item)) return;
  const char* format = item == 2 ? "%7.3f" : item <= 22 ? "%7.1f" : "%1.0f";
  std::snprintf(first, size, format, static_cast<double>(bounds[item - 2][0]));
  std::snprintf(second, size, format, static_cast<double>(bounds[item - 2][1]));
}

DWORD BDACondition::DiffersFrom(BDACondition other) const {
  if (item1First != other.item1First || item1Second != other.item1Second) return 1;
  for (int k = 0; k < 25; ++k) {
    for (int b = 0; b < 2; ++b) {
      // A condition holding a NaN bound differs even from its own copy.
      if (!(bounds[k][b] == other.bounds[k][b])) return 1;
    }
  }
  return std::memcmp(enable, other.enable, sizeof enable) != 0 ? 1 : 0;
}
