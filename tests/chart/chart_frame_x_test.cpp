// On X: a person's keys at a chart window, through the X server.
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <string>

#include "chart/chart_list_wnd.h"
#include "chart/chart_view.h"
#include "chart/engine/chart_profile.h"
#include "platform/win/text.h"
#include "tests/chart/chart_frame_fixture.h"
#include "tests/chart/run_loop_until.h"
#include "tests/support/x_input.h"
#include "widgets/bitmap_button_bar.h"

namespace {

class ChartFrameOnX : public ChartFrameTest {
 protected:
  // A chart of an issue with daily (40 unless said), weekly and monthly bars, shown in front.
  CKChartFrm* OpenInFront(int dailyBars = 40) {
    const std::vector<WORD> g = AddGroup(1);
    if (dailyBars != 40) WriteBars(g[0], Bars(dailyBars));
    WriteBars(g[0], Bars(30, 20230106), kWeeklyRingFirst);
    WriteBars(g[0], Bars(20, 20210101), kMonthlyRingFirst);
    CKChartFrm* f = Open(g[0]);
    if (f == nullptr) return nullptr;
    f->SetForegroundWindow();
    CString title;
    f->GetWindowText(title);
    title_ = Cp932ToUtf8(title.GetString());
    return f;
  }
  std::string title_;
};

// On the driver's thread: until the test's loop has seen what the last key did (at most 10 s).
bool WaitFor(XInput& x, const std::atomic<bool>& seen) {
  for (int i = 0; i < 1000 && !seen; ++i) x.Settle(10);
  return seen;
}

#define SKIP_UNLESS_ON_X() \
  if (std::getenv("TESVANE_TEST_ON_X") == nullptr) GTEST_SKIP() << "real input needs the X display"

TEST_F(ChartFrameOnX, CtrlF2AndF9ChangeTheBars) {
  SKIP_UNLESS_ON_X();
  CKChartFrm* f = OpenInFront();
  ASSERT_NE(f, nullptr);
  CKChartView* v = f->m_pView;
  ASSERT_EQ(v->BarKind(), 0);
  std::atomic<bool> weekly{false};
  XDriver driver([&](XInput& x) {
    ASSERT_TRUE(x.WaitForFocus(title_));
    x.Key("ctrl+F2");  // weekly bars
    ASSERT_TRUE(WaitFor(x, weekly));
    x.Key("F9");  // the next kind: monthly
  });
  EXPECT_TRUE(RunLoopUntil([&] {
    weekly = weekly || v->BarKind() == 1;
    return v->BarKind() == 2;
  }));
  driver.Join();
  EXPECT_TRUE(weekly);
  EXPECT_EQ(v->m_series.count, 20);
}

TEST_F(ChartFrameOnX, TheKeypadPlusStartsTheAdvanceAndAnotherKeyStopsIt) {
  SKIP_UNLESS_ON_X();
  g_chartDispSettings.ChartAutoTimer = 60;  // no step while the keys come
  CKChartFrm* f = OpenInFront();
  ASSERT_NE(f, nullptr);
  CKChartView* v = f->m_pView;
  std::atomic<bool> running{false};
  XDriver driver([&](XInput& x) {
    ASSERT_TRUE(x.WaitForFocus(title_));
    x.Key("KP_Add");
    ASSERT_TRUE(WaitFor(x, running));
    x.Key("a");
  });
  EXPECT_TRUE(RunLoopUntil([&] {
    running = running || v->m_autoAdvance == 1;
    return running && v->m_autoAdvance == 0;
  }));
  driver.Join();
  EXPECT_TRUE(running);
}

// Closing a window whose screen and print settings changed asks twice; the keys answer the boxes
// (Enter keeps the first as the standard, Right and Space decline the second), none of them the
// chart behind.
TEST_F(ChartFrameOnX, TheClosingQuestionsAreAnsweredByKeys) {
  SKIP_UNLESS_ON_X();
  CKChartFrm* f = OpenInFront();
  ASSERT_NE(f, nullptr);
  CKChartView* v = f->m_pView;
  v->m_dispSettings.ChartDispPrice ^= 0x1;
  v->m_printSettings.ChartColorMode ^= 1;
  v->m_changed = kChangedChartDisp | kChangedChartPrint;
  const ChartSettingsRec disp = v->m_dispSettings;
  const ChartSettingsRec print = g_chartPrintSettings;
  WithoutScript real;
  XDriver driver([&](XInput& x) {
    ASSERT_TRUE(x.WaitForFocus(Cp932ToUtf8("株価ﾁｬｰﾄ")));
    x.Key("Return");
    x.Settle(400);
    ASSERT_TRUE(x.WaitForFocus(Cp932ToUtf8("株価ﾁｬｰﾄ")));
    x.Key("Right");
    x.Key("space");
  });
  f->PostMessage(WM_CLOSE);
  EXPECT_TRUE(RunLoopUntil([&] { return g_chartWindowList.CountOpen() == 0; }));
  driver.Join();
  EXPECT_EQ(std::memcmp(&g_chartDispSettings, &disp, sizeof disp), 0);
  EXPECT_EQ(std::memcmp(&g_chartPrintSettings, &print, sizeof print), 0);
}

// A click on the bar's list button shows the price list; Page Up moves its cursor and a wheel turn
// scrolls it.
TEST_F(ChartFrameOnX, TheListButtonShowsThePriceListThatKeysAndTheWheelMove) {
  SKIP_UNLESS_ON_X();
  g_listSettings = DefaultListSettings();
  CKChartFrm* f = OpenInFront(120);
  ASSERT_NE(f, nullptr);
  CKChartView* v = f->m_pView;
  CKListWnd* list = v->m_pList;
  f->ResizeTo(1000, 750);  // the bar's last buttons lie past narrower windows
  PumpPendingMessages();
  CRect button(f->m_pBar->Item(f->m_pBar->FindById(4012))->rect);
  f->m_pBar->ClientToScreen(&button);
  CRect listArea;
  v->GetClientRect(&listArea);
  v->ClientToScreen(&listArea);
  const WORD issue = v->m_issueIndex;
  std::atomic<bool> listed{false};
  std::atomic<bool> paged{false};
  int row = -1;
  int firstAfterKey = -1;
  XDriver driver([&](XInput& x) {
    ASSERT_TRUE(x.WaitForFocus(title_));
    x.Click(button.CenterPoint().x, button.CenterPoint().y);
    ASSERT_TRUE(WaitFor(x, listed));
    x.Key("Prior");
    ASSERT_TRUE(WaitFor(x, paged));
    x.Click(listArea.CenterPoint().x, listArea.CenterPoint().y, 4);  // the wheel forward
  });
  EXPECT_TRUE(RunLoopUntil([&] {
    if (!listed && v->m_listMode == 1) {
      row = list->m_current.row;
      listed = true;
    }
    if (listed && !paged && list->m_current.row != row) {
      EXPECT_LT(list->m_current.row, row);
      firstAfterKey = list->m_firstRow;
      paged = true;
    }
    return paged && list->m_firstRow == firstAfterKey - 1;
  }));
  driver.Join();
  EXPECT_TRUE(paged);
  EXPECT_EQ(v->m_issueIndex, issue);  // Page Up scrolls the list, it steps to no issue
}

// The look-up by code: "/" opens it, the typed digits leave one hit, which Enter takes.
TEST_F(ChartFrameOnX, SlashDigitsAndEnterChangeTheIssue) {
  SKIP_UNLESS_ON_X();
  CKChartFrm* f = OpenInFront();
  ASSERT_NE(f, nullptr);
  const std::vector<WORD> more = AddGroup(3);  // 7201 (the first issue's code again), 7202, 7203
  CKChartView* v = f->m_pView;
  const std::string call = Cp932ToUtf8("呼出");
  WithoutScript real;
  XDriver driver([&](XInput& x) {
    ASSERT_TRUE(x.WaitForFocus(title_));
    x.Key("slash");
    ASSERT_TRUE(x.WaitForFocus(call));
    for (const char* digit : {"7", "2", "0", "3"}) x.Key(digit);
    x.Settle();
    x.Key("Return");
    ASSERT_TRUE(x.WaitWindowGone(call));
  });
  EXPECT_TRUE(RunLoopUntil([&] { return v->m_issueIndex == more[2]; }));
  driver.Join();
  EXPECT_EQ(theIssueTable.CurrentGroupPos, 3);
}

}  // namespace
