// The chart view's mouse, keys, cursors, scrolling and painting, driven by the window messages a
// person's input makes, on a chart opened through the manager.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <vector>

#include "chart/chart_price.h"
#include "platform/afx/dc.h"
#include "platform/afx/menu.h"
#include "platform/afx/popup_menu.h"
#include "platform/afx/wnd_class.h"
#include "platform/win/clock.h"
#include "platform/win/text.h"
#include "tests/chart/chart_window_fixture.h"
#include "tests/support/loop_host.h"
#include "tests/support/picture_folder.h"
#include "tests/support/saved_picture.h"
#include "tests/support/window_pixels.h"
#include "tests/support/x_input.h"

namespace {

class ChartViewInputTest : public ChartWindowTest {
 protected:
  // A daily chart of n bars, shown with the newest bars at the right.
  CKChartView* Open(int n = 150) {
    const WORD issue = AddIssue(7203);
    WriteBars(issue, Bars(n));
    EXPECT_EQ(g_chartWindowList.OpenChart(issue), kChartOpened);
    PumpPendingMessages();
    CKChartView* view = ViewOf(0);
    if (view != nullptr) view->UpdateWindow();
    return view;
  }
  static void Mouse(CKChartView* view, UINT message, int x, int y) {
    view->SendMessage(message, message == WM_MOUSEMOVE || message == WM_LBUTTONUP ? 0 : MK_LBUTTON,
                      MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y)));
  }
  static void Drag(CKChartView* view, POINT from, POINT to) {
    Mouse(view, WM_LBUTTONDOWN, from.x, from.y);
    Mouse(view, WM_MOUSEMOVE, (from.x + to.x) / 2, (from.y + to.y) / 2);
    Mouse(view, WM_MOUSEMOVE, to.x, to.y);
    Mouse(view, WM_LBUTTONUP, to.x, to.y);
  }
  static std::vector<DWORD> Pixels(CKChartView* view) { return WindowPixels(view); }
  // What the moves, scrolls and XOR lines left on the window is what a whole repaint draws, from
  // the top down to the volume pane's bottom (what the cursor lines and scrolling touch there).
  static void ExpectAsRepainted(CKChartView* view, const char* what) {
    PumpPendingMessages();
    view->UpdateWindow();
    const std::vector<DWORD> shown = Pixels(view);
    view->Invalidate(FALSE);
    view->UpdateWindow();
    const std::vector<DWORD> fresh = Pixels(view);
    CRect client;
    view->GetClientRect(&client);
    const std::size_t upper = static_cast<std::size_t>(view->m_layout.m_volumePane.bottom) * client.Width();
    EXPECT_TRUE(std::equal(shown.begin(), shown.begin() + upper, fresh.begin())) << what;
  }
};

TEST_F(ChartViewInputTest, TheDateCursorGoesIntoTheFuturePlacesAndBack) {
  CKChartView* view = Open();
  ASSERT_NE(view, nullptr);
  CKChartLayout& l = view->m_layout;
  ASSERT_EQ(l.m_futureBars, 2);
  EXPECT_EQ(view->ToggleDateCursor(), 1u);
  EXPECT_EQ(l.m_cursorBar, 149);
  // Right from the newest bar into the two empty places, and no further; Shift+End goes back.
  for (int i = 0; i < 4; ++i) view->OnDateKey(kCursorBarRight, 0);
  EXPECT_EQ(l.m_cursorBar, 151);
  view->OnDateKey(kCursorNewestBar, 1);
  EXPECT_EQ(l.m_cursorBar, 149);
  ExpectAsRepainted(view, "at the newest bar");

  // Shift+Home takes the cursor to bar 0 and scrolls there; Right on the last visible bar scrolls
  // by one bar and keeps the cursor shown.
  view->OnDateKey(kCursorFirstBar, 1);
  EXPECT_EQ(l.m_cursorBar, 0);
  EXPECT_EQ(l.m_firstVisible, 0);
  for (int i = 1; i < l.m_visibleCount; ++i) view->OnDateKey(kCursorBarRight, 0);
  EXPECT_EQ(l.m_cursorBar, l.m_visibleCount - 1);
  EXPECT_EQ(l.m_firstVisible, 0);
  view->OnDateKey(kCursorBarRight, 0);
  EXPECT_EQ(l.m_firstVisible, 1);
  EXPECT_EQ(l.m_cursorBar, l.m_visibleCount);
  ExpectAsRepainted(view, "scrolled by the cursor");
  // Shift+Right moves ten bars and scrolls ten.
  view->OnDateKey(kCursorBarRight, 1);
  EXPECT_EQ(l.m_cursorBar, l.m_visibleCount + 10);
  EXPECT_EQ(l.m_firstVisible, 11);
  ExpectAsRepainted(view, "ten bars on");

  // With the cursor off, Home and End scroll to the oldest and the newest bars.
  view->ToggleDateCursor();
  view->OnDateKey(kCursorNewestBar, 0);
  EXPECT_EQ(l.m_firstVisible, l.m_maxFirst);
  view->OnDateKey(kCursorFirstBar, 1);
  EXPECT_EQ(l.m_firstVisible, 0);
  view->OnDateKey(kCursorBarRight, 1);
  EXPECT_EQ(l.m_firstVisible, 10);
  ExpectAsRepainted(view, "scrolled without the cursor");
}

