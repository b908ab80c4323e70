// On X: a person's keys and clicks on an intraday chart, its tool bar and the settings dialog.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/win/text.h"
#include "platform/win/user.h"
#include "realtime/real_set_dlg.h"
#include "tests/realtime/real_chart_fixture.h"
#include "tests/support/loop_host.h"
#include "tests/support/own_x_server.h"
#include "tests/support/x_input.h"

namespace {

#define SKIP_UNLESS_ON_X() \
  if (std::getenv("TESVANE_TEST_ON_X") == nullptr) GTEST_SKIP() << "real input needs the X display"

// Runs the loop while the driver sends input; every 20 ms it hands the chart's state to the
// driver's thread.
class WatchHost : public LoopHost {
 public:
  std::function<void()> onTick;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_TIMER && onTick) onTick();
    return LoopHost::WindowProc(message, wParam, lParam);
  }
};

// On the driver's thread: until the value is what the last input should have made it.
bool WaitFor(XInput& x, const std::atomic<int>& value, int expected) {
  return x.WaitUntil([&] { return value == expected; });
}

using RealChartOnX = RealChartWindowTest;

TEST_F(RealChartOnX, KeysClicksAndToolBarButtons) {
  SKIP_UNLESS_ON_X();
  CRealFrm* f = Open(*DaysOfTicks({15}, 30), 1);
  ASSERT_NE(f, nullptr);
  CRealView* v = f->View();
  CString title;
  f->GetWindowText(title);
  const std::string name = Cp932ToUtf8(title.GetString());
  CRect plot = v->PlotRect();
  v->ClientToScreen(&plot);
  CRect frameRect;
  f->GetWindowRect(&frameRect);
  CRect button = f->ToolBar().GetItemRect(4);  // 1405
  f->ToolBar().ClientToScreen(&button);
  const int recordX = plot.left + v->m_plot.points[4].x - v->m_scrollPos;

  std::atomic<int> cursor{-1}, shown{-1}, mode{-1};
  WithoutScript real;
  WatchHost host;
  ASSERT_TRUE(host.CreateEx(0, nullptr, "watch", WS_POPUP, RECT{1270, 1014, 1271, 1015}, nullptr, 0));
  host.SetTimer(1, 20);
  host.onTick = [&] {
    cursor = v->m_cursor;
    shown = v->m_cursorShown ? 1 : 0;
    mode = v->m_look.mode;
  };
  XDriver driver([&](XInput& x) {
    ASSERT_TRUE(x.WaitForWindow(name));
    x.Click(recordX + 1, plot.top + 20);  // picks record 4 and gives the chart the keys
    ASSERT_TRUE(WaitFor(x, cursor, 4));
    EXPECT_TRUE(WaitFor(x, shown, 1));
    x.Key("Left");
    EXPECT_TRUE(WaitFor(x, cursor, 3));
    x.Key("Right");
    EXPECT_TRUE(WaitFor(x, cursor, 4));
    x.Key("shift+Left");
    EXPECT_TRUE(WaitFor(x, cursor, 0));
    x.Key("shift+Right");
    EXPECT_TRUE(WaitFor(x, cursor, 12));
    x.Key("Right");
    EXPECT_TRUE(WaitFor(x, cursor, 12));
    x.Key("Home");
    EXPECT_TRUE(WaitFor(x, shown, 0));
    x.Key("Home");
    EXPECT_TRUE(WaitFor(x, shown, 1));
    for (int expected : {1, 2, 3, 4, 0}) {
      x.Click(button.CenterPoint().x, button.CenterPoint().y);
      EXPECT_TRUE(WaitFor(x, mode, expected)) << expected;
    }
    host.PostMessage(LoopHost::WM_END_LOOP);
  });
  host.loop.Run(&host, nullptr, [] { return testhooks::Shown{}; }, [](const testhooks::Taken&) {}, "chart");
  driver.Join();
  EXPECT_EQ(v->m_cursor, 12);
  EXPECT_EQ(v->m_look.mode, 0);
  EXPECT_EQ(std::string(v->ReadOut().GetString()).substr(0, 24), "2004年 3月15日　15時00分");
  host.DestroyWindow();
}

