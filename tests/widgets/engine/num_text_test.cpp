/*
 * Checks number formatting into a caller's buffer and the filtering of typed number text, both
 * through the shared g_NumText. The table-driven tests cover grouping, padding, rounding and sign;
 * the plain variants differ in leaving the commas out. A further test pins the padding limit, and
 * the last one shows how the kinds bits combine.
 */
#include "widgets/engine/num_text.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

struct LongCase {
  long value;
  int width;
  bool commas;
  const char* text;
};

TEST(NumText, FormatsIntegers) {
  const LongCase cases[] = {
      {1234567, 12, true, "   1,234,567"}, {1234567, 0, true, "1,234,567"}, {-5, 3, true, " -5"},
      {-1234, 0, true, "-1,234"},          {999, 0, true, "999"},           {1000, 0, true, "1,000"},
      {0, 0, true, "0"},                   {1234567, 0, false, "1234567"},  {12, 2, true, "12"},
      {123456, 3, true, "123,456"},  // longer than the field: kept whole
  };
  for (const LongCase& c : cases) {
    char out[64];
    const char* text = c.commas ? g_NumText.FormatLong(c.value, out, c.width)
                                : g_NumText.FormatLongPlain(c.value, out, c.width);
    EXPECT_STREQ(text, c.text) << c.value << " width " << c.width;
    // The formatter hands back the caller's own buffer, so the result lives no longer than that
    // array.
    EXPECT_EQ(text, out);
  }
}

struct DoubleCase {
  double value;
  int width;
  int decimals;
  bool commas;
  const char* text;
};

TEST(NumText, FormatsFixedPoint) {
  // Fixed decimals round rather than cut: 1234.567 with 2 gives 1,234.57, and 0.001 gives 0.00.
  const DoubleCase cases[] = {
      {1234.567, 10, 2, true, "  1,234.57"}, {0.05, 0, 2, true, "0.05"},  {0.5, 0, 2, true, "0.50"},
      {1234.6, 0, 0, true, "1,235"},         {-0.25, 0, 2, true, "-0.25"}, {-1234567.0, 0, 0, true, "-1,234,567"},
      {0.0, 0, 2, true, "0.00"},             {0.001, 0, 2, true, "0.00"}, {12345.678, 0, 1, false, "12345.7"},
      {-12.5, 0, 2, false, "-12.50"},
  };
  for (const DoubleCase& c : cases) {
    char out[64];
    const char* text = c.commas ? g_NumText.FormatDouble(c.value, out, c.width, c.decimals)
                                : g_NumText.FormatDoublePlain(c.value, out, c.width, c.decimals);
    EXPECT_STREQ(text, c.text) << c.value;
  }
}

TEST(NumText, WidthAboveSixtyPadsToSixty) {
  char out[64];
  g_NumText.FormatLong(7, out, 200);
  // The limit keeps a width of 200 inside out: 60 characters and the terminator take 61 of its 64
  // bytes.
  EXPECT_EQ(std::string(out), std::string(59, ' ') + "7");
}

TEST(NumText, FilterKeepsChosenKinds) {
  struct Case {
    const char* in;
    int kinds;
    const char* out;
  };
  // Bit 1 keeps digits, 2 a leading sign, 4 the first point and 8 commas; 9 is thus digits with
  // commas.
  const Case cases[] = {
      {"-1,234.5.6円", 1, "123456"},   {"-1,234.5.6円", 15, "-1,234.56"}, {"+-12-3", 3, "+123"},
      {"1,2,3", 9, "1,2,3"},          {"abc", 15, ""},
  };
  for (const Case& c : cases) {
    char text[64];
    std::snprintf(text, sizeof text, "%s", c.in);
    EXPECT_STREQ(g_NumText.FilterNumber(text, c.kinds), c.out) << c.in << " kinds " << c.kinds;
  }
}

}  // namespace
