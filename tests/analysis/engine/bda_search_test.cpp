/*
 * Checks how the analysis data filters, marks and ranks the global display list, using a few
 * issues with hand-set values. Each test builds a Loaded, fills entries by issue slot, then hands
 * a condition with the table of shown items to Search or EvalRange, or an item and an order to
 * SortRows. Results are read back as the rows' issue indexes, hit states or sort keys. Search
 * shortens the list in place and SortRows reorders it, so later steps in a test see the changed
 * list.
 */
#include "analysis/engine/bda_data.h"

#include "issue_fixture.h"
#include "platform/win/test_hooks.h"
#include "platform/win/user.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// Entries with given closes and values of items 3 and 23; every other item invalid.
struct Loaded {
  // Declared before data, so the issue table is filled before Init takes its issue count and is
  // cleared only after data is destroyed.
  IssueFixture issues;
  CBDAData data{0, 0};
  Loaded(std::initializer_list<FixtureIssue> list) : issues(list) {
    data.Init(theIssueTable.CodedIssueCount, -1);
    // Search answers -1 while this is 0, so the fixture sets it by hand instead of loading prices.
    data.loaded = 1;
  }
  // The index is an issue slot, not a display row; the two differ once the list has been sorted or
  // filtered.
  BDAEntry& Entry(int i) { return *g_BDAEntries[i]; }
  void Set(int i, LONG close, float item3, bool item3Valid, float cross23) {
    BDAEntry& e = Entry(i);
    e.close = close;
    e.valid[1] = e.valid[23] = 1;
    e.Value(3) = item3;
    e.valid[3] = item3Valid ? 1 : 0;
    e.Value(23) = cross23;
  }
};

BDAListItems AllShown() {
  BDAListItems t;
  t.Clear();
  for (int k = 1; k <= 26; ++k) t.Place(static_cast<BYTE>(k), k - 1);
  return t;
}

// Init leaves no item enabled, so a condition tests nothing until SetItem is called.
BDACondition Condition() {
  BDACondition c;
  c.Init();
  return c;
}

// Each call has a single reason for -1: no enabled item, then no data, then an empty list. A
// refused search leaves the row count alone.
TEST(BDASearch, RefusesWithoutDataListOrEnabledItem) {
  Loaded d({{1301, 0, "A"}, {1332, 0, "B"}});
  BDAListItems table = AllShown();
  BDACondition c = Condition();
  EXPECT_EQ(d.data.Search(&c, &table, 1), -1);
  EXPECT_EQ(theIssueTable.CurrentGroupCount, 2);
  c.SetItem(1, 500, 500);
  d.data.loaded = 0;
  EXPECT_EQ(d.data.Search(&c, &table, 1), -1);
  d.data.loaded = 1;
  theIssueTable.CurrentGroupCount = 0;
  EXPECT_EQ(d.data.Search(&c, &table, 1), -1);
}

// Item 1 is compared with the close and both bounds are inclusive: of 499, 500, 501 and 500, the
// range 500 to 500 keeps slots 1 and 3.
TEST(BDASearch, KeepsRowsInsideTheBoundsAndMovesNoMarks) {
  Loaded d({{1301, 0, "A"}, {1332, 0, "B"}, {1333, 1, "C"}, {1334, 1, "D"}, {1335, 2, "E"}});
  d.Set(0, 499, 0, true, 0);
  d.Set(1, 500, 0, true, 0);
  d.Set(2, 501, 0, true, 0);
  d.Set(3, 500, 0, true, 0);
  d.Set(4, -1, 0, false, 0);  // no data
  for (int r = 0; r < 5; ++r) CurrentGroupList[r]->marked = r == 0 ? 1 : 0;
  BDAListItems table = AllShown();
  BDACondition c = Condition();
  c.SetItem(1, 500, 500);
  EXPECT_EQ(d.data.Search(&c, &table, 1), 2);
  EXPECT_EQ(IssueFixture::Rows(), (std::vector<int>{1, 3}));
  EXPECT_EQ(CurrentGroupList[0]->marked, 1);  // the mark stays with position 0
}