TEST_F(ChartViewInputTest, ADragAtTheRightEdgeScrollsABarEveryTick) {
  VirtualClock clock;
  CKChartView* view = Open();
  ASSERT_NE(view, nullptr);
  CKChartLayout& l = view->m_layout;
  view->OnDateKey(kCursorFirstBar, 0);
  ASSERT_EQ(l.m_firstVisible, 0);
  view->ToggleDateCursor();
  // Pressed a pixel inside the plot's right edge and held there.
  const int x = l.m_plot.right - 2, y = l.m_pricePane.top + 20;
  Mouse(view, WM_LBUTTONDOWN, x, y);
  const int afterPress = l.m_firstVisible;
  EXPECT_LE(afterPress, 1);
  clock.Advance(100);  // the 5 ms timer ticks every 10 ms
  PumpPendingMessages();
  EXPECT_GE(l.m_firstVisible, afterPress + 8);
  EXPECT_LE(l.m_firstVisible, afterPress + 11);
  clock.Advance(2000);
  EXPECT_EQ(l.m_firstVisible, l.m_maxFirst);
  EXPECT_EQ(l.m_cursorBar, l.m_totalBars - 1);  // the last of the empty places
  Mouse(view, WM_LBUTTONUP, x, y);
  EXPECT_EQ(CWnd::GetCapture(), nullptr);
  // Released, the timer scrolls no more.
  view->OnDateKey(kCursorFirstBar, 1);
  clock.Advance(100);
  EXPECT_EQ(l.m_firstVisible, 0);
  ExpectAsRepainted(view, "after the auto-scroll");
}

TEST_F(ChartViewInputTest, TheDividerDraggedSetsTheRatio) {
  CKChartView* view = Open();
  ASSERT_NE(view, nullptr);
  CKChartLayout& l = view->m_layout;
  const RECT strip = l.m_dateStrip;
  const int grab = strip.top + 3;
  // While dragged, the marker lines are drawn and taken away again as the divider moves.
  Mouse(view, WM_LBUTTONDOWN, 100, grab);
  EXPECT_EQ(view->m_dividerDrag, 1u);
  Mouse(view, WM_MOUSEMOVE, 100, grab + 40);
  EXPECT_EQ(view->m_dividerY, strip.top + 40);
  ExpectAsRepainted(view, "while the divider is dragged");
  Mouse(view, WM_LBUTTONUP, 100, grab + 40);
  const int room = (l.m_plot.bottom - l.m_plot.top) - (strip.bottom - strip.top);
  EXPECT_EQ(l.m_ratio, (strip.top + 40 - l.m_plot.top) * 1000 / room);
  EXPECT_EQ(view->m_dividerDrag, 0u);
  EXPECT_EQ(CWnd::GetCapture(), nullptr);

  // Down to the bottom: no height is left to the oscillators.
  Drag(view, {100, l.m_dateStrip.top + 1}, {100, 5000});
  EXPECT_EQ(l.m_ratio, 1000);
  EXPECT_EQ(l.m_oscArea.bottom - l.m_oscArea.top, 0);
  // Up past the price pane's top: the ratio is 0.
  Drag(view, {100, l.m_dateStrip.top + 1}, {100, -300});
  EXPECT_EQ(l.m_ratio, 0);
}

