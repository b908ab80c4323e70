/*
 * Runs number formatters over tables of values and compares the whole text, so rounding, signs,
 * padding and blanked zeros are pinned to the character. Each case formats into its own buffer of
 * kFormattedNumberSize. The index format varies in length, while the two volume formats fill fixed
 * columns of ten and nine characters.
 */
#include "issuedata/engine/number_format.h"

#include <gtest/gtest.h>

#include <string>

TEST(FormatIndexValue, FollowsTheMagnitude) {
  struct Case {
    float value;
    SHORT decimals;
    LONG withSign;
    const char* text;
  };
  // A positive value ignores the decimals argument: 123.456 with 0 still gives two decimals.
  // Exactly halfway, -3.25 at one decimal goes to the even digit, -3.2.
  const Case cases[] = {
      {12345.6f, 2, 1, "+12346"},  // no decimals, and no zeros removed, from 10000 up
      {10000.0f, 2, 0, "10000"},
      {9876.54f, 2, 0, "9876.5"},
      {1000.0f, 2, 1, "+1000"},    // "1000.0" loses its zero and its point
      {123.456f, 0, 0, "123.46"},
      {100.5f, 0, 1, "+100.5"},
      {12.5f, 2, 0, "12.5"},
      {-1500.0f, 2, 0, "-1500"},   // every negative value takes the given decimals
      {-3.25f, 1, 1, "-3.2"},
      {0.0f, 2, 1, "0"},           // no sign for 0
      {7.0f, 0, 0, "7"},
  };
  for (const Case& c : cases) {
    char out[kFormattedNumberSize];
    // EXPECT_EQ compares addresses here: the function must return the caller's own buffer.
    EXPECT_EQ(FormatIndexValue(c.value, out, c.decimals, c.withSign), out);
    EXPECT_STREQ(out, c.text) << c.value << " " << c.decimals << " " << c.withSign;
  }
}

TEST(FormatVolume10, UsesTheFewestDecimalsThatLoseNothing) {
  struct Case {
    float value;
    const char* text;
  };
  // Three decimals are the limit, so 0.9996 rounds to 1 and -0.0001 to 0 without a minus sign.
  const Case cases[] = {
      {120.5f, "     120.5"}, {3.0f, "         3"},     {12.25f, "     12.25"}, {0.125f, "     0.125"},
      {-4.0f, "        -4"}, {1234567.0f, "   1234567"}, {0.9996f, "         1"}, {-0.0001f, "         0"},
  };
  for (const Case& c : cases) {
    char out[kFormattedNumberSize];
    FormatVolume10(out, c.value);
    EXPECT_STREQ(out, c.text) << c.value;
  }
}

TEST(FormatVolume9, BlanksTrailingDecimalZerosOnlyAndGoesWholeFromOneHundredThousand) {
  struct Case {
    float value;
    const char* text;
  };
  // 12.5 becomes "   12.500" and then loses its two zeros to blanks, which keeps decimal points
  // aligned. A float cannot hold 123456789; the nearest one is 123456792.
  const Case cases[] = {
      {700.0f, "  700    "},     {0.0f, "    0    "},     {12.5f, "   12.5  "},    {0.125f, "    0.125"},
      {1234.5f, " 1234.5  "},    {2000.0f, " 2000    "},  {12345.6f, "12345.6  "},  {50000.0f, "50000    "},
      {123456.0f, "123456   "},  {1234567.0f, "1234567  "}, {12345678.0f, "12345678 "}, {123456789.0f, "123456792"},
      {-3.5f, "   -3.5  "},
  };
  for (const Case& c : cases) {
    char out[kFormattedNumberSize];
    FormatVolume9(out, c.value);
    EXPECT_STREQ(out, c.text) << c.value;
  }
}
