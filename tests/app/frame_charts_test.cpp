// The main frame's chart commands: 1161 opens a chart of the current issue (messages 201 and 202,
// nothing in an empty group), quote batches reach the open charts, 1091 reloads them, 1164 and the
// main frame's close close them all, the close asking the charts' questions before the settings
// are saved.
#include <cstring>
#include <memory>
#include <string>

#include "chart/chart_frm.h"
#include "chart/chart_view.h"
#include "chart/chart_window_list.h"
#include "chart/engine/chart_settings.h"
#include "frame_fixture.h"
#include "widgets/bitmap_button_bar.h"
#include "issuedata/engine/issue_table.h"
#include "platform/afx/modal_loop.h"
#include "platform/win/clock.h"
#include "platform/win/message_queue.h"
#include "platform/win/text.h"
#include "realtime/reception_state.h"
#include "tests/support/x_input.h"
#include "tests/support/picture_folder.h"
#include "tests/support/price_files.h"

namespace {

class FrameChartsTest : public FrameFixture {
 protected:
  void SetUp() override {
    FrameFixture::SetUp();
    frame = OpenFrame();
    testhooks::Reset();
  }
  void TearDown() override {
    g_chartWindowList.CloseAll();
    for (int i = 0; i < theIssueTable.IssueCount; ++i) FreeIssueSlot(static_cast<SHORT>(i));
    theIssueTable.IssueCount = 0;
    theIssueTable.CurrentGroupCount = 0;
    FrameFixture::TearDown();
  }

  // Makes an issue the current group's only and current one, with daily bars when bars > 0.
  WORD CurrentIssue(WORD code, int bars) {
    const SHORT index = theIssueTable.IssueCount;
    EXPECT_EQ(AllocIssueSlot(index), 1u);
    IssueEntryTable[index]->code = code;
    std::snprintf(IssueEntryTable[index]->name, sizeof IssueEntryTable[index]->name, "試験");
    theIssueTable.IssueCount = static_cast<SHORT>(index + 1);
    CurrentGroupList[0]->issueIndex = static_cast<WORD>(index);
    theIssueTable.CurrentGroupCount = 1;
    theIssueTable.CurrentGroupPos = 0;
    if (bars > 0) WriteTestRing(theIssueTable.PriceFolder, BrandId{code, 0, 0}, TestPriceBars(bars));
    return static_cast<WORD>(index);
  }

  CVtr_Frame* frame = nullptr;
};

TEST_F(FrameChartsTest, OpenChartShowsTheCurrentIssueAndSaysWhenItCannot) {
  frame->SendMessage(WM_COMMAND, 1161);  // an empty group: nothing to open, nothing said
  EXPECT_EQ(g_chartWindowList.CountOpen(), 0u);
  EXPECT_TRUE(testhooks::ShownSoFar().empty());

  CurrentIssue(7203, 80);
  for (int i = 0; i < kChartSlots; ++i) frame->SendMessage(WM_COMMAND, 1161);
  EXPECT_EQ(g_chartWindowList.CountOpen(), 10u);
  EXPECT_TRUE(testhooks::ShownSoFar().empty());
  testhooks::QueueButton(IDOK);
  frame->SendMessage(WM_COMMAND, 1161);
  ASSERT_EQ(testhooks::ShownSoFar().size(), 1u);
  EXPECT_EQ(testhooks::ShownSoFar()[0].text, "これ以上株価チャートを開くことはできません。");

  frame->SendMessage(WM_COMMAND, 1164);
  EXPECT_EQ(g_chartWindowList.CountOpen(), 0u);

  testhooks::Reset();
  CurrentIssue(6758, 0);  // no price file
  testhooks::QueueButton(IDOK);
  testhooks::QueueButton(IDOK);
  frame->SendMessage(WM_COMMAND, 1161);
  const auto shown = testhooks::ShownSoFar();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].text, "株価データがありません。\n\n< ｴﾗｰNo. -27 >");
  EXPECT_EQ(shown[1].text, "株価チャートの表示に失敗しました。");
  EXPECT_EQ(g_chartWindowList.CountOpen(), 0u);
}

TEST_F(FrameChartsTest, QuoteBatchesReachTheOpenCharts) {
  const WORD issue = CurrentIssue(7203, 80);
  frame->SendMessage(WM_COMMAND, 1161);
  CKChartView* view = g_chartWindowList.frames[0]->m_pView;
  IssueEntry* e = IssueEntryTable[issue];
  SYSTEMTIME now{};
  GetLocalTime(&now);
  e->open = e->high = e->low = e->current = 1200;
  e->volume = 300;
  e->quoteDay = now.wDay;
  e->status |= ISSUE_HAS_QUOTE;
  UpdatedIssueList batch{};
  batch.issue[0] = issue;
  batch.count = 1;
  frame->Reception().HandOut(batch);
  ASSERT_EQ(view->m_series.count, 81);
  EXPECT_EQ(view->m_series.close[80], 1200);
}

