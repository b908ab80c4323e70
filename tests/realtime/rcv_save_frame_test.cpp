// The received-data save window: when it releases the save by itself, what its question sends the
// import manager, and the texts it shows.
#include "realtime/rcv_save_frame.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "issuedata/engine/issue_table.h"
#include "issuedata/engine/running_data_job.h"
#include "platform/afx/message_pump.h"
#include "platform/afx/wnd_class.h"
#include "platform/win/clock.h"
#include "platform/win/test_hooks.h"
#include "platform/win/text.h"
#include "platform/win/user.h"
#include "realtime/engine/quote_state.h"
#include "realtime/maint_info_wnd.h"
#include "tests/support/cp932_printer.h"
#include "tests/support/loop_host.h"
#include "tests/support/picture_folder.h"
#include "tests/support/saved_picture.h"
#include "tests/support/x_input.h"

namespace {

struct SaveRequest {
  WPARAM save;
  LPARAM answered;
  int minute;  // local hour x 60 + minute when it arrived
  bool operator==(const SaveRequest&) const = default;
};

// An import manager that only records the requests it receives.
class RecordingPanel : public CMaintInfoWnd {
 public:
  using CMaintInfoWnd::CMaintInfoWnd;
  std::vector<SaveRequest> requests;
  std::atomic<int> received{0};  // for the input thread of the tests on X

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message != WM_RCV_SAVE_REQUEST) return CMaintInfoWnd::WindowProc(message, wParam, lParam);
    SYSTEMTIME now;
    GetLocalTime(&now);
    requests.push_back({wParam, lParam, now.wHour * 60 + now.wMinute});
    ++received;
    return 1;
  }
};

class RcvSaveFrameTest : public testing::Test {
 protected:
  void SetUp() override {
    testhooks::Reset();
    ASSERT_TRUE(frame_.CreateEx(0, kAfxWndClass, "frame", WS_POPUP, RECT{0, 0, 800, 40}, nullptr, 0));
    panel_ = std::make_unique<RecordingPanel>(&frame_);
    panel_->m_importState = 0x01;
  }
  void TearDown() override {
    window_.reset();
    panel_.reset();
    frame_.DestroyWindow();
    PumpPendingMessages();
    g_bBlockApplied = blockApplied_;
    testhooks::Reset();
  }
  // The window as the import manager opens it, at hour:minute of a Monday.
  CRcvSaveFrame* OpenAt(int hour, int minute, DWORD blockApplied) {
    clock_.SetLocal(2004, 1, 19, hour, minute);
    g_bBlockApplied = blockApplied;
    window_ = std::make_unique<CRcvSaveFrame>(panel_.get(), 1);
    return window_.get();
  }
  // The save question, answered with button.
  void Answer(int button) {
    testhooks::QueueButton(button);
    window_->OnSaveButton();
    PumpPendingMessages();
  }

  VirtualClock clock_;
  CWnd frame_;
  std::unique_ptr<RecordingPanel> panel_;
  std::unique_ptr<CRcvSaveFrame> window_;
  DWORD blockApplied_ = g_bBlockApplied;
};

constexpr int At(int hour, int minute) { return hour * 60 + minute; }

// The save is released once a whole block has been applied and it is 17:00 or later or before
// 08:30, and only once.
TEST_F(RcvSaveFrameTest, ReleasesTheSaveOnceTheDaysQuotesAreFinal) {
  struct Case {
    int hour, minute;
    DWORD blockApplied;
    std::vector<SaveRequest> expected;  // within the three hours after the window opens
  };
  const Case cases[] = {
      {8, 29, 1, {{1, 0, At(8, 29)}}},
      {8, 30, 1, {}},
      {15, 0, 1, {{1, 0, At(17, 0)}}},
      {17, 0, 1, {{1, 0, At(17, 0)}}},
      {20, 0, 1, {{1, 0, At(20, 0)}}},
      {20, 0, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.hour << ":" << c.minute << " block applied " << c.blockApplied);
    panel_->requests.clear();
    CRcvSaveFrame* w = OpenAt(c.hour, c.minute, c.blockApplied);
    clock_.Advance(3 * 3600 * 1000);
    EXPECT_EQ(panel_->requests, c.expected);
    EXPECT_EQ(w->Pending(), c.expected.empty() ? 1 : 0);
  }
}

