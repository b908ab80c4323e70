#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "platform/win/test_hooks.h"
#include "platform/win/text.h"
#include "platform/win/user.h"
#include "tests/chart/chart_list_fixture.h"
#include "tests/support/loop_host.h"
#include "tests/support/picture_folder.h"
#include "tests/support/saved_picture.h"
#include "tests/support/x_input.h"

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

TEST_F(ListTest, ColumnsFollowTheChartsItemsAndKeepTheirPlaces) {
  Show(0x1);
  EXPECT_EQ(Columns(), Cp932ToUtf8("日付 始値 高値 安値 終値"));
  EXPECT_EQ(list->m_colCount, 5);
  EXPECT_EQ(list->m_rowCount, 13);

  // Newly shown items join at the end.
  Show(0x1 | 0xF0, 0, 0x1000);
  EXPECT_EQ(Columns(), Cp932ToUtf8("日付 始値 高値 安値 終値 株平(長) 株平(短) 株平(任) RSI"));

  // The user put RSI second (as the settings sheet does); it keeps that place while the averages
  // go and come back, and they come back at the end.
  std::strcpy(list->m_dispColumns[1], "RSI");
  std::strcpy(list->m_dispColumns[8], "始値");
  Show(0x1, 0, 0x1000);
  EXPECT_EQ(Columns(), Cp932ToUtf8("日付 RSI 高値 安値 終値 始値"));
  Show(0x1 | 0xF0, 0, 0x1000);
  EXPECT_EQ(Columns(), Cp932ToUtf8("日付 RSI 高値 安値 終値 始値 株平(長) 株平(短) 株平(任)"));
  // Only the first line bit brings its column: no column for the average without its line bit.
  Show(0x1 | 0x30, 0, 0x1000);
  EXPECT_EQ(Columns(), Cp932ToUtf8("日付 RSI 高値 安値 終値 始値 株平(長)"));
  // With many columns gone and come back, the survivors keep their order.
  Show(0, 0, 0x1000);
  EXPECT_EQ(Columns(), Cp932ToUtf8("日付 RSI"));
  Show(0x1, 0, 0x1000);
  EXPECT_EQ(Columns(), Cp932ToUtf8("日付 RSI 始値 高値 安値 終値"));

  // The margin balances exist on weekly bars only.
  Show(0x1, 0, 0x70000000);
  EXPECT_EQ(Columns(), Cp932ToUtf8("日付 始値 高値 安値 終値"));
  barKind = 1;
  Show(0x1, 0, 0x70000000);
  EXPECT_EQ(Columns(), Cp932ToUtf8("日付 始値 高値 安値 終値 信用残(売) 信用残(買)"));
}

TEST_F(ListTest, CellsShowTheirValuesByTheirFormats) {
  series.volume[3] = 12345.67f;
  Show(0x1, 0x1);
  struct Case {
    const char* column;
    int row;
    const char* text;
    DWORD format;
  } cases[] = {
      {"日付", 0, "日付", KGRID_CENTER}, {"日付", 4, "2026/ 1/ 8", KGRID_CENTER},
      {"終値", 4, "    1030", KGRID_RIGHT}, {"出来高", 4, "12345.7", KGRID_RIGHT},
  };
  for (const Case& c : cases) {
    KGridCell cell{};
    list->PrepareCell(&cell, ColumnOf(c.column), c.row);
    EXPECT_STREQ(cell.text, c.text) << c.column << " " << c.row;
    EXPECT_EQ(cell.format, c.format) << c.column;
    if (c.row == 0) {
      EXPECT_EQ(cell.textColor, 0x800000u);
      EXPECT_EQ(cell.frame, KGF_RAISED);
    } else {
      EXPECT_EQ(cell.textColor, 0u);
      EXPECT_EQ(cell.bkColor, 0xFFFFFFu);
    }
  }
  // Rows past the bars and columns past the list stay empty.
  KGridCell past{};
  list->PrepareCell(&past, 1, 20);
  EXPECT_STREQ(past.text, "");
  list->PrepareCell(&past, 30, 1);
  EXPECT_STREQ(past.text, "");
}