// 1091, which the after-close import and the data jobs post when they have written bars: every
// open chart reads its file again and, where it showed the newest bar, shows the new newest one.
TEST_F(FrameChartsTest, ReloadCommandGivesTheOpenChartsTheBarsWrittenUnderThem) {
  CurrentIssue(7203, 80);
  frame->SendMessage(WM_COMMAND, 1161);
  frame->SendMessage(WM_COMMAND, 1161);
  ASSERT_EQ(g_chartWindowList.CountOpen(), 2u);
  PriceBlock today = TestPriceBars(81);
  today.records[80].close = 1234;
  WriteTestRing(theIssueTable.PriceFolder, BrandId{7203, 0, 0}, today);
  frame->SendMessage(WM_COMMAND, 1091);
  for (int slot = 0; slot < 2; ++slot) {
    const CKChartView& view = *g_chartWindowList.frames[slot]->m_pView;
    ASSERT_EQ(view.m_series.count, 81) << slot;
    EXPECT_EQ(view.m_series.close[80], 1234) << slot;
    EXPECT_EQ(view.m_layout.m_firstVisible, view.m_layout.m_maxFirst) << "the newest bar in view";
  }
  EXPECT_TRUE(testhooks::ShownSoFar().empty());
}

// The charts' questions come in the main frame's close, so a kept setting reaches the saved profile.
TEST_F(FrameChartsTest, TheMainFramesCloseAsksTheChartsBeforeTheSettingsAreSaved) {
  CurrentIssue(7203, 80);
  frame->SendMessage(WM_COMMAND, 1161);
  CKChartView* view = g_chartWindowList.frames[0]->m_pView;
  view->m_dispSettings.ChartDispPrice ^= 0x1;
  view->m_changed = kChangedChartDisp;
  const DWORD kept = view->m_dispSettings.ChartDispPrice;
  testhooks::QueueAnswer({.caption = std::string("株価ﾁｬｰﾄ"), .button = IDYES});
  frame->SendMessage(WM_CLOSE);
  frame_ = nullptr;
  EXPECT_EQ(g_chartWindowList.CountOpen(), 0u);
  EXPECT_EQ(app_.GetProfileInt("KChart\\Disp", "ChartDispPrice", 0), kept);
  g_bClosing = 0;
}

// A loop for real input to reach the shown frame: it runs until the driver thread asks it to end.
class InputLoop : public CWnd {
 public:
  static constexpr UINT WM_END_LOOP = WM_APP + 0x1f2;
  // Sent by a driver: moves the test's virtual clock on the loop's thread, which owns it.
  static constexpr UINT WM_ADVANCE_CLOCK = WM_APP + 0x1f3;
  InputLoop() { CreateEx(0, kAfxWndClass, "input loop", WS_POPUP, RECT{0, 0, 1, 1}, nullptr, 0); }
  ~InputLoop() override { DestroyWindow(); }
  // Runs the loop with the frame as its window (already shown, so it stays as it is).
  void Run(CWnd* frame) {
    loop_.Run(frame, nullptr, [] { return testhooks::Shown{}; }, [](const testhooks::Taken&) {}, "input loop");
  }
  void EndFromAnyThread() { PostMessage(WM_END_LOOP); }

 protected:
  DECLARE_MESSAGE_MAP()
  LRESULT OnEndLoop(WPARAM, LPARAM) {
    loop_.End(0);
    return 0;
  }
  LRESULT OnAdvanceClock(WPARAM ms, LPARAM clock) {
    reinterpret_cast<VirtualClock*>(clock)->Advance(ms);
    return 0;
  }

 private:
  ModalLoop loop_;
};

BEGIN_MESSAGE_MAP(InputLoop, CWnd)
ON_MESSAGE(WM_END_LOOP, OnEndLoop)
ON_MESSAGE(WM_ADVANCE_CLOCK, OnAdvanceClock)
END_MESSAGE_MAP()

class FrameChartsOnX : public FrameChartsTest {
 protected:
  // The middle of the view bar's chart button on the screen; x -1 without one.
  CPoint ChartButtonOnScreen() {
    frame->UpdateViewBarItems();
    CPoint button(-1, -1);
    for (int i = 0; i < CBitmapButtonBar::kMaxItems; ++i) {
      const ButtonBarItem* item = frame->m_pViewBar->Item(i);
      if (item == nullptr || item->commandId != 1161) continue;
      button = CPoint((item->rect.left + item->rect.right) / 2, (item->rect.top + item->rect.bottom) / 2);
    }
    if (button.x != -1) frame->m_pViewBar->ClientToScreen(&button);
    return button;
  }
  // Clicks it as a person does, once the frame is up, and waits for the chart of 7203.
  static void ClickChartButton(XInput& x, CPoint button) {
    ASSERT_TRUE(x.WaitForWindow(Cp932ToUtf8(kProductTitle)));
    x.Click(button.x, button.y);
    EXPECT_TRUE(x.WaitForWindow(Cp932ToUtf8("東1 7203 試験")));
  }
};

