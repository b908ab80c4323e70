/*
 * Runs the whole query sheet through CBDAQuery::EditSheet and checks what OK and Cancel leave in
 * the query. Each test hands Edit a body that works the pages while the sheet is open and returns
 * the button that closes it. The returned word is 0 for Cancel and 16 for OK, with further bits
 * for some of the changes. Copies taken before the edit show which records had to stay as they
 * were.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "analysis/bda_q_high_low_pge.h"
#include "analysis/bda_q_rank_pge.h"
#include "analysis/bda_q_search_pge.h"
#include "analysis/engine/bda_query.h"
#include "platform/afx/property_sheet.h"
#include "tests/analysis/query_page_fixture.h"

namespace {

using namespace querypage;

class QuerySheetTest : public testing::Test {
 protected:
  void SetUp() override {
    testhooks::Reset();
    query.Reset();
    query.comment = "元の説明";
  }
  // Runs the sheet; body gets it inside its loop and its result closes it.
  WORD Edit(const std::function<int(CPropertySheet&)>& body) {
    // Capturing by reference works because EditSheet runs the callback and returns before Edit
    // does, so body is still alive.
    testhooks::QueueCallback([&](const testhooks::Shown& shown) {
      auto* sheet = dynamic_cast<CPropertySheet*>(CWnd::FromHandle(shown.window));
      EXPECT_NE(sheet, nullptr);
      return sheet != nullptr ? body(*sheet) : IDCANCEL;
    });
    return query.EditSheet();
  }
  // Makes the page at index the active one before handing it out, so that a body can go on to its
  // controls. Page must be the page's real class or a base of it, as the result of the cast is
  // dereferenced.
  template <class Page>
  static Page& Shown(CPropertySheet& sheet, int index) {
    EXPECT_TRUE(sheet.SetActivePage(index));
    return *dynamic_cast<Page*>(sheet.GetPage(index));
  }
  CBDAQuery query;
};

TEST_F(QuerySheetTest, OkWithoutChangesIsSixteenAndStillMarksTheQuery) {
  const CBDAQuery before = query;
  EXPECT_EQ(Edit([](CPropertySheet& sheet) {
              const std::vector<testhooks::Shown> shown = testhooks::ShownSoFar();
              EXPECT_EQ(shown.back().caption, "分析クエリー編集 ＜日足＞");
              EXPECT_EQ(shown.back().pages.size(), 6u);
              return IDOK;
            }),
            16);
  EXPECT_EQ(query.modified, 1u);
  // Only the settings part is compared byte by byte; the comment is a string object and is
  // compared on its own below.
  EXPECT_EQ(std::memcmp(static_cast<const BDAQuerySettings*>(&query), static_cast<const BDAQuerySettings*>(&before),
                        sizeof(BDAQuerySettings)),
            0);
  EXPECT_EQ(query.comment, "元の説明");
  // Cleared so that the Cancel run can show that it does not set the mark again.
  query.modified = 0;
  EXPECT_EQ(Edit([](CPropertySheet&) { return IDCANCEL; }), 0);
  EXPECT_EQ(query.modified, 0u);
}

TEST_F(QuerySheetTest, AWeeklyEditChangesOnlyTheWeeklyRecordsAndReportsTheirBits) {
  CalcPeriodRec global[3] = {query.periods[0], query.periods[1], query.periods[2]};
  // With these pointers set, an accepted period edit is also written to the records they point at,
  // which global[1] shows below.
  for (int k = 0; k < 3; ++k) query.globalPeriods[k] = &global[k];
  query.barKind = 1;
  const CBDAQuery before = query;
  const WORD result = Edit([](CPropertySheet& sheet) {
    sheet.GetActivePage()->GetDlgItem(7351)->SetWindowText("30");  // the weekly page's first period
    auto& search = Shown<CBDAQSearchPge>(sheet, 1);
    // Row 0 is item 1, the one whose enable flag is checked at the end.
    SelectRow(search, 2122, 0);
    Type(search, 2126, "100");
    Type(search, 2127, "900");
    Press(search, 2124);
    auto& rank = Shown<CBDAQRankPge>(sheet, 3);
    auto* combo = static_cast<CComboBox*>(rank.GetDlgItem(2991));
    combo->SetCurSel(combo->FindStringExact(-1, "コード順"));
    Shown<CPropertyPage>(sheet, 5).GetDlgItem(2161)->SetWindowText("新しい説明");
    return IDOK;
  });
  // 27 in all. Four pages were edited, periods, search, ranking and comment, yet only three bits
  // join the 16, so not every edit has a bit of its own.
  EXPECT_EQ(result, 16 | 1 | 2 | 8);
  EXPECT_EQ(query.periods[1].Kabuka1, 30);
  EXPECT_EQ(std::memcmp(&query.periods[0], &before.periods[0], sizeof(CalcPeriodRec)), 0);
  EXPECT_EQ(std::memcmp(&query.periods[2], &before.periods[2], sizeof(CalcPeriodRec)), 0);
  EXPECT_EQ(global[1].Kabuka1, 30) << "the current query's periods are the program's";
  EXPECT_EQ(query.search[1].enable[1], 1);
  EXPECT_EQ(query.search[0].DiffersFrom(before.search[0]), 0u);
  // The order by code is kept as the negative number -1, not as an item number.
  EXPECT_EQ(query.rankItem, -1);
  EXPECT_EQ(query.comment, "新しい説明");
}

TEST_F(QuerySheetTest, ColoursAndColumnsAloneAreStoredWithoutABit) {
  const WORD result = Edit([](CPropertySheet& sheet) {
    auto& highLow = Shown<CBDAQHighLowPge>(sheet, 2);
    // Written straight into the page's rows, without a colour dialog; OK carries it into the
    // query.
    highLow.m_rows[4].lowColor = 0x123456;
    auto& list = Shown<CPropertyPage>(sheet, 4);
    SelectRow(list, 2151, 0);
    Press(list, 2987);  // the price column goes
    return IDOK;
  });
  EXPECT_EQ(result, 16);
  EXPECT_EQ(query.rows[4].lowColor, 0x123456u);
  // shown is indexed by item number: row 0 of the list was item 1.
  EXPECT_EQ(query.listItems.shown[1], 0);
}

}  // namespace
