// On X: a person's keys at a chart window, through the X server, and what the window then shows.
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "chart/chart_list_wnd.h"
#include "chart/chart_view.h"
#include "chart/engine/chart_profile.h"
#include "platform/afx/dc.h"
#include "platform/afx/screenshot.h"
#include "platform/win/text.h"
#include "tests/chart/chart_frame_fixture.h"
#include "tests/chart/run_loop_until.h"
#include "tests/support/picture_folder.h"
#include "tests/support/saved_picture.h"
#include "tests/support/window_pixels.h"
#include "tests/support/x_damage.h"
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

// On the driver's thread: until the test's loop has seen what the last key did.
bool WaitFor(XInput& x, const std::atomic<bool>& seen) {
  return x.WaitUntil([&] { return seen.load(); });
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

// A chart opened reaches the screen in one frame of the whole window, its last: no frame of a
// window not painted yet, no repeat of the same pixels.
TEST_F(ChartFrameOnX, AnOpenedChartReachesTheScreenInOneWholeFrame) {
  SKIP_UNLESS_ON_X();
  XDamageWatch damage;
  ASSERT_TRUE(damage.Ready()) << "no Damage extension on the display";
  CKChartFrm* f = OpenInFront();
  ASSERT_NE(f, nullptr);
  std::atomic<unsigned long> window{0};
  std::atomic<bool> settled{false};
  XDriver driver([&](XInput& x) {
    const std::optional<XWindowBox> box = x.WaitForWindow(title_);
    ASSERT_TRUE(box);
    // Whatever the window manager's later answers make the chart draw is drawn by now.
    ASSERT_TRUE(x.WaitWindowManager());
    ASSERT_TRUE(x.WaitIdle(box->id));
    window = box->id;
    settled = true;
  });
  EXPECT_TRUE(RunLoopUntil([&] { return settled.load(); }));
  driver.Join();
  const XDamageTally drawn = damage.Of(window);
  EXPECT_EQ(drawn.wholeWindow, 1);
  EXPECT_EQ(drawn.rectangles, 1) << "rectangles drawn after the first frame";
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

// The dates of the price list show whole in the date column's default 65 pixels: in each row the
// date's ink keeps clear of the cell's edges, as wide as a date drawn alone, where a wider face
// cut it at both ends.
TEST_F(ChartFrameOnX, ThePriceListsDatesShowWholeInTheirDefaultColumn) {
  SKIP_UNLESS_ON_X();
  g_listSettings = DefaultListSettings();
  CKChartFrm* f = OpenInFront(120);
  ASSERT_NE(f, nullptr);
  CKChartView* v = f->m_pView;
  CKListWnd* list = v->m_pList;
  f->ResizeTo(1000, 750);
  PumpPendingMessages();
  CRect button(f->m_pBar->Item(f->m_pBar->FindById(4012))->rect);
  f->m_pBar->ClientToScreen(&button);
  std::atomic<bool> listed{false};
  XDriver driver([&](XInput& x) {
    ASSERT_TRUE(x.WaitForFocus(title_));
    x.Click(button.CenterPoint().x, button.CenterPoint().y);
    ASSERT_TRUE(WaitFor(x, listed));
  });
  EXPECT_TRUE(RunLoopUntil([&] { return listed = listed || v->m_listMode == 1; }));
  driver.Join();
  ASSERT_TRUE(listed);
  PumpPendingMessages();
  ASSERT_EQ(list->m_colWidths[0], 65);
  CRect client;
  list->GetClientRect(&client);
  const std::vector<DWORD> pixels = WindowPixels(list);
  auto dark = [&](int x, int y) {
    const DWORD p = pixels[static_cast<std::size_t>(y) * client.Width() + x];
    return (p & 0xFF) + ((p >> 8) & 0xFF) + ((p >> 16) & 0xFF) < 300;
  };
  int rows = 0;
  for (int row = list->m_fixedRows; row < list->m_rowCount; ++row) {
    RECT cell{};
    if (!list->GetCellRect(0, row, &cell, TRUE) || row == list->m_current.row) continue;
    int first = -1;
    int last = -1;
    for (int x = cell.left; x < cell.right; ++x) {
      for (int y = cell.top + 1; y < cell.bottom - 1; ++y) {
        if (!dark(x, y)) continue;
        if (first < 0) first = x;
        last = x;
        break;
      }
    }
    ASSERT_GE(first, 0) << "row " << row << " shows no date";
    EXPECT_GT(first, cell.left + 2) << "row " << row;
    EXPECT_LT(last, cell.right - 2) << "row " << row;
    EXPECT_GE(last - first, 50) << "row " << row;
    ++rows;
  }
  EXPECT_GT(rows, 10);
  PictureFolder pictures;
  EXPECT_TRUE(AfxSaveScreenImage((pictures + "price-list-dates-x.png").c_str()));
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
    x.Key("Return");
    ASSERT_TRUE(x.WaitWindowGone(call));
  });
  EXPECT_TRUE(RunLoopUntil([&] { return v->m_issueIndex == more[2]; }));
  driver.Join();
  EXPECT_EQ(theIssueTable.CurrentGroupPos, 3);
}