TEST_F(ListTest, HeaderClicksSortBothWaysWithNonNumbersLastAndTheCursorOnItsBar) {
  for (int b : {2, 7}) indicators->rsi.value[b] = kNaN;
  indicators->rsi.value[9] = 1.0f;
  Show(0x1, 0, 0x1000);
  Click(CellCentre(ColumnOf("終値"), 5));  // the cursor onto bar 4
  ASSERT_EQ(list->m_currentBar, 4);

  struct Step {
    const char* header;
    std::vector<int> rows;
    DWORD descending;
  } steps[] = {
      {"RSI", {9, 0, 1, 3, 4, 5, 6, 8, 10, 11, 2, 7}, 0},
      {"RSI", {11, 10, 8, 6, 5, 4, 3, 1, 0, 9, 2, 7}, 1},
      {"終値", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, 0},
      {"終値", {11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0}, 1},
      {"RSI", {9, 0, 1, 3, 4, 5, 6, 8, 10, 11, 2, 7}, 0},
  };
  for (const Step& s : steps) {
    ClickHeader(s.header);
    EXPECT_EQ(Rows(), s.rows) << s.header << " " << s.descending;
    EXPECT_EQ(list->m_sortDescending, s.descending) << s.header;
    EXPECT_EQ(list->m_sortColumn, ColumnOf(s.header));
    EXPECT_EQ(list->BarOfCurrentRow(), 4) << s.header << " " << s.descending;
  }

  // The view's rebuild keeps the sort; the bar-kind's shorter series puts the cursor on its last bar.
  Fill(6);
  for (int b : {2}) indicators->rsi.value[b] = kNaN;
  Show(0x1, 0, 0x1000, 3);
  EXPECT_EQ(Rows(), (std::vector<int>{0, 1, 3, 4, 5, 2}));
  EXPECT_EQ(list->BarOfCurrentRow(), 4);
  list->m_currentBar = 40;
  list->SelectBar(0);
  EXPECT_EQ(list->BarOfCurrentRow(), 5);

  // Back to the natural order with no current bar.
  list->UnsortRows();
  EXPECT_EQ(Rows(), (std::vector<int>{0, 1, 2, 3, 4, 5}));
  EXPECT_EQ(list->m_currentBar, kListNoBar);
}

TEST_F(ListTest, RowsThatPrintAlikeFollowTheirDates) {
  // 50.01, 50.04 and 50.03 all print "  50.0": they follow their dates in both directions.
  indicators->rsi.value[2] = 50.01f;
  indicators->rsi.value[5] = 50.04f;
  indicators->rsi.value[8] = 50.03f;
  for (int b : {0, 1, 3, 4, 6, 7, 9, 10, 11}) indicators->rsi.value[b] = static_cast<float>(b < 5 ? b : 100 + b);
  Show(0x1, 0, 0x1000);
  ClickHeader("RSI");
  EXPECT_EQ(Rows(), (std::vector<int>{0, 1, 3, 4, 2, 5, 8, 6, 7, 9, 10, 11}));
  ClickHeader("RSI");
  EXPECT_EQ(Rows(), (std::vector<int>{11, 10, 9, 7, 6, 2, 5, 8, 4, 3, 1, 0}));
}

TEST_F(ListTest, AHeaderLetGoAwayFromItsCellSortsNothing) {
  Show(0x1, 0, 0x1000);
  const CPoint rsi = CellCentre(ColumnOf("RSI"), 0);
  const CPoint away = CellCentre(ColumnOf("RSI"), 6);
  struct Case {
    bool comesBack;
    bool sorted;
  } cases[] = {{false, false}, {true, true}};
  for (const Case& c : cases) {
    list->UnsortRows();
    Mouse(WM_LBUTTONDOWN, rsi);
    EXPECT_EQ(list->m_headerPressed, 1u);
    Mouse(WM_MOUSEMOVE, away);
    EXPECT_EQ(list->m_headerPressed, 0u);
    if (c.comesBack) Mouse(WM_MOUSEMOVE, rsi);
    Mouse(WM_LBUTTONUP, c.comesBack ? rsi : away);
    EXPECT_EQ(list->m_sortColumn, c.sorted ? ColumnOf("RSI") : 0) << c.comesBack;
    EXPECT_EQ(list->m_headerPressed, 0u);
    EXPECT_EQ(CWnd::GetCapture(), nullptr);
  }
}