TEST_F(RcvSaveFrameTest, TheQuestionAsksWithCancelAsItsDefault) {
  OpenAt(15, 0, 1);
  Answer(IDCANCEL);
  const std::vector<testhooks::Shown> shown = testhooks::ShownSoFar();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].caption, kDataJobAppTitle);
  EXPECT_EQ(shown[0].text,
            "データを保存しますか？\n\n保存する場合・・・・・・・[ はい ]\n保存しない場合・・・・・[ いいえ ]\n受信を"
            "続ける場合・・・[ キャンセル ]");
  EXPECT_EQ(shown[0].buttons, static_cast<UINT>(MB_YESNOCANCEL));
  EXPECT_EQ(shown[0].icon, static_cast<UINT>(MB_ICONQUESTION));
  EXPECT_EQ(shown[0].defaultButton, IDCANCEL);
}

// Yes saves at once, No stops the import; Cancel goes on waiting for the release; the close box
// asks the same question.
TEST_F(RcvSaveFrameTest, TheAnswersReachTheImportManager) {
  OpenAt(15, 0, 1);
  Answer(IDCANCEL);
  EXPECT_TRUE(panel_->requests.empty());
  clock_.Advance(2 * 3600 * 1000);
  EXPECT_EQ(panel_->requests, (std::vector<SaveRequest>{{1, 0, At(17, 0)}}));

  panel_->requests.clear();
  OpenAt(15, 0, 1);
  Answer(IDYES);
  clock_.Advance(3 * 3600 * 1000);
  EXPECT_EQ(panel_->requests, (std::vector<SaveRequest>{{1, 1, At(15, 0)}}));

  panel_->requests.clear();
  OpenAt(15, 0, 1);
  testhooks::QueueButton(IDNO);
  window_->SendMessage(WM_CLOSE);
  PumpPendingMessages();
  clock_.Advance(3 * 3600 * 1000);
  EXPECT_EQ(panel_->requests, (std::vector<SaveRequest>{{0, 1, At(15, 0)}}));
  EXPECT_NE(window_->m_hWnd, 0u);  // the manager deletes it, not the close box
}

TEST_F(RcvSaveFrameTest, YesAfterTheReleaseSendsNothingMore) {
  OpenAt(20, 0, 1);
  clock_.Advance(1000);
  ASSERT_EQ(panel_->requests.size(), 1u);
  Answer(IDYES);
  EXPECT_EQ(panel_->requests.size(), 1u);
  // Once the manager has taken the save, nothing is pending either.
  OpenAt(15, 0, 1);
  panel_->requests.clear();
  window_->ClearPending();
  Answer(IDYES);
  clock_.Advance(3 * 3600 * 1000);
  EXPECT_TRUE(panel_->requests.empty());
}

// Re-arming takes the pending save from the manager's waiting bit and starts the release again.
TEST_F(RcvSaveFrameTest, RearmTakesThePendingSaveFromTheManager) {
  CRcvSaveFrame* w = OpenAt(20, 0, 1);
  clock_.Advance(1000);
  ASSERT_EQ(panel_->requests.size(), 1u);
  panel_->m_importState = 0x04;  // a job runs, nothing waits
  w->Rearm(TRUE);
  Answer(IDCANCEL);  // the question starts the timer again
  clock_.Advance(5000);
  EXPECT_EQ(panel_->requests.size(), 1u);
  panel_->m_importState = 0x01;
  w->Rearm(TRUE);
  EXPECT_EQ(w->Pending(), 1);
  Answer(IDCANCEL);
  clock_.Advance(1000);
  EXPECT_EQ(panel_->requests.size(), 2u);
}

TEST_F(RcvSaveFrameTest, ShowsTheReceptionTexts) {
  CRcvSaveFrame* w = OpenAt(15, 0, 0);
  EXPECT_STREQ(w->MessageText(), "＝＝＝ 受信データ保存 ＝＝＝\n\n(１７時以降に保存します。)");
  PictureFolder pictures;
  EXPECT_EQ(UnshownInSavedPicture(w, pictures + "rcv-save-waiting.png"), "");
  w->SendMessage(WM_RCV_STOPPED);
  EXPECT_STREQ(w->MessageText(), "受信停止中");
  w->SendMessage(WM_RCV_ENDED);
  EXPECT_STREQ(w->MessageText(), "受信終了");
  theIssueTable.QuoteDay = 19;
  panel_->SetStatusText("受信を停止しました", FALSE);
  w->SendMessage(WM_RCV_SHOW_DAY);
  EXPECT_STREQ(w->MessageText(), "受信日 19 日\n\n受信を停止しました");
  theIssueTable.QuoteDay = 0;
}

