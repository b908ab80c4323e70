/*
 * Checks the search page, which edits one BDACondition through an item list, two limit fields and
 * a table of the conditions set. A test selects an item, types the limits and presses the add
 * button; the page then refuses them with a box or stores them and updates the item's row. The
 * page works on its own m_condition, which is read after the sheet has closed to see what was
 * kept. Limits are typed lower first but stored upper first.
 */
#include "analysis/bda_q_search_pge.h"

#include <gtest/gtest.h>

#include <cstring>

#include "tests/analysis/query_page_fixture.h"

namespace {

using namespace querypage;

constexpr int kItems = 2122;
constexpr int kConditions = 2123;
constexpr int kAdd = 2124;
constexpr int kDelete = 2125;
constexpr int kLower = 2126;
constexpr int kUpper = 2127;
constexpr int kDownCross = 2979;
constexpr int kRange = 2984;

class SearchPageTest : public testing::Test {
 protected:
  void SetUp() override {
    testhooks::Reset();
    // The tests rely on this order: RowOf turns an item number into its list row, for example item
    // 9 into row 4.
    table.SetDefault();  // 1 2 3 4 9 10 11 12 14 15 16 18 21 22 23 24 25 26
    std::memset(&condition, 0, sizeof condition);
  }
  // The row of the default list that shows item k.
  int RowOf(int item) const { return table.ColumnOf(static_cast<BYTE>(item)); }
  // Both limits must be in their fields before the press, and the item must have been selected
  // already, as Add does not choose one.
  void Add(CBDAQSearchPge& page, const char* lower, const char* upper) {
    Type(page, kLower, lower);
    Type(page, kUpper, upper);
    Press(page, kAdd);
  }
  BDAListItems table{};
  BDACondition condition{};
};

TEST_F(SearchPageTest, AddingReplacesTheItemsRowAndDeletingDisablesIt) {
  // Item 5 is enabled here but has no row in the default list, so the page has to drop it on
  // opening.
  condition.SetItem(5, 10.0, 0.0);  // not a list column
  CBDAQSearchPge page(condition, &table, 0);
  EXPECT_EQ(IDOK, RunPage<CBDAQSearchPge>(page, [&](CBDAQSearchPge& p) {
    EXPECT_EQ(static_cast<CListBox*>(p.GetDlgItem(kItems))->GetCount(), 18);
    EXPECT_EQ(p.m_condition.enable[5], 0) << "an item the list does not show is dropped";
    SelectRow(p, kItems, RowOf(3));
    // The item has no condition yet, so there is nothing to delete.
    EXPECT_FALSE(p.GetDlgItem(kDelete)->IsWindowEnabled());
    Add(p, "-10", "20");
    CListCtrl& rows = ListView(p, kConditions);
    EXPECT_EQ(rows.GetItemCount(), 1);
    EXPECT_EQ(std::string(rows.GetItemText(0, 1)), "-10.0%以上");
    EXPECT_EQ(std::string(rows.GetItemText(0, 2)), "20.0%以下");
    // Item 3 already has a row, so this one takes its place and the count stays at 1.
    Add(p, "5", "5");  // equal limits are a range
    EXPECT_EQ(rows.GetItemCount(), 1);
    EXPECT_EQ(std::string(rows.GetItemText(0, 1)), "5.0%以上");
    SelectRow(p, kItems, RowOf(1));
    Add(p, "800", "1200000");
    EXPECT_EQ(std::string(rows.GetItemText(1, 1)), "800円以上");
    EXPECT_EQ(std::string(rows.GetItemText(1, 2)), "1,200,000円以下");
    SelectRow(p, kItems, RowOf(23));
    // Item 23 is set by a cross button, not by limits; the down cross is stored as the pair -1 and
    // -2 checked at the end.
    Press(p, kDownCross);
    Press(p, kAdd);
    EXPECT_EQ(std::string(rows.GetItemText(2, 1)), "下降クロス");
    SelectRow(p, kItems, RowOf(3));
    // Selecting an item that has a condition brings its stored limits back into the fields.
    EXPECT_EQ(Text(p, kLower), "5.0");
    Press(p, kDelete);
    EXPECT_EQ(rows.GetItemCount(), 2);
    // Row 0 was item 3; once it is deleted, the price row takes its place.
    EXPECT_EQ(std::string(rows.GetItemText(0, 0)), "株価") << "the rows below move up";
    return IDOK;
  }));
  double first = 0;
  double second = 0;
  EXPECT_EQ(page.m_condition.enable[3], 0);
  ASSERT_EQ(page.m_condition.GetBounds(1, &first, &second), 1u);
  // The upper limit 1200000 comes back first and the lower limit 800 second.
  EXPECT_EQ(first, 1200000);
  EXPECT_EQ(second, 800);
  ASSERT_EQ(page.m_condition.GetBounds(23, &first, &second), 1u);
  EXPECT_EQ(first, -1.0);
  EXPECT_EQ(second, -2.0);
}

TEST_F(SearchPageTest, BoundsThatAreNoRangeOfNumbersAreRefusedAndStoreNothing) {
  // Either field can cause the refusal. Not-a-number and infinity are refused although they parse
  // as floating-point values, and 1e999 is too large for a double. The last case has two good
  // numbers, but the lower limit 30 is above the upper limit 5.
  struct Case {
    const char* lower;
    const char* upper;
    const char* box;
  } cases[] = {
      {"", "10", "数値を入力してください。"},   {"abc", "10", "数値を入力してください。"},
      {"nan", "10", "数値を入力してください。"}, {"-5", "inf", "数値を入力してください。"},
      {"1e999", "10", "数値を入力してください。"}, {"30", "5", "指定範囲が異常です。"},
  };
  CBDAQSearchPge page(condition, &table, 0);
  RunPage<CBDAQSearchPge>(page, [&](CBDAQSearchPge& p) {
    SelectRow(p, kItems, RowOf(4));
    for (const Case& c : cases) {
      // Queued before Add, because the box opens during the press and needs its answer by then.
      testhooks::QueueButton(IDOK);
      Add(p, c.lower, c.upper);
      EXPECT_EQ(LastBox(), c.box) << c.lower << " " << c.upper;
      EXPECT_EQ(p.m_condition.enable[4], 0) << c.lower << " " << c.upper;
    }
    EXPECT_EQ(ListView(p, kConditions).GetItemCount(), 0);
    return IDOK;
  });
}

TEST_F(SearchPageTest, ValuesBeyondTheSliderAreStoredAsTyped) {
  CBDAQSearchPge page(condition, &table, 0);
  RunPage<CBDAQSearchPge>(page, [&](CBDAQSearchPge& p) {
    SelectRow(p, kItems, RowOf(11));  // a daily volume ratio: slider 0..1000
    auto* range = static_cast<CRangeCtrl*>(p.GetDlgItem(kRange));
    EXPECT_TRUE(range->IsWindowEnabled());
    EXPECT_EQ(range->GetMax(), 1000);
    // The slider stops at its ends, 0 and 1000, while the condition keeps -50 and 1500: the slider
    // only displays the limits and must not be their source.
    Add(p, "-50", "1500");
    EXPECT_EQ(range->GetUpperValue(), 1000);
    EXPECT_EQ(range->GetLowerValue(), 0);
    SelectRow(p, kItems, RowOf(1));  // the price has no slider
    EXPECT_FALSE(range->IsWindowEnabled());
    return IDOK;
  });
  double first = 0;
  double second = 0;
  ASSERT_EQ(page.m_condition.GetBounds(11, &first, &second), 1u);
  EXPECT_EQ(first, 1500.0);
  EXPECT_EQ(second, -50.0);
}

}  // namespace
