// Rights-off adjustment: an older bar's prices and volume brought to a newer bar's basis by the
// running factor, the product of the rights-off factors of the bars after it, taken walking from
// the newest bar back.
#pragma once

#include <cmath>
#include <cstdint>

// price × factor truncated toward zero; a non-number gives 0 and results beyond the 32-bit range
// are held at its ends, so a damaged factor can never make the conversion undefined.
std::int32_t AdjustPrice(std::int32_t price, float factor);

// One bar on the basis of the running factor: prices AdjustPrice(price, running), the volume
// divided by it. A running factor of 1 leaves every price and volume as it is (most issues have no
// rights-off at all); only a volume that is not a number still comes out of the division quieted.
inline void AdjustBarForRights(std::int32_t& open, std::int32_t& high, std::int32_t& low, std::int32_t& close,
                               float& volume, float running) {
  if (running != 1.0f) {
    open = AdjustPrice(open, running);
    high = AdjustPrice(high, running);
    low = AdjustPrice(low, running);
    close = AdjustPrice(close, running);
    volume = volume / running;
  } else if (std::isnan(volume)) {
    volume = volume / running;
  }
}

// The running factor of the bars before a bar whose own rights-off factor is barFactor. A factor
// that is not a positive number would zero the prices and divide by zero: it counts as none.
inline float RunningFactorBefore(float running, float barFactor) {
  return barFactor > 0.0f && std::isfinite(barFactor) ? running * barFactor : running;
}