TEST_F(ChartViewInputTest, TheMenuOffersWhatIsShownAndTheClickedPanesItems) {
  CKChartView* view = Open();
  ASSERT_NE(view, nullptr);
  const CKChartLayout& l = view->m_layout;
  struct Case {
    const char* what;
    POINT at;
    UINT firstDisplayItem;  // 0: no 表示 submenu
  } cases[] = {
      {"price pane", {l.m_plot.left + 50, l.m_pricePane.top + 10}, 1072},
      {"volume pane", {l.m_plot.left + 50, l.m_volumePane.bottom - 3}, 1082},
      {"oscillators", {l.m_plot.left + 50, l.m_oscArea.top + 5}, 1088},
      {"read-out box", {l.m_plot.left + 50, l.m_topBox.top + 2}, 0},
  };
  for (const Case& c : cases) {
    std::vector<UINT> top;
    UINT display = 0, margin = kNoMenuItem;
    AfxSetPopupMenuChooser([&](const CMenu& menu) -> UINT {
      for (const CMenu::Item& item : menu.items()) {
        top.push_back(item.popup ? 0xFFFF : item.id);
        if (item.popup && item.text.Find("表示") == 0) {
          display = item.popup->GetMenuItemID(0);
          margin = item.popup->GetMenuState(1095, MF_BYCOMMAND);
        }
      }
      // The shown kind and width are checked and disabled.
      EXPECT_EQ(menu.GetMenuState(1056, MF_BYCOMMAND) & (MF_CHECKED | MF_DISABLED), MF_CHECKED | MF_DISABLED);
      EXPECT_EQ(menu.GetMenuState(1060, MF_BYCOMMAND) & MF_CHECKED, MF_CHECKED);
      EXPECT_EQ(menu.GetMenuState(1068, MF_BYCOMMAND) & MF_CHECKED, 0u);
      return 0;
    });
    view->SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(static_cast<WORD>(c.at.x), static_cast<WORD>(c.at.y)));
    const std::vector<UINT> expected = c.firstDisplayItem != 0
                                           ? std::vector<UINT>{0xFFFF, 0xFFFF, 0xFFFF, 0, 0xFFFF, 1069, 1070}
                                           : std::vector<UINT>{0xFFFF, 0xFFFF, 0xFFFF, 0, 1069, 1070};
    EXPECT_EQ(top, expected) << c.what;
    EXPECT_EQ(display, c.firstDisplayItem) << c.what;
    // The margin pane needs weekly bars.
    if (c.firstDisplayItem == 1088) {
      EXPECT_EQ(margin & MF_GRAYED, MF_GRAYED);
    }
  }
  // A chosen width reaches the view.
  AfxSetPopupMenuChooser([](const CMenu&) -> UINT { return 1062; });
  view->SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(60, 60));
  AfxSetPopupMenuChooser(nullptr);
  PumpPendingMessages();
  EXPECT_EQ(view->m_layout.m_widthSize, 3);
}

TEST_F(ChartViewInputTest, DoubleClickShowsAnOscillatorAloneAndAgainShowsAll) {
  CKChartView* view = Open();
  ASSERT_NE(view, nullptr);
  const CKChartLayout& l = view->m_layout;
  ASSERT_NE(l.m_oscPanes[1].kind, 0u);
  const RECT second = l.m_oscPanes[1].rect;
  Mouse(view, WM_LBUTTONDBLCLK, l.m_plot.left + 30, (second.top + second.bottom) / 2);
  for (int i = 0; i < kOscPaneCount && l.m_oscPanes[i].kind != 0; ++i) {
    EXPECT_EQ((l.m_oscPanes[i].flags & kOscMaximised) != 0, i == 1) << i;
  }
  Mouse(view, WM_LBUTTONDBLCLK, l.m_plot.left + 30, l.m_oscArea.top + 1);
  for (const ChartOscPane& pane : l.m_oscPanes) EXPECT_EQ(pane.flags & kOscMaximised, 0) << pane.kind;
}

TEST_F(ChartViewInputTest, ThePriceCursorFollowsThePointerAndTheKeys) {
  CKChartView* view = Open();
  ASSERT_NE(view, nullptr);
  CKChartLayout& l = view->m_layout;
  EXPECT_EQ(view->TogglePriceCursor(), 1u);
  // Dragged to a row of the price pane: its price.
  const int y = l.m_pricePane.top + 40;
  Mouse(view, WM_LBUTTONDOWN, l.m_plot.left + 100, y);
  Mouse(view, WM_LBUTTONUP, l.m_plot.left + 100, y);
  std::int16_t row = static_cast<std::int16_t>(y);
  EXPECT_EQ(l.m_priceCursorY, y);
  EXPECT_EQ(l.m_priceCursorValue, view->m_pPrice->ValueAtY(row, 0));
  ExpectAsRepainted(view, "the price cursor placed");
  // Up: a few rows higher, to the next value shown.
  const std::int32_t before = l.m_priceCursorValue;
  view->OnPriceKey(kCursorPriceUp, 0);
  EXPECT_LT(l.m_priceCursorY, y);
  EXPECT_GE(l.m_priceCursorY, y - 100);
  EXPECT_GT(l.m_priceCursorValue, before);
  ExpectAsRepainted(view, "the price cursor moved up");
  // From the divider strip Up starts at the strip's top.
  l.m_priceCursorY = static_cast<std::int16_t>(l.m_dateStrip.top + 3);
  view->OnPriceKey(kCursorPriceUp, 0);
  EXPECT_LT(l.m_priceCursorY, l.m_dateStrip.top);
}

