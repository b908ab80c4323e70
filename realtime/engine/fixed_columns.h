// Numbers right-aligned in a fixed number of columns, written as the C library's "%*d" and
// "%*.*f" write them, without a format string to interpret for every field: over a line's blank
// columns, laid down before.
#pragma once

#include <cstring>

namespace fixed_columns {
inline constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";
}  // namespace fixed_columns

// Writes the digits of n backwards from `end`, two at a time (over a column's blanks, say): where
// the first digit went.
template <class Whole>
char* DigitsBackwards(Whole n, char* end) {
  using fixed_columns::kDigitPairs;
  while (n >= 100) {
    const unsigned pair = static_cast<unsigned>(n % 100);
    n /= 100;
    end -= 2;
    std::memcpy(end, kDigitPairs + 2 * pair, 2);
  }
  if (n >= 10) {
    end -= 2;
    std::memcpy(end, kDigitPairs + 2 * n, 2);
  } else {
    *--end = static_cast<char>('0' + n);
  }
  return end;
}

// Writes value over the blanks of width columns, right-aligned, as "%*.*f" with decimals 0-3 would
// write it; decimals -1 writes the value cut to a whole number, as "%*lld" would. The columns
// before its text are left as they are. False when the value is not finite or its text is longer
// than width (out untouched).
bool FormatColumnValue(double value, int width, int decimals, char* out);
