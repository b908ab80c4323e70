#include "realtime/engine/fixed_columns.h"

#include <bit>
#include <charconv>
#include <cmath>

namespace {

constexpr unsigned long long kPowers[] = {1, 10, 100, 1000};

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
  const unsigned long long product = significand * kPowers[decimals];  // below 2^63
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

// The digits of n with a point before its last `decimals` digits, written backwards from end.
char* DigitsBackwards(unsigned long long n, int decimals, char* end) {
  char* at = end;
  for (int i = 0; i < decimals; ++i) {
    *--at = static_cast<char>('0' + n % 10);
    n /= 10;
  }
  if (decimals > 0) *--at = '.';
  do {
    *--at = static_cast<char>('0' + n % 10);
    n /= 10;
  } while (n != 0);
  return at;
}

// A column is a few bytes: plain loops, not library calls.
bool Place(const char* text, int length, int width, char* out) {
  if (length > width) return false;
  const int blanks = width - length;
  for (int i = 0; i < blanks; ++i) out[i] = ' ';
  for (int i = 0; i < length; ++i) out[blanks + i] = text[i];
  return true;
}

}  // namespace

bool FormatColumnValue(double value, int width, int decimals, char* out) {
  if (!std::isfinite(value) || decimals < -1 || decimals > 3) return false;
  char buffer[64];
  char* const end = buffer + sizeof buffer;
  const bool negative = std::signbit(value);
  const double magnitude = std::fabs(value);
  char* at = nullptr;
  unsigned long long n = 0;
  if (decimals < 0) {
    if (!(magnitude < 9.2e18)) return false;  // beyond a long long
    at = DigitsBackwards(static_cast<unsigned long long>(magnitude), 0, end);
    // A whole number has no sign when it is zero.
    if (negative && !(at == end - 1 && *at == '0')) *--at = '-';
  } else if (ScaledWhole(magnitude, decimals, n)) {
    at = DigitsBackwards(n, decimals, end);
    if (negative) *--at = '-';
  } else {
    // Too large to round by hand: the library's exact conversion.
    const std::to_chars_result r = std::to_chars(buffer, end, value, std::chars_format::fixed, decimals);
    if (r.ec != std::errc()) return false;
    return Place(buffer, static_cast<int>(r.ptr - buffer), width, out);
  }
  return Place(at, static_cast<int>(end - at), width, out);
}
