/*
 * Scales a price in double precision, so that out-of-range products can be clamped before the
 * cast; 1001 by 0.5 gives 500.
 */
#include "libs/pricebase/rights_off.h"

#include <limits>

std::int32_t AdjustPrice(std::int32_t price, float factor) {
  const double value = std::trunc(static_cast<double>(price) * static_cast<double>(factor));
  if (std::isnan(value)) return 0;
  if (value >= 2147483647.0) return std::numeric_limits<std::int32_t>::max();
  if (value <= -2147483648.0) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(value);
}
