// Yen amounts as the journal's i32 fields hold them. A damaged or crafted file can carry any double
// (1e214, NaN) and counts at the i32 ends; these keep the arithmetic on them defined.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/win/types.h"

// A computed yen amount truncated toward zero; NaN counts as 0, beyond the i32 range it is held at
// the range's ends.
inline LONG TruncYen(double v) {
  if (std::isnan(v)) return 0;
  const double t = std::trunc(v);
  if (t >= static_cast<double>(std::numeric_limits<LONG>::max())) return std::numeric_limits<LONG>::max();
  if (t <= static_cast<double>(std::numeric_limits<LONG>::min())) return std::numeric_limits<LONG>::min();
  return static_cast<LONG>(t);
}

// A sum of i32 amounts, computed wide and held at the i32 ends.
inline LONG HoldYen(std::int64_t sum) {
  if (sum > std::numeric_limits<LONG>::max()) return std::numeric_limits<LONG>::max();
  if (sum < std::numeric_limits<LONG>::min()) return std::numeric_limits<LONG>::min();
  return static_cast<LONG>(sum);
}
template <typename... Amounts>
LONG SumYen(Amounts... amounts) {
  return HoldYen((std::int64_t{0} + ... + static_cast<std::int64_t>(amounts)));
}
