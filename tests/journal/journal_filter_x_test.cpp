// On X, with a person's pointer and keys: the filter bar framed under the pointer and a filter
// chosen from its menu by mouse; the commission form dialog driven by keys.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>

#include "journal/deal_filter_bar.h"
#include "platform/afx/message_pump.h"
#include "platform/afx/wnd_class.h"
#include "platform/win/text.h"
#include "tests/journal/commission_test_support.h"
#include "tests/support/loop_host.h"
#include "tests/support/picture_folder.h"
#include "tests/support/x_input.h"

namespace {

#define SKIP_UNLESS_ON_X() \
  if (std::getenv("TESVANE_TEST_ON_X") == nullptr) GTEST_SKIP() << "real input needs the X display"

constexpr const char* kHostTitle = "資産管理バー";
constexpr int kBarRowHeight = 18;
// Where a popup menu's items lie below its top on the test display.
constexpr int kMenuTop = 2;
constexpr int kMenuItem = 22;

std::string Utf8Of(const char* cp932) { return Cp932ToUtf8(cp932); }

// The asset window's place over the bar: counts the row rebuilds the bar asks for.
class BarLoopHost : public LoopHost {
 public:
  std::atomic<int> rebuilds{0};

 protected:
  void OnRebuild() { ++rebuilds; }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(BarLoopHost, LoopHost)
  ON_COMMAND(5100, OnRebuild)
END_MESSAGE_MAP()

TEST(JournalFilterOnX, TheBarFramesTheFieldUnderThePointerAndItsMenuIsChosenByMouse) {
  SKIP_UNLESS_ON_X();
  g_dealBook.filterMask = 0;
  g_dealBook.listMode = 0;
  std::snprintf(g_dealBook.filePath, sizeof g_dealBook.filePath, "/home/u/Dealing/Data/新しいﾌｧｲﾙ.ddt");
  BarLoopHost host;
  ASSERT_TRUE(host.CreateEx(0, kAfxWndClass, kHostTitle, WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{60, 60, 760, 260},
                            nullptr, 0));
  CFont font;
  font.CreateFont(-12, 0, 0, 0, 400, 0, 0, 0, SHIFTJIS_CHARSET, 0, 0, 0, 0, "ＭＳ Ｐゴシック");
  CDealFilterBar bar;
  bar.SetListFont(&font, kBarRowHeight);
  ASSERT_TRUE(bar.Create(&host));
  bar.MoveWindow(0, 0, 700, kBarRowHeight + 6, TRUE);
  bar.UpdateWindow();
  CRect state = bar.FieldRect(4);
  bar.ClientToScreen(&state);
  host.SetForegroundWindow();

  std::atomic<int> hot{-2};
  PictureFolder pictures;
  WithoutScript real;
  XDriver driver([&](XInput& x) {
    ASSERT_TRUE(x.WaitForWindow(Utf8Of(kHostTitle)));
    x.MoveTo(state.CenterPoint().x, state.CenterPoint().y);
    hot = bar.HotField();
    CaptureXScreen(TESVANE_SCREEN_CAPTURE, pictures + "journal-filter-bar-hot-x.png");
    x.Click(state.CenterPoint().x, state.CenterPoint().y);
    CaptureXScreen(TESVANE_SCREEN_CAPTURE, pictures + "journal-filter-bar-menu-x.png");
    // The menu opens left-aligned under the field: its second item is "決済".
    x.Click(state.left + 30, state.bottom + kMenuTop + kMenuItem + kMenuItem / 2);
    host.PostMessage(LoopHost::WM_END_LOOP);
  });
  host.loop.Run(&host, nullptr, [] { return testhooks::Shown{}; }, [](const testhooks::Taken&) {}, "filter bar host");
  driver.Join();
  PumpPendingMessages();

  EXPECT_EQ(hot, 4);
  EXPECT_EQ(g_dealBook.filterMask, 2u);
  EXPECT_EQ(host.rebuilds, 1);
  g_dealBook.filterMask = 0;
  bar.DestroyWindow();
  host.DestroyWindow();
}

TEST(JournalFilterOnX, TheCommissionFormDialogTakesKeys) {
  SKIP_UNLESS_ON_X();
  CommissionForms forms{"標準"};
  const std::string caption = Utf8Of("株券委託手数料ﾒﾝﾃﾅﾝｽ");
  PictureFolder pictures;
  WithoutScript real;
  CCommissionDlg dlg;
  XDriver driver([&](XInput& x) {
    ASSERT_TRUE(x.WaitForFocus(caption));
    const unsigned long dialog = x.FocusWindow();
    x.Key("Tab");  // from the form name to the lower bound
    for (const char* key : {"1", "0", "0", "0", "Return"}) x.Key(key);  // Enter: to the upper bound
    for (int i = 0; i < 4; ++i) x.Key("Tab");  // percent, fixed yen, list, 追加
    x.Key("Return");  // inserts an empty first row and goes to its lower bound
    x.Key("5");
    x.Key("Return");
    CaptureXScreen(TESVANE_SCREEN_CAPTURE, pictures + "journal-commission-dialog-x.png");
    for (int i = 0; i < 3; ++i) x.Key("shift+Tab");  // lower bound, form name, 終了
    x.Key("Return");
    ASSERT_TRUE(x.WaitUntil([&] { return x.FocusWindow() != dialog; }));
    x.Key("Return");  // Yes: save the changed form
  });
  const INT_PTR result = dlg.DoModal();
  driver.Join();

  EXPECT_EQ(result, IDOK);
  const CommissionForm& f = *g_dealBook.Form(0);
  EXPECT_DOUBLE_EQ(f.rows[0].lower, 5);
  EXPECT_DOUBLE_EQ(f.rows[1].lower, 1000);
  EXPECT_DOUBLE_EQ(f.rows[1].upper, 1000000);
  EXPECT_DOUBLE_EQ(f.rows[2].lower, 1000000);
  EXPECT_EQ(ReadBytes(forms.MasterPath()).size(), 25u + 720u);
}

}  // namespace