TEST_F(ListTest, HighLowConditionsColourTheValuesWhenTheOptionIsOn) {
  constexpr COLORREF kHigh = 0x0000FF;
  constexpr COLORREF kLow = 0xFF0000;
  g_BDAQuery.rows[13] = {kHigh, kLow, 14};
  g_BDAQuery.highLow[0].SetItem(14, 30.0, 70.0);  // RSI: at most 30 low, at least 70 high
  g_BDAQuery.highLow[1].SetItem(14, 80.0, 20.0);  // weekly: both hold between 20 and 80
  indicators->rsi.value[1] = kNaN;
  struct Case {
    DWORD option;
    WORD kind;
    int bar;  // RSI 20 + 5 × bar
    COLORREF expected;
  } cases[] = {
      {1, 0, 0, kLow},      {1, 0, 2, kLow},       {1, 0, 3, 0xFFFFFF}, {1, 0, 10, kHigh},
      {1, 0, 11, kHigh},    {1, 0, 1, 0xFFFFFF},   {0, 0, 0, 0xFFFFFF}, {0, 0, 11, 0xFFFFFF},
      {1, 1, 6, kLow},      {1, 2, 0, 0xFFFFFF},
  };
  for (const Case& c : cases) {
    barKind = c.kind;
    list->m_highLowDisp = c.option;
    Show(0x1, 0, 0x1000);
    KGridCell cell{};
    list->PrepareCell(&cell, ColumnOf("RSI"), c.bar + 1);
    EXPECT_EQ(cell.bkColor, c.expected) << c.option << " " << c.kind << " " << c.bar;
    // Columns without an analysis item keep the background.
    list->PrepareCell(&cell, ColumnOf("終値"), c.bar + 1);
    EXPECT_EQ(cell.bkColor, 0xFFFFFFu);
  }
  list->m_highLowDisp = 0;
  list->ToggleHighLow();
  EXPECT_EQ(list->m_highLowDisp, 1u);
}

TEST_F(ListTest, ProfileSettingsComeInAndGoBack) {
  ListProfileSettings profile = DefaultListSettings();
  std::strcpy(profile.cellName[0], "日付");
  std::strcpy(profile.cellName[1], "終値");
  std::strcpy(profile.cellName[2], "damaged");
  std::strcpy(profile.cellName[3], "始値");
  profile.cellWidth[1] = 90;
  profile.cellWidth[2] = 0;  // refused: the list keeps its width
  profile.disp.colors[kCcLine] = 0x123456;
  profile.highLowDisp = 1;
  list->TakeProfile(profile);
  Show(0x1);
  // The saved order holds from the first build; names outside the catalogue are dropped.
  EXPECT_EQ(Columns(), Cp932ToUtf8("日付 終値 始値 高値 安値"));
  EXPECT_EQ(list->m_colWidths[1], 90);
  EXPECT_EQ(list->m_colWidths[2], 60);
  EXPECT_EQ(list->m_hLineColor, 0x123456u);
  EXPECT_EQ(list->m_highLowDisp, 1u);

  ListProfileSettings back = DefaultListSettings();
  list->StoreScreenProfile(&back);
  EXPECT_STREQ(back.cellName[1], "終値");
  EXPECT_EQ(back.cellWidth[1], 90);
  EXPECT_EQ(back.disp.colors[kCcLine], 0x123456u);
  EXPECT_EQ(back.highLowDisp, 1u);

  // Closing the list leaves its widths for the profile.
  list->m_colWidths[4] = 77;
  list->DestroyWindow();
  EXPECT_EQ(g_listSettings.cellWidth[1], 90);
  EXPECT_EQ(g_listSettings.cellWidth[4], 77);
}