// On X, as a person meets it: the button clicked, Enter on the question (Cancel: nothing reaches
// the manager and the window waits again), はい clicked saving, and the close box asking the same.
TEST(RcvSaveFrameOnX, TheButtonTheQuestionAndTheCloseBox) {
  if (std::getenv("TESVANE_TEST_ON_X") == nullptr) GTEST_SKIP() << "real input needs the X display";
  testhooks::Reset();
  const DWORD blockApplied = g_bBlockApplied;
  g_bBlockApplied = 0;  // no release by the clock: only the person's answers count
  CWnd frame;
  ASSERT_TRUE(frame.CreateEx(0, kAfxWndClass, "frame", WS_POPUP, RECT{0, 0, 800, 40}, nullptr, 0));
  auto panel = std::make_unique<RecordingPanel>(&frame);
  panel->m_importState = 0x01;
  auto window = std::make_unique<CRcvSaveFrame>(panel.get(), 1);
  CRect button;
  window->SaveButton().GetWindowRect(&button);
  const std::string title = Cp932ToUtf8("受信データ保存");
  const std::string question = Cp932ToUtf8(kDataJobAppTitle);
  PictureFolder pictures;
  {
    WithoutScript real;
    LoopHost host;
    ASSERT_TRUE(host.CreateEx(0, nullptr, "watch", WS_POPUP, RECT{1270, 1014, 1271, 1015}, nullptr, 0));
    XDriver driver([&](XInput& x) {
      const auto clickButton = [&] { x.Click(button.CenterPoint().x, button.CenterPoint().y); };
      const auto clickInBox = [&](int id) {
        std::map<int, RECT> shown;
        ASSERT_TRUE(x.WaitUntil([&] {
          shown = testhooks::ShownBoxButtons();
          return shown.count(id) == 1;
        }));
        ASSERT_EQ(shown.count(id), 1u) << id;
        const RECT r = shown[id];
        x.Click((r.left + r.right) / 2, (r.top + r.bottom) / 2);
      };
      const std::optional<XWindowBox> box = x.WaitForWindow(title);
      ASSERT_TRUE(box);
      CaptureXScreen(TESVANE_SCREEN_CAPTURE, pictures + "rcv-save-window-x.png");
      clickButton();
      ASSERT_TRUE(x.WaitForFocus(question));
      CaptureXScreen(TESVANE_SCREEN_CAPTURE, pictures + "rcv-save-question-x.png");
      x.Key("Return");
      ASSERT_TRUE(x.WaitWindowGone(question));
      EXPECT_EQ(panel->received, 0);

      clickButton();  // the window waits again: its button asks once more
      ASSERT_TRUE(x.WaitForFocus(question));
      clickInBox(IDYES);
      ASSERT_TRUE(x.WaitUntil([&] { return panel->received >= 1; }));
      EXPECT_EQ(panel->received, 1);

      x.RequestClose(*box);
      ASSERT_TRUE(x.WaitForFocus(question));
      clickInBox(IDNO);
      ASSERT_TRUE(x.WaitUntil([&] { return panel->received >= 2; }));
      EXPECT_EQ(panel->received, 2);
      host.PostMessage(LoopHost::WM_END_LOOP);
    });
    host.loop.Run(&host, nullptr, [] { return testhooks::Shown{}; }, [](const testhooks::Taken&) {}, "save window");
    driver.Join();
    host.DestroyWindow();
  }
  PumpPendingMessages();
  ASSERT_EQ(panel->requests.size(), 2u);
  EXPECT_EQ(panel->requests[0].save, 1u);  // はい
  EXPECT_EQ(panel->requests[0].answered, 1);
  EXPECT_EQ(panel->requests[1].save, 0u);  // いいえ from the close box's question
  EXPECT_EQ(panel->requests[1].answered, 1);
  EXPECT_NE(window->m_hWnd, 0u);
  window.reset();
  panel.reset();
  frame.DestroyWindow();
  g_bBlockApplied = blockApplied;
}

}  // namespace
