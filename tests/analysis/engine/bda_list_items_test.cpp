/*
 * Checks a table that stores displayed items twice, as item numbers by column in order and as
 * flags by item number in shown; Place must keep both in step.
 */
#include "analysis/engine/bda_list_items.h"

#include <gtest/gtest.h>

namespace {

TEST(BDAListItems, DefaultShowsEighteenItemsInOrder) {
  BDAListItems t;
  t.SetDefault();
  const BYTE expected[] = {1, 2, 3, 4, 9, 10, 11, 12, 14, 15, 16, 18, 21, 22, 23, 24, 25, 26};
  for (int j = 0; j < 18; ++j) {
    EXPECT_EQ(t.order[j], expected[j]) << j;
    EXPECT_EQ(t.shown[expected[j]], 1) << j;
  }
  EXPECT_EQ(t.order[18], 0);
  EXPECT_EQ(t.shown[5], 0);
  EXPECT_EQ(t.ColumnOf(9), 4);
  EXPECT_EQ(t.ColumnOf(5), -1);
}

TEST(BDAListItems, PlaceRefusesColumnsFromTwentySixAndComparisonSkipsShownZero) {
  BDAListItems a;
  a.Clear();
  // Column 25 is the last one accepted; a refused item is not marked shown either.
  a.Place(7, 26);
  EXPECT_EQ(a.shown[7], 0);
  a.Place(7, 25);
  EXPECT_EQ(a.order[25], 7);
  BDAListItems b = a;
  b.shown[0] = 1;
  EXPECT_TRUE(a == b);
  b.order[200] = 3;
  EXPECT_FALSE(a == b);
  b = a;
  b.shown[255] = 1;
  EXPECT_FALSE(a == b);
}

}  // namespace