// For Search the first bound is the upper one: 5 and 0 keep the values 0 and 5. The crosses use
// the same comparison, so +1 lies within 2 to 1 and -1 within -1 to -2. Issue 3 passes the upward
// cross although its item 3 is invalid, since only the enabled item counts.
TEST(BDASearch, BoundsAndCrossCodes) {
  struct Case {
    const char* what;
    BYTE item;
    double first, second;
    std::vector<int> kept;
  };
  // Item 3 values by issue: -5, 0, 5 (valid), 9 (invalid); item 23 crosses: +1, -1, 0, +1.
  const Case cases[] = {
      {"inclusive float range", 3, 5.0, 0.0, {1, 2}},
      {"second above first keeps none", 3, -1001.0, 5.0, {}},
      {"upward cross", 23, 2.0, 1.0, {0, 3}},
      {"downward cross", 23, -1.0, -2.0, {1}},
  };
  for (const Case& t : cases) {
    Loaded d({{1301, 0, "A"}, {1332, 0, "B"}, {1333, 0, "C"}, {1334, 0, "D"}});
    d.Set(0, 100, -5, true, 1);
    d.Set(1, 100, 0, true, -1);
    d.Set(2, 100, 5, true, 0);
    d.Set(3, 100, 9, false, 1);
    BDAListItems table = AllShown();
    BDACondition c = Condition();
    c.SetItem(t.item, t.first, t.second);
    EXPECT_EQ(d.data.Search(&c, &table, 1), static_cast<SHORT>(t.kept.size())) << t.what;
    EXPECT_EQ(IssueFixture::Rows(), t.kept) << t.what;
  }
}

// The close of 500 lies well inside 0 to 1000, so the hidden column alone explains the empty
// result.
TEST(BDASearch, AnEnabledItemTheListDoesNotShowKeepsNoRow) {
  Loaded d({{1301, 0, "A"}});
  d.Set(0, 500, 0, true, 0);
  BDAListItems table = AllShown();
  table.shown[1] = 0;
  BDACondition c = Condition();
  c.SetItem(1, 1000, 0);
  EXPECT_EQ(d.data.Search(&c, &table, 1), 0);
}

// EvalRange takes the low threshold first and the high one second, both inclusive. The hit state
// is -1 for low, 1 for high, 0 for both, and 99 for neither or for an index outside the list. The
// counts add up over items: entry 0 is low in items 3 and 23, which gives 2.
TEST(BDAHighLow, MarksAreasAndCountsAndHitStates) {
  Loaded d({{1301, 0, "A"}, {1332, 0, "B"}, {1333, 0, "C"}});
  d.Set(0, 100, -20, true, -1);
  d.Set(1, 100, 20, true, 1);
  d.Set(2, 100, 0, true, 0);
  BDAListItems table = AllShown();
  BDACondition c = Condition();
  c.SetItem(3, -20, 20);
  c.SetItem(23, -1, 1);
  d.data.EvalRange(&c, &table);
  EXPECT_EQ(d.data.GetHitState(0, 3), -1);
  EXPECT_EQ(d.data.GetHitState(1, 3), 1);
  EXPECT_EQ(d.data.GetHitState(2, 3), 99);
  EXPECT_EQ(d.data.GetHitState(0, 23), -1);
  EXPECT_EQ(d.data.GetHitState(1, 23), 1);
  EXPECT_EQ(d.Entry(0).lowHitCount, 2);
  EXPECT_EQ(d.Entry(1).highHitCount, 2);
  EXPECT_EQ(d.data.GetHitState(-1, 3), 99);
  EXPECT_EQ(d.data.GetHitState(3, 3), 99);
  // Crossing thresholds put a value in both areas.
  c.SetItem(3, 30, -30);
  d.data.EvalRange(&c, &table);
  EXPECT_EQ(d.data.GetHitState(2, 3), 0);
  d.data.ClearHits();
  EXPECT_EQ(d.data.GetHitState(2, 3), 99);
  EXPECT_EQ(d.Entry(2).highHitCount, 0);
}