TEST_F(ChartViewInputTest, ATrendLineIsDrawnByTheMouseAndTheCommandsFollowIt) {
  CKChartView* view = Open();
  ASSERT_NE(view, nullptr);
  const CKChartLayout& l = view->m_layout;
  struct Rule {
    UINT id;
    DWORD enabled;
  };
  auto expect = [&](std::initializer_list<Rule> rules, const char* when) {
    for (const Rule& r : rules) EXPECT_EQ(view->CanTLineCommand(r.id), r.enabled) << when << " " << r.id;
  };
  expect({{1380, 1}, {1383, 0}, {1385, 0}, {1381, 0}, {1382, 0}, {1384, 0}, {1379, 0}}, "no lines");
  view->OnTLineDraw();
  ASSERT_EQ(view->m_tlineEditMode, 1u);
  const int x = l.m_plot.left + 60, y = l.m_pricePane.top + 30;
  Drag(view, {x, y}, {x + 120, y + 40});
  EXPECT_EQ(view->m_tlineCount, 1);
  EXPECT_TRUE(view->TLinesModified());
  expect({{1380, 1}, {1383, 1}, {1385, 1}, {1381, 1}, {1382, 0}, {1384, 1}}, "one line drawn");
  view->OnTLineCopy();
  view->OnTLinePaste();
  EXPECT_EQ(view->m_tlineCount, 2);
  view->OnTLineUndo();
  EXPECT_EQ(view->m_tlineCount, 1);
  // A press on no line ends the editing; the commands that need it are off again.
  Mouse(view, WM_LBUTTONDOWN, x, l.m_pricePane.bottom - 2);
  Mouse(view, WM_LBUTTONUP, x, l.m_pricePane.bottom - 2);
  EXPECT_EQ(view->m_tlineEditMode, 0u);
  expect({{1383, 1}, {1382, 0}, {1384, 0}}, "editing ended");
  // Without trend lines shown nothing is enabled.
  view->m_pSettings->ChartDispPrice &= ~0x400000u;
  expect({{1380, 0}, {1383, 0}}, "lines hidden");
  view->m_pSettings->ChartDispPrice |= 0x400000u;
  // Drawn, the line shows in the price pane, and the window is as a repaint draws it.
  ExpectAsRepainted(view, "with a trend line");
  // The closing question about the changed lines is answered No.
  testhooks::QueueButton(IDNO);
}

TEST_F(ChartViewInputTest, TheGripIsDrawnRaised) {
  CKChartView* view = Open();
  ASSERT_NE(view, nullptr);
  const RECT grip = view->m_layout.m_sizeGrip;
  ASSERT_FALSE(CRect(grip).IsRectEmpty());
  CClientDC dc(view);
  // The grip bitmap's white ridge lies in the centred 10 x 10 square.
  const int left = grip.left + (grip.right - grip.left - 10) / 2;
  const int top = grip.top + (grip.bottom - grip.top - 10) / 2;
  EXPECT_EQ(dc.GetPixel(left + 1, top + 8), 0xFFFFFFu);
  EXPECT_EQ(dc.GetPixel(left + 2, top + 8), 0x808080u);
}

using ChartViewOnX = ChartViewInputTest;

