/*
 * Drives a chart window between its chart and its price list. The fixture stores thirty daily and
 * eight weekly bars for one issue, so a change of bar kind shows up as a different row count. The
 * tests follow the cursor bar into the list, through a refresh and a rebuild, and back to the
 * chart layout. They also follow the list settings from the global record into the window, and
 * back again once the question at closing is answered Yes.
 */
#include <gtest/gtest.h>

#include "chart/chart_list_wnd.h"
#include "chart/engine/chart_profile.h"
#include "platform/win/messages.h"
#include "tests/chart/chart_window_fixture.h"

namespace {

using testhooks::Kind;

class ChartListModeTest : public ChartWindowTest {
 protected:
  void SetUp() override {
    ChartWindowTest::SetUp();
    g_listSettings = DefaultListSettings();
    issue = AddIssue(7203);
    WriteBars(issue, Bars(30));
    WriteBars(issue, Bars(8, 20240105), kWeeklyRingFirst);
  }
  // The settings are restored after the base class has closed the charts, because answering Yes
  // while closing writes into g_listSettings.
  void TearDown() override {
    ChartWindowTest::TearDown();
    g_listSettings = DefaultListSettings();
  }
  WORD issue = 0;
};

TEST_F(ChartListModeTest, TheListShowsTheChartsBarsAndHandsItsCursorBack) {
  ASSERT_EQ(g_chartWindowList.OpenChart(issue), 0);
  CKChartView* view = ViewOf(0);
  CKListWnd* list = view->m_pList;
  ASSERT_NE(list, nullptr);
  EXPECT_FALSE(list->IsWindowVisible());

  view->m_layout.m_cursorBar = 12;
  view->ShowList(true);
  PumpPendingMessages();
  EXPECT_EQ(view->m_listMode, 1u);
  EXPECT_TRUE(list->IsWindowVisible());
  EXPECT_FALSE(view->m_hScroll.IsWindowVisible());
  CRect client, placed;
  view->GetClientRect(&client);
  list->GetClientRect(&placed);
  EXPECT_EQ(placed.Size(), client.Size());
  // The list has one row more than there are bars, so bar 12 stands in row 13. The cell read below
  // uses that row, with the close in column 4.
  EXPECT_EQ(list->m_rowCount, 31);
  EXPECT_EQ(list->BarOfCurrentRow(), 12);
  KGridCell cell{};
  list->PrepareCell(&cell, 4, 13);
  EXPECT_EQ(std::atoi(cell.text), view->m_series.close[12]);

  // The cursor moved by a key stays on its bar through a refresh.
  list->OnKeyMove(VK_DOWN);
  view->RefreshRealtime(1);
  EXPECT_EQ(list->BarOfCurrentRow(), 13);
  // A bar-kind change in list mode rebuilds the list on the new series.
  view->ChangeBarKind(kChartCmdWeek);
  EXPECT_EQ(list->m_rowCount, 9);
  // The cursor was on daily bar 13, which the eight weekly bars don't have, so it lands on the
  // last one, 7.
  EXPECT_EQ(list->BarOfCurrentRow(), 7);
  list->OnKeyMove(VK_UP);
  view->ShowList(false);
  EXPECT_EQ(view->m_listMode, 0u);
  EXPECT_FALSE(list->IsWindowVisible());
  EXPECT_EQ(view->m_layout.m_cursorBar, 6);
}

TEST_F(ChartListModeTest, TheListTakesTheProgramsSettingsAndGivesThemBackOnYes) {
  g_listSettings.highLowDisp = 1;
  g_listSettings.cellWidth[1] = 80;
  ASSERT_EQ(g_chartWindowList.OpenChart(issue), 0);
  CKChartView* view = ViewOf(0);
  CKListWnd* list = view->m_pList;
  EXPECT_EQ(list->m_highLowDisp, 1u);
  EXPECT_EQ(list->m_colWidths[1], 80);
  view->ShowList(true);

  // Both of the list's sheets in list mode; the screen one turns the option off.
  testhooks::QueueAnswer({.kind = Kind::PropertySheet, .caption = "株価リスト表示設定", .button = IDOK,
                          .fields = {{4058, "0"}}});
  view->OnDispSettings();
  EXPECT_EQ(list->m_highLowDisp, 0u);
  testhooks::QueueAnswer({.kind = Kind::PropertySheet, .caption = "株価リスト印刷設定", .button = IDOK});
  view->OnPrintColors();
  EXPECT_EQ(view->m_changed, kChangedListDisp | kChangedListPrint);

  // Closing asks for the screen list first (Yes), then for the print list (No).
  testhooks::QueueAnswer({.kind = Kind::MessageBox, .caption = "株価ﾘｽﾄ", .button = IDYES});
  testhooks::QueueAnswer({.kind = Kind::MessageBox, .caption = "株価ﾘｽﾄ", .button = IDNO});
  // This width changes after both sheets are done, so it can reach g_listSettings only through the
  // Yes at closing.
  list->m_colWidths[2] = 90;
  g_chartWindowList.CloseAll();
  PumpPendingMessages();
  std::vector<testhooks::Shown> shown = testhooks::ShownSoFar();
  ASSERT_GE(shown.size(), 4u);
  // Entries 0 and 1 are the two property sheets, so the questions start at 2.
  EXPECT_EQ(shown[2].text, "ﾘｽﾄ画面表示 設定の内容が更新されています。\n\n変更された内容を標準設定としますか？");
  EXPECT_EQ(shown[3].text, "ﾘｽﾄ印刷色 設定の内容が更新されています。\n\n変更された内容を標準設定としますか？");
  EXPECT_EQ(g_listSettings.highLowDisp, 0u);
  EXPECT_EQ(g_listSettings.cellWidth[2], 90);
}

}  // namespace