// Ties run by market, then code, in both directions, and the current position follows its issue:
// code 3000 stands at row 1 ascending and at row 2 descending.
TEST(BDARanking, InvalidEntriesLastAndTiesInMarketCodeOrder) {
  // Slots: 0 (market 1, code 2000), 1 (market 0, code 3000), 2 (market 0, code 1500), 3 invalid,
  // 4 (market 0, code 1000, the largest value).
  Loaded d({{2000, 1, "A"}, {3000, 0, "B"}, {1500, 0, "C"}, {1400, 0, "D"}, {1000, 0, "E"}});
  d.Set(0, 100, 5, true, 0);
  d.Set(1, 100, 5, true, 0);
  d.Set(2, 100, 5, true, 0);
  d.Set(3, 100, 0, false, 0);
  d.Set(4, 100, 8, true, 0);
  theIssueTable.CurrentGroupPos = 1;  // the issue with code 3000
  d.data.SortRows(3, 0, 0);
  EXPECT_EQ(IssueFixture::Rows(), (std::vector<int>{2, 1, 0, 4, 3}));
  EXPECT_EQ(theIssueTable.CurrentGroupPos, 1);
  d.data.SortRows(3, 1, 0);
  EXPECT_EQ(IssueFixture::Rows(), (std::vector<int>{4, 2, 1, 0, 3}));
  EXPECT_EQ(theIssueTable.CurrentGroupPos, 2);
  // An invalid value gets a key at the far end of the chosen order, so it sinks to the bottom
  // either way.
  EXPECT_EQ(d.data.GetSortKey(3, 0, 3), 999999.0);
  EXPECT_EQ(d.data.GetSortKey(3, 1, 3), -999999.0);
  // Item 0 ranks by market times 10000 plus code: 1 * 10000 + 2000. It needs no valid value, so
  // slot 3 takes its ordinary place below.
  EXPECT_EQ(d.data.GetSortKey(0, 0, 0), 12000.0);
  d.data.SortRows(0, 0, 0);
  EXPECT_EQ(IssueFixture::Rows(), (std::vector<int>{4, 3, 2, 1, 0}));
}

// NaN compares false with everything, so a plain comparison gives it no place; such rows go last,
// in code order.
TEST(BDARanking, ValuesThatAreNoNumbersGoLastBothWays) {
  Loaded d({{1301, 0, "A"}, {1302, 0, "B"}, {1303, 0, "C"}, {1304, 0, "D"}, {1305, 0, "E"}});
  const float values[] = {3, NAN, 1, NAN, 2};
  for (int i = 0; i < 5; ++i) d.Set(i, 100, values[i], true, 0);
  d.data.SortRows(3, 0, 0);
  EXPECT_EQ(IssueFixture::Rows(), (std::vector<int>{2, 4, 0, 1, 3}));
  d.data.SortRows(3, 1, 0);
  EXPECT_EQ(IssueFixture::Rows(), (std::vector<int>{0, 4, 2, 1, 3}));
}

TEST(BDARanking, AnEmptyListWarnsOnlyWhenAsked) {
  Loaded d({{1301, 0, "A"}});
  theIssueTable.CurrentGroupCount = 0;
  d.data.SortRows(3, 0, 0);
  EXPECT_TRUE(testhooks::ShownSoFar().empty());
  // The answer is queued before the call because the message box is answered while SortRows runs.
  testhooks::QueueButton(IDOK);
  d.data.SortRows(3, 0, 1);
  auto shown = testhooks::ShownSoFar();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text, "銘柄が存在しないので並べ替えができません。");
  EXPECT_EQ(shown[0].icon, 0u);
}

// The volume 2.5 of code 1001 becomes the key 2500 and ranks above 2000; compared unscaled it
// would come last.
TEST(BDARanking, PseudoIssueVolumesCountInThousands) {
  Loaded d({{1001, 0, "平均株価"}, {1301, 0, "A"}});
  d.Entry(0).valid[2] = d.Entry(1).valid[2] = 1;
  d.Entry(0).Value(2) = 2.5f;
  d.Entry(1).Value(2) = 2000.0f;
  EXPECT_EQ(d.data.GetSortKey(2, 1, 0), 2500.0);
  d.data.SortRows(2, 1, 0);
  EXPECT_EQ(IssueFixture::Rows(), (std::vector<int>{0, 1}));
}

}  // namespace