// On X: a person's click on the main window's chart button opens the chart of the current issue.
TEST_F(FrameChartsOnX, TheChartButtonClickedOpensAChart) {
  if (std::getenv("TESVANE_TEST_ON_X") == nullptr) GTEST_SKIP() << "real input needs the X display";
  CurrentIssue(7203, 80);
  const CPoint button = ChartButtonOnScreen();
  ASSERT_NE(button.x, -1) << "no chart button";
  WithoutScript real;
  InputLoop loop;
  XDriver driver([&](XInput& x) {
    ClickChartButton(x, button);
    loop.EndFromAnyThread();
  });
  loop.Run(frame);
  driver.Join();
  EXPECT_EQ(g_chartWindowList.CountOpen(), 1u);
}

// On X: the program's chart settings come from the menu by keys; the sheet opens usable over the
// disabled main window with the keys, and Escape leaves it with the settings as they were.
TEST_F(FrameChartsOnX, TheChartSettingsSheetFromTheMenuTakesKeys) {
  if (std::getenv("TESVANE_TEST_ON_X") == nullptr) GTEST_SKIP() << "real input needs the X display";
  const ChartSettingsRec before = g_chartDispSettings;
  PictureFolder pictures;
  frame->SetForegroundWindow();
  WithoutScript real;
  InputLoop loop;
  XDriver driver([&](XInput& x) {
    ASSERT_TRUE(x.WaitForFocus(Cp932ToUtf8(kProductTitle)));
    x.Key("alt+s");
    x.Key("k");
    EXPECT_TRUE(x.WaitForFocus(Cp932ToUtf8("株価チャート表示設定")));
    CaptureXScreen(TESVANE_SCREEN_CAPTURE, pictures + "chart-settings-from-menu-x.png");
    x.Key("Escape");
    EXPECT_TRUE(x.WaitWindowGone(Cp932ToUtf8("株価チャート表示設定")));
    EXPECT_TRUE(x.WaitForFocus(Cp932ToUtf8(kProductTitle)));
    loop.EndFromAnyThread();
  });
  loop.Run(frame);
  driver.Join();
  EXPECT_EQ(std::memcmp(&g_chartDispSettings, &before, sizeof before), 0);
}

// The frame under a virtual clock at 10:20 on a weekday, inside trading hours: a block's last batch
// then keeps reception and its counts (after hours it would stop reception and clear them).
class FrameChartsOnXInHours : public FrameChartsOnX {
 protected:
  FrameChartsOnXInHours() { clock_.SetLocal(2026, 12, 16, 10, 20); }
  VirtualClock clock_;
};

// On X: a chart opened by a person's click, then a quote block from the companion's side (another
// thread, as the link delivers it): its batch draws today's price on the chart and the reception
// counts on the info panel.
TEST_F(FrameChartsOnXInHours, AQuoteBlockArrivingShowsOnTheOpenChartAndTheInfoPanel) {
  if (std::getenv("TESVANE_TEST_ON_X") == nullptr) GTEST_SKIP() << "real input needs the X display";
  const WORD issue = CurrentIssue(7203, 80);
  theIssueTable.CodedIssueCount = 1;
  const CPoint button = ChartButtonOnScreen();
  ASSERT_NE(button.x, -1) << "no chart button";
  SYSTEMTIME now{};
  GetLocalTime(&now);
  auto block = std::make_unique<QuoteBlock>();
  block->count = 1;
  QuoteRecord& q = block->records[0];
  q.code = 7203;
  q.exchangeFlags = 1;
  q.month = now.wMonth;
  q.day = now.wDay;
  q.hour = 10;
  q.minute = 15;
  q.open = 1150;
  q.high = 1290;
  q.low = 1120;
  q.current = 1234;
  q.volume = 450'000;
  COPYDATASTRUCT data{COPYKIND_PRICE_DATA, sizeof *block, block.get()};
  const HWND main = frame->m_hWnd;
  PictureFolder pictures;
  WithoutScript real;
  InputLoop loop;
  XDriver driver([&](XInput& x) {
    ClickChartButton(x, button);
    ::SendMessage(main, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data));
    ::SendMessage(loop.m_hWnd, InputLoop::WM_ADVANCE_CLOCK, 500, reinterpret_cast<LPARAM>(&clock_));
    ASSERT_TRUE(x.WaitIdle());
    CaptureXScreen(TESVANE_SCREEN_CAPTURE, pictures + "quote-block-on-chart-x.png");
    loop.EndFromAnyThread();
  });
  loop.Run(frame);
  driver.Join();
  ASSERT_EQ(g_chartWindowList.CountOpen(), 1u);
  const CKChartView* view = g_chartWindowList.frames[0]->m_pView;
  ASSERT_EQ(view->m_series.count, 81);
  EXPECT_EQ(view->m_series.close[80], 1234);
  EXPECT_EQ(view->m_series.high[80], 1290);
  EXPECT_EQ(IssueEntryTable[issue]->current, 1234);
  EXPECT_EQ(g_nUpdatedIssueTotal, 1u);
  EXPECT_EQ(g_bBlockApplied, 1u);
  g_nUpdatedIssueTotal = 0;
  theIssueTable.CodedIssueCount = 0;
}

}  // namespace
