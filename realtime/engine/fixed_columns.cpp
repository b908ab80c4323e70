#include "realtime/engine/fixed_columns.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>

namespace {

// 10^0 to 10^19: a number has more than d digits when it is at least kTens[d].
constexpr unsigned long long kTens[] = {
    1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000, 1000000000, 10000000000, 100000000000,
    1000000000000, 10000000000000, 100000000000000, 1000000000000000, 10000000000000000, 100000000000000000,
    1000000000000000000, 10000000000000000000ULL};

// The magnitude times 10^decimals rounded to the nearest whole number, halves to the even one, as
// the exact binary value rounds: the value's significand times the power is a whole number that
// fits 64 bits, shifted by the value's exponent. False when the result would not fit 53 bits.
bool ScaledWhole(double magnitude, int decimals, unsigned long long& out) {
  const auto bits = std::bit_cast<unsigned long long>(magnitude);
  const int biased = static_cast<int>(bits >> 52);
  unsigned long long significand = bits & ((1ULL << 52) - 1);
  if (biased != 0) significand |= 1ULL << 52;
  // magnitude = significand * 2^shift
  const int shift = (biased != 0 ? biased : 1) - 1075;
  const unsigned long long product = significand * kTens[decimals];  // below 2^63
  if (shift >= 0) return false;  // a whole number of 2^52 and more
  const int k = -shift;
  if (k >= 64) {
    out = 0;  // below a half: product < 2^63 <= 2^(k-1)
    return true;
  }
  unsigned long long n = product >> k;
  const unsigned long long rest = product & ((1ULL << k) - 1);
  const unsigned long long half = 1ULL << (k - 1);
  if (rest > half || (rest == half && (n & 1) != 0)) ++n;
  if (n >= (1ULL << 53)) return false;
  out = n;
  return true;
}

// Splits n into its whole part and its last `decimals` digits, dividing by a power of ten known
// when compiling (a multiplication) rather than by one looked up (a division).
template <int First, int... Rest>
void SplitFraction(int decimals, unsigned long long& n, unsigned& fraction) {
  if (decimals == First) {
    fraction = static_cast<unsigned>(n % kTens[First]);
    n /= kTens[First];
  } else if constexpr (sizeof...(Rest) > 0) {
    SplitFraction<Rest...>(decimals, n, fraction);
  }
}

// Writes the digits of n with a point before its last `decimals` digits, and a '-' before them
// when negative, over the blanks of out's width columns, right-aligned: straight into out, once a
// comparison with a power of ten has told that they fit. False (out untouched) when they take
// more than width.
bool PlaceDigits(unsigned long long n, int decimals, bool negative, int width, char* out) {
  // The columns left for the digits, of which the whole part takes one at least.
  const int room = width - (decimals > 0 ? 1 : 0) - (negative ? 1 : 0);
  if (room < decimals + 1 || (room < 20 && n >= kTens[room])) return false;
  char* at = out + width;
  if (decimals > 0) {
    // The fraction's digits with their leading zeros are those of 10^decimals + fraction, whose
    // first digit, a 1, the point replaces.
    unsigned fraction = 0;
    SplitFraction<1, 2, 3>(decimals, n, fraction);
    at = DigitsBackwards(static_cast<unsigned>(kTens[decimals]) + fraction, at);
    *at = '.';
  }
  at = n <= 0xFFFFFFFFu ? DigitsBackwards(static_cast<unsigned>(n), at) : DigitsBackwards(n, at);
  if (negative) *--at = '-';
  return true;
}

}  // namespace

bool FormatColumnValue(double value, int width, int decimals, char* out) {
  if (!std::isfinite(value) || decimals < -1 || decimals > 3) return false;
  const double magnitude = std::fabs(value);
  if (decimals < 0) {
    if (!(magnitude < 9.2e18)) return false;  // beyond a long long
    // A whole number has no sign when it is zero.
    const auto whole = static_cast<unsigned long long>(magnitude);
    return PlaceDigits(whole, 0, std::signbit(value) && whole != 0, width, out);
  }
  if (unsigned long long n = 0; ScaledWhole(magnitude, decimals, n)) {
    return PlaceDigits(n, decimals, std::signbit(value), width, out);
  }
  // Too large to round by hand: the library's exact conversion.
  char buffer[400];
  const std::to_chars_result r = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
  const int length = static_cast<int>(r.ptr - buffer);
  if (r.ec != std::errc() || length > width) return false;
  std::memcpy(out + width - length, buffer, static_cast<std::size_t>(length));
  return true;
}