// The chart's size comes from its settings: the window manager offers neither resize nor maximise
// for it, and its decoration hints offer neither. Placed past the screen's bottom-right corner, the whole window, frame included, stays on
// the screen.
TEST_F(RealChartOnX, TheChartIsOfFixedSizeAndStaysOnTheScreen) {
  SKIP_UNLESS_ON_X();
  CRealFrm* f = Open(*DaysOfTicks({15}, 30), 2);
  ASSERT_NE(f, nullptr);
  CString title;
  f->GetWindowText(title);
  const std::string name = Cp932ToUtf8(title.GetString());
  const int screenWidth = GetSystemMetrics(SM_CXSCREEN), screenHeight = GetSystemMetrics(SM_CYSCREEN);
  f->m_x = screenWidth - 100;
  f->m_y = screenHeight - 100;
  ASSERT_EQ(f->Relayout(), 0);
  std::vector<std::string> actions;
  std::vector<std::string> functions;
  std::optional<XWindowBox> outer;
  WithoutScript real;
  LoopHost host;
  ASSERT_TRUE(host.CreateEx(0, nullptr, "loop", WS_POPUP, RECT{0, 0, 1, 1}, nullptr, 0));
  XDriver driver([&](XInput& x) {
    std::optional<XWindowBox> shown = x.WaitForWindow(name);
    ASSERT_TRUE(shown);
    // The window manager answers the new place, the frame's included, a moment later.
    ASSERT_TRUE(x.WaitUntil([&] {
      shown = x.ShownWindow(name);
      outer = shown ? x.OuterBox(*shown) : std::nullopt;
      return outer && outer->x >= 0 && outer->y >= 0 && outer->x + outer->width <= screenWidth &&
             outer->y + outer->height <= screenHeight;
    }));
    ASSERT_TRUE(shown);
    actions = x.AllowedActions(*shown);
    functions = x.FrameFunctions(*shown);
    host.PostMessage(LoopHost::WM_END_LOOP);
  });
  host.loop.Run(&host, nullptr, [] { return testhooks::Shown{}; }, [](const testhooks::Taken&) {}, "chart");
  driver.Join();
  ASSERT_TRUE(outer);
  EXPECT_LE(outer->x + outer->width, screenWidth);
  EXPECT_LE(outer->y + outer->height, screenHeight);
  EXPECT_GE(outer->x, 0);
  EXPECT_GE(outer->y, 0);
  if (!actions.empty()) {
    EXPECT_NE(std::find(actions.begin(), actions.end(), "CLOSE"), actions.end());
    for (const char* offered : {"RESIZE", "MAXIMIZE_HORZ", "MAXIMIZE_VERT"}) {
      EXPECT_EQ(std::find(actions.begin(), actions.end(), offered), actions.end()) << offered;
    }
  } else {
    EXPECT_FALSE(WindowManagerRunsOn()) << "the window manager states no actions";
  }
  // The decoration hints say so too, so a window manager that draws its buttons from them draws
  // no maximise button.
  EXPECT_EQ(functions, (std::vector<std::string>{"MOVE", "MINIMIZE", "CLOSE"}));
  host.DestroyWindow();
}

// Tab, the arrows and Space change the controls; Escape leaves the settings as they were and
// Enter stores what the dialog shows.
TEST_F(RealChartOnX, TheSettingsDialogByKeys) {
  SKIP_UNLESS_ON_X();
  CRealDataFile& s = g_realDataFile;
  s.m_zarabaSave = 1;
  s.m_frameSize = 1;
  s.m_ratio = 0;
  s.m_magnif = 0;
  const std::string caption = Cp932ToUtf8("ザラバチャート設定");
  const auto changeAll = [&](XInput& x) {
    ASSERT_TRUE(x.WaitForFocus(caption));
    x.Key("space");  // the record check box, first in the tab order
    x.Key("Tab");
    x.Key("Down");  // ｻｲｽﾞ3
    x.Key("Tab");
    x.Key("Down");  // 10%
    x.Key("Tab");
    x.Key("Tab");
    x.Key("space");  // compressed off
  };
  const auto runEndingWith = [&](const char* key) {
    WithoutScript real;
    XDriver driver([&](XInput& x) {
      changeAll(x);
      x.Key(key);
    });
    s.EditSettings();
    driver.Join();
  };
  runEndingWith("Escape");
  EXPECT_EQ(s.m_zarabaSave, 1u);
  EXPECT_EQ(s.m_frameSize, 1);
  EXPECT_EQ(s.m_ratio, 0);
  EXPECT_EQ(s.m_magnif, 0);
  runEndingWith("Return");
  EXPECT_EQ(s.m_zarabaSave, 0u);
  EXPECT_EQ(s.m_frameSize, 2);
  EXPECT_EQ(s.m_ratio, 1);
  EXPECT_EQ(s.m_magnif, 1);
  s.m_zarabaSave = 1;
  s.m_frameSize = 1;
  s.m_ratio = 0;
  s.m_magnif = 0;
}

}  // namespace
