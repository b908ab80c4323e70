/*
 * Compares FormatColumnValue with snprintf over chosen values, widths and precisions, and over a
 * run of scaled volumes. Both helpers return an empty string when a value doesn't fit, so refusals
 * are compared in the same way as texts.
 */
#include "realtime/engine/fixed_columns.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>

namespace {

// What the C library writes for the same column, or "" when it takes more than the width.
std::string LibraryColumn(double value, int width, int decimals) {
  // Room for the longest double: 309 digits, a sign, a point and three decimals. Negative decimals
  // mean a whole number cut toward zero, so -3.7 gives -3 and -0.4 gives 0.
  char text[400];
  const int n = decimals < 0 ? std::snprintf(text, sizeof text, "%*lld", width, static_cast<long long>(value))
                             : std::snprintf(text, sizeof text, "%*.*f", width, decimals, value);
  return n > width ? std::string() : std::string(text, static_cast<std::size_t>(n));
}

// The field is blanked beforehand, so this doesn't show who writes the leading blanks. The #
// behind it reveals a write one place too far.
std::string OurColumn(double value, int width, int decimals) {
  char text[64];
  std::memset(text, '#', sizeof text);
  std::memset(text, ' ', static_cast<std::size_t>(width));
  if (!FormatColumnValue(value, width, decimals, text)) return std::string();
  EXPECT_EQ(text[width], '#') << "wrote past its columns";
  return std::string(text, static_cast<std::size_t>(width));
}

TEST(FixedColumnsTest, WritesTheLibrarysBytesForEveryWidthAndPrecision) {
  // Holds exact ties, which go to the even digit: 2.5 gives 2, 3.5 gives 4 and 0.0625 gives 0.062.
  // 9999999.5 rounds up to eight digits and no longer fits 7 columns.
  const double values[] = {
      0.0, -0.0, 1, -1, 7, 12.345, -12.345, 999999.9995, 999999.9994999, 1234.567, 0.0005, 0.0015, 0.0025,
      -0.0005, 0.00049999999, 0.0625, 0.1875, 2.5, 3.5, -2.5, 0.5, 1.5, 12345.0625, 4503599627370495.0,
      4503599627370497.0, 1e15, 9999999.5, 99999.99951, 123.4565, 2500000, 0.001, 1e-300, 5e-324,
      static_cast<float>(12345 * 0.001), static_cast<float>(2500000000.0 * 0.001) * 0.001,
      std::nextafter(0.0005, 0.0), std::nextafter(0.0005, 1.0), std::nextafter(2.5, 0.0), std::nextafter(2.5, 3.0),
      -9999999, 10000000, 1e19, -3.7, -0.4};
  for (double v : values) {
    // A whole number past a long long has no library text to compare with.
    for (int decimals = std::fabs(v) < 9e18 ? -1 : 0; decimals <= 3; ++decimals) {
      for (int width : {4, 6, 7, 10, 20}) {
        EXPECT_EQ(OurColumn(v, width, decimals), LibraryColumn(v, width, decimals))
            << "value " << v << " width " << width << " decimals " << decimals;
      }
    }
  }
}

TEST(FixedColumnsTest, WritesTheLibrarysBytesForScaledVolumes) {
  // The volumes of a download are thousands of shares kept as floats: every rounding they take.
  for (long long shares = 0; shares < 3000000; shares += 997) {
    // 997 shares no factor with 1000, so the steps run through all endings of three digits.
    const double volume = static_cast<float>(static_cast<double>(shares) * 0.001);
    ASSERT_EQ(OurColumn(volume, 10, 3), LibraryColumn(volume, 10, 3)) << shares;
  }
}

// Refusal must leave the buffer as it was, in both the decimal and the whole-number form.
TEST(FixedColumnsTest, RefusesWhatIsNoNumber) {
  char text[16] = "untouched";
  for (double v : {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                   std::numeric_limits<double>::quiet_NaN()}) {
    EXPECT_FALSE(FormatColumnValue(v, 10, 3, text));
    EXPECT_FALSE(FormatColumnValue(v, 10, -1, text));
  }
  EXPECT_STREQ(text, "untouched");
}

}  // namespace
