/*
 * Drives the page that edits the high and low thresholds and colours of the analysis items, as a
 * user would: select a row, type, leave the edit, press buttons. RunKind builds a page for one of
 * the query's kinds, runs a test's body inside the open dialog and closes it with OK. The page
 * object outlives the dialog, so tests can read the resulting condition and rows afterwards.
 * Answers for message boxes and the colour dialog must be queued before the action that opens
 * them.
 */
#include "analysis/bda_q_high_low_pge.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "platform/afx/color_dialog.h"
#include "tests/analysis/query_page_fixture.h"

namespace {

using namespace querypage;

constexpr int kList = 2143;
constexpr int kHigh = 2972;
constexpr int kLow = 2973;
constexpr int kHighColor = 2141;
// One button with two roles: its text switches between clearing and restoring the defaults with
// each press.
constexpr int kClearRestore = 2986;
constexpr int kAllColors = 2144;

class HighLowPageTest : public testing::Test {
 protected:
  void SetUp() override {
    testhooks::Reset();
    query.Reset();  // default areas, colours and columns
  }
  INT_PTR RunKind(WORD kind, const std::function<void(CBDAQHighLowPge&)>& body) {
    page = std::make_unique<CBDAQHighLowPge>(&query.listItems, &query.highLow[kind], kind);
    // The colours are copied in before the dialog runs. It is a raw copy of the whole array, so
    // both sides must have the same layout.
    std::memcpy(page->m_rows, query.rows, sizeof query.rows);
    return RunPage<CBDAQHighLowPge>(*page, [&](CBDAQHighLowPge& p) {
      body(p);
      return IDOK;
    });
  }
  // A list row has the number of the item's column in the table. Selecting it loads the item's
  // thresholds into the two edits.
  static void ShowItem(CBDAQHighLowPge& p, int item, const BDAListItems& table) {
    ListView(p, kList).SetItemState(table.ColumnOf(static_cast<BYTE>(item)), LVIS_SELECTED, LVIS_SELECTED);
  }
  // Types a threshold and leaves the edit.
  static void Enter(CBDAQHighLowPge& p, int edit, const char* text) {
    Type(p, edit, text);
    Notify(p, edit, EN_KILLFOCUS);
  }
  CBDAQuery query;
  std::unique_ptr<CBDAQHighLowPge> page;
};

TEST_F(HighLowPageTest, CellsShowTheAreasOfEachKindOfItem) {
  // The low threshold goes first, the high one second.
  query.highLow[0].SetItem(1, 800, 1200);
  RunKind(0, [&](CBDAQHighLowPge& p) {
    CListCtrl& list = ListView(p, kList);
    struct Row {
      int item;
      const char* high;
      const char* low;
    } rows[] = {{1, "1,200円", "800円"}, {2, "", ""}, {3, "20.0%", "-20.0%"}, {23, "上昇", "下降"}};
    for (const Row& r : rows) {
      const int row = query.listItems.ColumnOf(static_cast<BYTE>(r.item));
      EXPECT_EQ(std::string(list.GetItemText(row, 1)), r.high) << r.item;
      EXPECT_EQ(std::string(list.GetItemText(row, 2)), r.low) << r.item;
    }
    ShowItem(p, 3, query.listItems);
    EXPECT_EQ(Text(p, kHigh), "20.0");
    EXPECT_EQ(Text(p, kLow), "-20.0");
  });
}

TEST_F(HighLowPageTest, ThresholdsBeyondTheSliderOnlyForVolumeRatiosAndVolumeChange) {
  RunKind(0, [&](CBDAQHighLowPge& p) {
    ShowItem(p, 11, query.listItems);
    Enter(p, kHigh, "1500");
    EXPECT_EQ(LastBox(), "");
    ShowItem(p, 3, query.listItems);
    testhooks::QueueButton(IDOK);
    // Only typed, without leaving the edit: 150 is refused at once for item 3 and the edit is
    // emptied.
    Type(p, kHigh, "150");
    EXPECT_EQ(LastBox(), "指定範囲が正しくありません。");
    EXPECT_EQ(Text(p, kHigh), "");
  });
  double low = 0;
  double high = 0;
  ASSERT_EQ(page->m_condition.GetBounds(11, &low, &high), 1u);
  EXPECT_EQ(high, 1500.0);
  EXPECT_EQ(low, 70.0) << "the other threshold stays";
}

TEST_F(HighLowPageTest, LeavingAThresholdSetsClearsOrRefusesTheItem) {
  // Only the enable flag is dropped; the stored bounds stay, so entering the high threshold alone
  // brings the item back with its old low one.
  query.highLow[1].enable[4] = 0;
  RunKind(1, [&](CBDAQHighLowPge& p) {
    ShowItem(p, 4, query.listItems);  // no area yet: empty cells
    EXPECT_EQ(std::string(ListView(p, kList).GetItemText(query.listItems.ColumnOf(4), 1)), "");
    Enter(p, kHigh, "35");
    EXPECT_EQ(std::string(ListView(p, kList).GetItemText(query.listItems.ColumnOf(4), 1)), "35.0%");
    // The C library's number parsing accepts nan and inf, so they have to be refused as well as
    // plain text.
    for (const char* bad : {"nan", "inf", "abc"}) {
      testhooks::QueueButton(IDOK);
      Enter(p, kLow, bad);
      EXPECT_EQ(LastBox(), "指定範囲が正しくありません。") << bad;
    }
    ShowItem(p, 9, query.listItems);
    Enter(p, kLow, "");  // emptying one threshold drops the whole item
  });
  double low = 0;
  double high = 0;
  EXPECT_EQ(page->m_condition.GetBounds(4, &low, &high), 1u);
  EXPECT_EQ(high, 35.0);
  EXPECT_EQ(low, query.highLow[1].bounds[2][0]) << "a refused text stores nothing";
  EXPECT_EQ(page->m_condition.enable[9], 0);
}

TEST_F(HighLowPageTest, ClearThenRestoreTheDefaultsAndColoursForAllRows) {
  RunKind(2, [&](CBDAQHighLowPge& p) {
    ShowItem(p, 14, query.listItems);
    // The first press disables the item and turns the button into restore; the second brings back
    // the default thresholds.
    Press(p, kClearRestore);
    EXPECT_EQ(p.m_condition.enable[14], 0);
    EXPECT_EQ(Text(p, kClearRestore), "初期値に戻す(&R)");
    Press(p, kClearRestore);
    EXPECT_EQ(Text(p, kHigh), "80.0");
    EXPECT_EQ(Text(p, kClearRestore), "クリア(&C)");
    testhooks::Answer colour;
    colour.fields = {{COLOR_RED, "255"}, {COLOR_GREEN, "0"}, {COLOR_BLUE, "0"}};
    colour.button = IDOK;
    testhooks::QueueAnswer(colour);
    Press(p, kHighColor);
    // Item 14 stands at index 13. A COLORREF keeps red in its lowest byte, so red 255 reads
    // 0x0000FF, while the other rows stay green until the colour is applied to all.
    EXPECT_EQ(p.m_rows[13].highColor, 0x0000FFu);
    EXPECT_EQ(p.m_rows[0].highColor, 0x00FF00u);
    Press(p, kAllColors);
  });
  for (const BDAItemRow& row : page->m_rows) EXPECT_EQ(row.highColor, 0x0000FFu);
  // Clearing and restoring leaves the condition equal to the one the page was opened with.
  EXPECT_EQ(page->m_condition.DiffersFrom(query.highLow[2]), 0u);
}

}  // namespace