TEST_F(ListTest, TheGripSitsWhereTheScrollBarsMeet) {
  Fill(40);
  Show(0x1, 0x1, 0x1000);
  const int cx = GetSystemMetrics(SM_CXHSCROLL);
  const int cy = GetSystemMetrics(SM_CXVSCROLL);
  EXPECT_EQ(list->m_gripRect.left, width - cx);
  EXPECT_EQ(list->m_gripRect.top, height - cy);
  EXPECT_EQ(list->m_gripRect.right, width);
}

TEST_F(ListTest, Pictures) {
  Fill(40);
  g_BDAQuery.rows[13] = {0x8080FF, 0xFFC080, 14};
  g_BDAQuery.highLow[0].SetItem(14, 60.0, 150.0);
  list->m_highLowDisp = 1;
  Show(0x1 | 0xF0, 0x1, 0x1000);
  ClickHeader("RSI");
  Click(CellCentre(ColumnOf("終値"), 4));
  PictureFolder pictures;
  const std::string out = pictures + "price-list.png";
  EXPECT_EQ(UnshownInSavedPicture(&host, out), "");
}

using ListOnX = ListTest;

// On X: a person's click on a header sorts by that column, and a click on a row puts the cursor
// on the bar shown there.
TEST_F(ListOnX, ARealClickOnAHeaderSortsAndOneOnARowTakesItsBar) {
  if (std::getenv("TESVANE_TEST_ON_X") == nullptr) GTEST_SKIP() << "real input needs the X display";
  for (int b = 0; b < 12; ++b) indicators->rsi.value[b] = 100.0f - b * 5.0f;
  WithoutScript real;
  host.ShowWindow(SW_HIDE);  // the fixture's list stays out of the way
  LoopHost loopHost;
  ASSERT_TRUE(loopHost.CreateEx(0, kAfxWndClass, "price list on x", WS_POPUP, RECT{200, 150, 840, 510}, nullptr, 0));
  CKListWnd shown(&loopHost);
  shown.MoveWindow(0, 0, 640, 360);
  shown.SetData(&series, indicators.get(), &barKind);
  ChartSettingsRec chart = DefaultChartSettings(false);
  chart.ChartDispPrice = 0x1;
  chart.ChartDispVolume = 0;
  chart.ChartDispAnalys = 0x1000;  // RSI is column 5
  shown.SetDisplayWords(chart);
  shown.Refresh(shown.m_printSettings, 1);
  RECT header{};
  RECT row{};
  shown.GetCellRect(5, 0, &header, FALSE);
  shown.GetCellRect(3, 2, &row, FALSE);
  XDriver driver([&](XInput& x) {
    const auto box = x.WaitForWindow("price list on x", 30000);
    ASSERT_TRUE(box);
    x.Click(box->x + (header.left + header.right) / 2, box->y + (header.top + header.bottom) / 2);
    x.Click(box->x + (row.left + row.right) / 2, box->y + (row.top + row.bottom) / 2);
    loopHost.PostMessage(LoopHost::WM_END_LOOP);
  });
  loopHost.loop.Run(&loopHost, nullptr, [] { return testhooks::Shown{}; }, [](const testhooks::Taken&) {}, "list");
  driver.Join();
  EXPECT_EQ(shown.m_sortColumn, 5);
  EXPECT_EQ(shown.m_sortDescending, 0u);
  EXPECT_EQ(shown.m_rowOrder[0], 11);
  EXPECT_EQ(shown.m_currentBar, 10);
  EXPECT_EQ(shown.BarOfCurrentRow(), 10);
  shown.DestroyWindow();
  loopHost.DestroyWindow();
}

}  // namespace
