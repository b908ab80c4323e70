/*
 * Checks the ranking page and the list-items page, each alone in a sheet. Both work from a
 * BDAListItems table: the ranking page offers the items the table shows, and the list page edits
 * which items it shows and in what order. The ranking page leaves its result in its own members,
 * while the list page's result is read from the table after OK. Boxes are answered by buttons
 * queued before the press that raises them.
 */
#include <gtest/gtest.h>

#include "analysis/bda_item_texts.h"
#include "analysis/bda_q_list_pge.h"
#include "analysis/bda_q_rank_pge.h"
#include "tests/analysis/query_page_fixture.h"

namespace {

using namespace querypage;

constexpr int kRankCombo = 2991;
constexpr int kShown = 2151;
constexpr int kChoices = 2152;
constexpr int kChoose = 2986;
constexpr int kRemove = 2987;
constexpr int kDefaults = 2990;

// Reads the entry through the current selection, so the combo must have one.
std::string Selected(CWnd& page, int id) {
  auto* combo = static_cast<CComboBox*>(page.GetDlgItem(id));
  CString text;
  combo->GetLBText(combo->GetCurSel(), text);
  return text.str();
}

TEST(RankPageTest, AnItemTheListNoLongerShowsFallsBackToMarketAndCode) {
  testhooks::Reset();
  BDAListItems table{};
  table.SetDefault();
  struct Case {
    // item goes into the page and after is what m_rankItem holds once the sheet has closed. Item 5
    // is not in the default table and falls back to 0; 14 is in it and stays; the negative numbers
    // are fixed orders that need no column.
    LONG item;
    const char* selected;
    LONG after;
  } cases[] = {{14, "RSI", 14}, {5, "市場・コード順", 0}, {-1, "コード順", -1}, {-3, "ローエリア数", -3}};
  for (const Case& c : cases) {
    const SHORT order = 1;
    CBDAQRankPge page(&c.item, &order, &table);
    RunPage<CBDAQRankPge>(page, [&](CBDAQRankPge& p) {
      EXPECT_EQ(Selected(p, kRankCombo), c.selected) << c.item;
      return IDOK;
    });
    EXPECT_EQ(page.m_rankItem, c.after);
    EXPECT_EQ(page.m_order, 1);
  }
  // With no items shown and null for both values, the combo holds just its fixed orders and the
  // result is 0.
  table.Clear();
  CBDAQRankPge bare(nullptr, nullptr, &table);
  RunPage<CBDAQRankPge>(bare, [&](CBDAQRankPge& p) {
    EXPECT_EQ(static_cast<CComboBox*>(p.GetDlgItem(kRankCombo))->GetCount(), 4) << "the four orders always";
    return IDOK;
  });
  EXPECT_EQ(bare.m_rankItem, 0);
}

// The table starts with item 3 in the first place and item 14 in the second, so a change of order
// or number is easy to see.
class ListPageTest : public testing::Test {
 protected:
  void SetUp() override {
    testhooks::Reset();
    table.Clear();
    table.Place(3, 0);
    table.Place(14, 1);
  }
  static CListBox& Shown(CWnd& p) { return *static_cast<CListBox*>(p.GetDlgItem(kShown)); }
  BDAListItems table{};
};

TEST_F(ListPageTest, ItemsStandOnceAndTheLastOneStays) {
  CBDAQListPge page(&table);
  RunPage<CBDAQListPge>(page, [&](CBDAQListPge& p) {
    EXPECT_EQ(static_cast<CComboBox*>(p.GetDlgItem(kChoices))->GetCount(), 26);
    EXPECT_EQ(Shown(p).GetCount(), 2);
    // The chosen item goes to the end: 3, 14, 1.
    Press(p, kChoose);  // the first choice, 株価
    Press(p, kChoose);  // again: nothing
    EXPECT_EQ(Shown(p).GetCount(), 3);
    testhooks::QueueButton(IDOK);
    Press(p, kRemove);
    EXPECT_EQ(LastBox(), "項目を選択してください。");
    for (int i = 0; i < 2; ++i) {
      // Selected anew each round, because a removal shifts the rows: first 3 goes, then 14,
      // leaving item 1 as the one that cannot be removed.
      SelectRow(p, kShown, 0);
      Press(p, kRemove);
    }
    SelectRow(p, kShown, 0);
    testhooks::QueueButton(IDOK);
    Press(p, kRemove);
    EXPECT_EQ(LastBox(), "全て削除することはできません。");
    EXPECT_EQ(Shown(p).GetCount(), 1);
    return IDOK;
  });
  EXPECT_EQ(table.order[0], 1);
  EXPECT_EQ(table.order[1], 0);
}

TEST_F(ListPageTest, DraggedOrderAndDefaultsAreWhatTheTableKeeps) {
  CBDAQListPge page(&table);
  RunPage<CBDAQListPge>(page, [&](CBDAQListPge& p) {
    auto& list = static_cast<CDragListBox&>(Shown(p));
    CRect last;
    list.GetItemRect(1, &last);
    // Called directly in place of a mouse drag. The point lies 4 below the last row, so row 0
    // moves behind it and 3, 14 becomes 14, 3.
    list.Dropped(0, CPoint(last.left + 2, last.bottom + 4));  // below the last row: to the end
    return IDOK;
  });
  EXPECT_EQ(table.order[0], 14);
  EXPECT_EQ(table.order[1], 3);

  CBDAQListPge again(&table);
  RunPage<CBDAQListPge>(again, [&](CBDAQListPge& p) {
    Press(p, kDefaults);
    EXPECT_EQ(Shown(p).GetCount(), 18);
    // The choices still number 26, since showing an item does not take it out of the combo.
    EXPECT_EQ(static_cast<CComboBox*>(p.GetDlgItem(kChoices))->GetCount(), 26);
    return IDOK;
  });
  BDAListItems defaults{};
  defaults.SetDefault();
  EXPECT_TRUE(table == defaults);
}

}  // namespace
