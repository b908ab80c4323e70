/*
 * Exercises the pair of limits an analysis condition holds for an item, and the enable flag that
 * goes with it. Text or numbers go in through ParseItem and SetItem, which set the flag and store
 * the limits; GetBounds and FormatBounds read them back and depend on that flag. Item 1 keeps two
 * ints, while items 2 to 26 keep floats in row item - 2 of bounds.
 */
#include "analysis/engine/bda_condition.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstring>

namespace {

BDACondition Fresh() {
  BDACondition c;
  c.Init();
  return c;
}

TEST(BDACondition, DefaultsReachNoValue) {
  BDACondition c = Fresh();
  EXPECT_EQ(c.item1First, INT_MIN);
  EXPECT_EQ(c.item1Second, INT_MAX);
  // FLT_MIN is the smallest positive normal float, not the most negative one, so item 2 starts
  // just above zero while items 3 to 22 start at -1001.
  EXPECT_EQ(c.bounds[0][0], FLT_MIN);
  EXPECT_EQ(c.bounds[0][1], FLT_MAX);
  for (int k = 3; k <= 22; ++k) {
    EXPECT_EQ(c.bounds[k - 2][0], -1001.0f) << k;
    EXPECT_EQ(c.bounds[k - 2][1], FLT_MAX) << k;
  }
  for (int k = 23; k <= 26; ++k) EXPECT_EQ(c.bounds[k - 2][0], 0.0f) << k;
  for (BYTE e : c.enable) EXPECT_EQ(e, 0);
}

TEST(BDACondition, ParseItemEnablesOnlyForNonEmptyTextAndKeepsEmptyBounds) {
  BDACondition c = Fresh();
  c.ParseItem(3, "", "");
  EXPECT_EQ(c.enable[3], 0);
  // One non-empty text is enough to enable the item. The empty side keeps the limit it had, here
  // the -1001 from Init.
  c.ParseItem(3, "", "5");
  EXPECT_EQ(c.enable[3], 1);
  EXPECT_EQ(c.bounds[1][0], -1001.0f);
  EXPECT_EQ(c.bounds[1][1], 5.0f);

  // The first limit may be larger than the second: the pair is stored as given, without swapping.
  c.ParseItem(1, "1200", "800");
  EXPECT_EQ(c.item1First, 1200);
  EXPECT_EQ(c.item1Second, 800);
  // Read the C way: blanks skipped, digits up to the first that does not fit, 0 for none.
  c.ParseItem(5, "  12.5x", "abc");
  EXPECT_EQ(c.bounds[3][0], 12.5f);
  EXPECT_EQ(c.bounds[3][1], 0.0f);
  // Numbers beyond the range of int are held at its ends instead of wrapping.
  c.ParseItem(1, "99999999999", "-99999999999");
  EXPECT_EQ(c.item1First, INT_MAX);
  EXPECT_EQ(c.item1Second, INT_MIN);
  // A number outside 1..26 is enabled but has no bounds to change.
  BDACondition before = c;
  c.ParseItem(200, "1", "2");
  EXPECT_EQ(c.enable[200], 1);
  EXPECT_EQ(std::memcmp(&before, &c, offsetof(BDACondition, enable)), 0);
}

TEST(BDACondition, SetItemTruncatesTheCloseAndKeepsFloats) {
  BDACondition c = Fresh();
  // Conversion to int drops the fraction towards zero, so -0.5 gives 0 and not -1.
  c.SetItem(1, 99.9, -0.5);
  EXPECT_EQ(c.item1First, 99);
  EXPECT_EQ(c.item1Second, 0);
  // 1e12 is held at INT_MAX, and NaN, which has no integer value, is stored as 0.
  c.SetItem(1, 1e12, NAN);
  EXPECT_EQ(c.item1First, INT_MAX);
  EXPECT_EQ(c.item1Second, 0);
  c.SetItem(14, 20.25, 1e300);
  EXPECT_EQ(c.bounds[12][0], 20.25f);
  EXPECT_EQ(c.bounds[12][1], FLT_MAX);
  EXPECT_EQ(c.enable[14], 1);
}

TEST(BDACondition, GetBoundsOfADisabledItemLeavesTheOutputs) {
  BDACondition c = Fresh();
  double first = 7.0;
  double second = 8.0;
  // The 7 and 8 set above show that a disabled item returns 0 and writes to neither output.
  EXPECT_EQ(c.GetBounds(4, &first, &second), 0u);
  EXPECT_EQ(first, 7.0);
  EXPECT_EQ(second, 8.0);
  c.SetItem(25, 2.0, 1.0);
  EXPECT_EQ(c.GetBounds(25, &first, &second), 1u);
  EXPECT_EQ(first, 2.0);
  EXPECT_EQ(second, 1.0);
  c.SetItem(1, 1200, 800);
  EXPECT_EQ(c.GetBounds(1, &first, &second), 1u);
  EXPECT_EQ(first, 1200.0);
  EXPECT_EQ(second, 800.0);
}

TEST(BDACondition, FormatBoundsByItem) {
  struct Case {
    BYTE item;
    double first, second;
    const char* firstText;
    const char* secondText;
  };
  const Case cases[] = {
      {1, 1200, -5, "1200", "-5"},
      {2, 1.5, 20, "  1.500", " 20.000"},
      {3, -20, 20.04, "  -20.0", "   20.0"},
      {25, 2.0, 1.0, "2", "1"},
  };
  for (const Case& t : cases) {
    BDACondition c = Fresh();
    char first[BDACondition::kBoundTextSize] = "x";
    char second[BDACondition::kBoundTextSize] = "x";
    // A disabled item clears the text, so the "x" put there beforehand must be gone.
    c.FormatBounds(t.item, first, second, sizeof first);
    EXPECT_STREQ(first, "") << int(t.item);
    c.SetItem(t.item, t.first, t.second);
    c.FormatBounds(t.item, first, second, sizeof first);
    EXPECT_STREQ(first, t.firstText) << int(t.item);
    EXPECT_STREQ(second, t.secondText) << int(t.item);
  }
  // The largest float fits the documented room.
  BDACondition c = Fresh();
  // Setting the flag directly leaves the limits of Init in place, so the second one is FLT_MAX. It
  // prints as 39 digits, a point and one decimal, 41 characters before the NUL.
  c.enable[3] = 1;
  char first[BDACondition::kBoundTextSize];
  char second[BDACondition::kBoundTextSize];
  c.FormatBounds(3, first, second, sizeof first);
  EXPECT_EQ(std::strlen(second), 41u);
}

TEST(BDACondition, DiffersFrom) {
  BDACondition a = Fresh();
  EXPECT_EQ(a.DiffersFrom(a), 0u);
  BDACondition b = a;
  // Flags beyond item 26 count as a difference too, although no limits belong to them.
  b.enable[200] = 1;
  EXPECT_EQ(a.DiffersFrom(b), 1u);
  b = a;
  b.item1Second = 5;
  EXPECT_EQ(a.DiffersFrom(b), 1u);
  b = a;
  b.bounds[24][1] = 1.0f;
  EXPECT_EQ(a.DiffersFrom(b), 1u);
  // A NaN bound never equals, not even itself.
  a.bounds[5][0] = NAN;
  EXPECT_EQ(a.DiffersFrom(a), 1u);
}

}  // namespace