// On X, with a person's mouse through the X server: a trend line drawn in the price pane, the date
// cursor dragged to a bar, the divider dragged down and the frame sized by its grip.
TEST_F(ChartViewOnX, ATrendLineTheCursorTheDividerAndTheGripAreDragged) {
  if (std::getenv("TESVANE_TEST_ON_X") == nullptr) GTEST_SKIP() << "real input needs the X display";
  CKChartView* view = Open();
  ASSERT_NE(view, nullptr);
  CKChartFrm* frame = g_chartWindowList.frames[0];
  CKChartLayout& l = view->m_layout;
  view->ToggleDateCursor();
  view->OnTLineDraw();
  auto screen = [view](int x, int y) {
    CPoint p(x, y);
    view->ClientToScreen(&p);
    return p;
  };
  const int left = l.m_plot.left, top = l.m_pricePane.top;
  const CPoint lineFrom = screen(left + 60, top + 30), lineTo = screen(left + 260, top + 80);
  const CPoint empty = screen(left + 10, top + 5);
  const DWORD lineDate = view->m_series.date[l.m_firstVisible + 60 / l.m_barWidth - 1];
  const CPoint cursorFrom = screen(left + 100, top + 100), cursorTo = screen(left + 301, top + 100);
  const std::int16_t expectedBar =
      static_cast<std::int16_t>(l.m_firstVisible + (301 - l.m_barWidth / 2) / l.m_barWidth);
  const int room = (l.m_plot.bottom - l.m_plot.top) - (l.m_dateStrip.bottom - l.m_dateStrip.top);
  const int expectedRatio = (l.m_dateStrip.top + 30 - l.m_plot.top) * 1000 / room;
  const CPoint dividerFrom = screen(left + 200, l.m_dateStrip.top + 3), dividerTo = screen(left + 200, l.m_dateStrip.top + 33);
  const CPoint grip = screen((l.m_sizeGrip.left + l.m_sizeGrip.right) / 2, (l.m_sizeGrip.top + l.m_sizeGrip.bottom) / 2);
  CRect before;
  frame->GetWindowRect(&before);
  const LONG clientWidth = l.m_client.right, clientHeight = l.m_client.bottom;
  CString title;
  frame->GetWindowText(title);

  WithoutScript real;
  LoopHost host;
  ASSERT_TRUE(host.CreateEx(0, kAfxWndClass, "chart loop", WS_POPUP, RECT{0, 0, 1, 1}, nullptr, 0));
  std::int16_t barAfterCursor = -1;
  // The program takes the X events in their order; each step waits until it has taken the last,
  // looking at plain numbers of the view that only the program's thread writes.
  XDriver driver([&](XInput& x) {
    ASSERT_TRUE(x.WaitForWindow(Cp932ToUtf8(title.GetString())));
    x.Drag(lineFrom.x, lineFrom.y, lineTo.x, lineTo.y);
    x.Click(empty.x, empty.y);  // on no line: the editing ends
    ASSERT_TRUE(x.WaitUntil([&] { return view->m_tlineEditMode == 0; }));
    x.Drag(cursorFrom.x, cursorFrom.y, cursorTo.x, cursorTo.y);
    ASSERT_TRUE(x.WaitUntil([&] { return l.m_cursorBar == expectedBar && view->m_cursorDrag == 0; }));
    barAfterCursor = l.m_cursorBar;
    x.Drag(dividerFrom.x, dividerFrom.y, dividerTo.x, dividerTo.y);
    ASSERT_TRUE(x.WaitUntil([&] { return l.m_ratio == expectedRatio && view->m_dividerDrag == 0; }));
    x.Drag(grip.x, grip.y, grip.x + 80, grip.y + 60);
    ASSERT_TRUE(x.WaitUntil([&] { return l.m_client.right == clientWidth + 80 && l.m_client.bottom == clientHeight + 60; }))
        << "client " << l.m_client.right << "x" << l.m_client.bottom << ", from " << clientWidth << "x" << clientHeight;
    host.PostMessage(LoopHost::WM_END_LOOP);
  });
  host.loop.Run(frame, nullptr, [] { return testhooks::Shown{}; }, [](const testhooks::Taken&) {}, "chart");
  driver.Join();
  host.DestroyWindow();

  EXPECT_EQ(view->m_tlineCount, 1);
  EXPECT_EQ(view->m_tlines[0].date1, lineDate);
  EXPECT_EQ(view->m_tlineEditMode, 0u);
  EXPECT_EQ(barAfterCursor, expectedBar);
  EXPECT_EQ(l.m_ratio, expectedRatio);
  CRect after;
  frame->GetWindowRect(&after);
  EXPECT_EQ(after.Width() - before.Width(), 80);
  EXPECT_EQ(after.Height() - before.Height(), 60);
  PictureFolder pictures;
  EXPECT_EQ(UnshownInSavedPicture(frame, pictures + "chart-view-on-x.png"), "");
  testhooks::QueueButton(IDNO);  // the closing question about the new line
}

}  // namespace