// The monthly chart reached by keys: the peak's swing label, which the rule puts 30 rows over a
// price at the top of the pane (under the read-out strip), shows whole inside the price pane.
TEST_F(ChartFrameOnX, TheTopSwingLabelOfTheMonthlyChartShowsWhole) {
  SKIP_UNLESS_ON_X();
  g_chartDispSettings.ChartDispPrice = 0x800000;  // the swing labels alone
  g_chartDispSettings.colors[kCcMaxMinText] = 0x00AA00;
  const std::vector<WORD> g = AddGroup(1);
  // Twenty months rising to a peak at month 12, then falling away.
  PriceBlock months{};
  for (int k = 0; k < 20; ++k) {
    const LONG mid = 1000 + (k <= 12 ? k : 24 - k) * 40;
    months.records[k] = {20210101 + (k / 12) * 10000 + (k % 12) * 100, mid, mid + 5, mid - 5, mid, 100.0f, 1.0f};
  }
  months.count = 20;
  WriteBars(g[0], Bars(30, 20230106), kWeeklyRingFirst);
  WriteBars(g[0], months, kMonthlyRingFirst);
  CKChartFrm* f = Open(g[0]);
  ASSERT_NE(f, nullptr);
  f->SetForegroundWindow();
  CString title;
  f->GetWindowText(title);
  CKChartView* v = f->m_pView;
  PictureFolder pictures;
  std::atomic<bool> monthly{false}, done{false};
  XDriver driver([&](XInput& x) {
    ASSERT_TRUE(x.WaitForFocus(Cp932ToUtf8(title.GetString())));
    x.Key("ctrl+F2");  // weekly bars
    x.Key("F9");  // monthly
    EXPECT_TRUE(WaitFor(x, monthly));
    done = true;
  });
  EXPECT_TRUE(RunLoopUntil([&] {
    monthly = monthly || v->BarKind() == 2;
    return done.load();
  }));
  driver.Join();
  ASSERT_EQ(v->BarKind(), 2);
  v->UpdateWindow();
  EXPECT_EQ(UnshownInSavedPicture(f, pictures + "chart-monthly-swing-label-x.png"), "");
  const RECT pane = v->m_layout.m_pricePane;
  const int x = v->m_layout.VisibleBarX(12 - v->m_layout.m_firstVisible);
  CClientDC dc(v);
  int first = -1, last = -1;
  // The read-out strip and the price pane: a label cut off by the pane's edge shows only in part.
  for (int y = 0; y < pane.bottom; ++y)
    for (int px = x - 30; px < x + 30; ++px) {
      const COLORREF c = dc.GetPixel(px, y);
      if (GetRValue(c) == 0 && GetGValue(c) > 0x40 && GetBValue(c) < 0x80) {
        if (first < 0) first = y;
        last = y;
      }
    }
  ASSERT_GE(first, 0) << "no label near the peak";
  EXPECT_GE(first, pane.top);
  EXPECT_GE(last - first, -g_chartDispSettings.dateFont.lfHeight) << "the date and the price, two lines";
}

// A chart opens as a whole window of 800 x 480 below the main window's band, the window manager's
// frame and title included, and its placement read back (as its close saves it) and given again
// leaves it where it is.
TEST_F(ChartFrameOnX, TheChartsPlacementIsItsWholeWindowAndComesBackTheSame) {
  SKIP_UNLESS_ON_X();
  CKChartFrm* f = OpenInFront();
  ASSERT_NE(f, nullptr);
  XInput x;
  ASSERT_TRUE(x.Ready());
  std::optional<XWindowBox> outer;
  auto outerOnScreen = [&] {
    const std::optional<XWindowBox> client = x.ShownWindow(title_);
    outer = client ? x.OuterBox(*client) : std::nullopt;
    return outer ? CRect(outer->x, outer->y, outer->x + outer->width, outer->y + outer->height) : CRect();
  };
  CRect placed;
  f->GetWindowRect(&placed);
  EXPECT_EQ(placed.Width(), 800);
  EXPECT_EQ(placed.Height(), 480);
  EXPECT_EQ(placed.top - placed.left, 120);
  EXPECT_TRUE(RunLoopUntil([&] { return outerOnScreen() == placed; }, 3000)) << outerOnScreen().top;
  for (int round = 0; round < 3; ++round) {
    WINDOWPLACEMENT wp{};
    wp.length = sizeof wp;
    ASSERT_TRUE(f->GetWindowPlacement(&wp));
    EXPECT_EQ(CRect(wp.rcNormalPosition), placed) << round;
    ASSERT_TRUE(f->SetWindowPlacement(&wp));
    PumpPendingMessages();
  }
  EXPECT_TRUE(RunLoopUntil([&] { return outerOnScreen() == placed; }, 3000)) << outerOnScreen().top;
}

}  // namespace
