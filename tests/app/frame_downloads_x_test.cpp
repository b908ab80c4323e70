// The downloads with real input on the X display: the keys and clicks go through the X server to
// the window that has the focus, as a person's do.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <string>

#include "issuedata/engine/running_data_job.h"
#include "platform/win/text.h"
#include "tests/app/frame_downloads_fixture.h"
#include "tests/support/picture_folder.h"
#include "tests/support/x_input.h"

namespace {

// Asked from the driver's thread: the screen rectangle of the progress dialog's stop button.
class StopButtonPlace : public CWnd {
 public:
  static constexpr UINT WM_TEST_STOP_RECT = WM_APP + 78;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message != WM_TEST_STOP_RECT) return CWnd::WindowProc(message, wParam, lParam);
    RECT rect{};
    if (CWnd* stop = PastDataProgressDlg().GetDlgItem(IDC_FETCH_STOP)) stop->GetWindowRect(&rect);
    *reinterpret_cast<RECT*>(lParam) = rect;
    return 1;
  }
};

class FrameDownloadsOnX : public FrameDownloadsFixture {
 protected:
  void SetUp() override {
    if (std::getenv("TESVANE_TEST_ON_X") == nullptr) GTEST_SKIP() << "real input needs the X display";
    FrameDownloadsFixture::SetUp();
  }
  void TearDown() override {
    companion_.Close();
    FrameDownloadsFixture::TearDown();
  }
  int DownloadOrders() {
    int orders = 0;
    for (const CompanionMessage& m : companion_.Received()) orders += m.message == WM_COPYDATA && m.wParam == COPYKIND_DOWNLOAD_ORDER;
    return orders;
  }

  // On the driver's thread: waits until a box titled title other than those seen has the focus
  // (the boxes share the frame's title; a box stands over its owner), then saves the screen as
  // picture. That box.
  unsigned long WaitForBox(XInput& x, std::initializer_list<unsigned long> seen, const std::string& title,
                           const char* picture) {
    const auto isNew = [&] {
      const unsigned long focus = x.FocusWindow();
      return x.FocusTitle() == title && x.OwnerOf(focus) != 0 &&
             std::find(seen.begin(), seen.end(), focus) == seen.end();
    };
    EXPECT_TRUE(x.WaitUntil(isNew) && x.WaitIdle()) << "no new box titled " << title;
    CaptureXScreen(TESVANE_SCREEN_CAPTURE, pictures_ + picture);
    return x.FocusWindow();
  }

  ScriptedCompanion companion_;
  PictureFolder pictures_;
};

TEST_F(FrameDownloadsOnX, EnterOnTheDictionaryQuestionIsNoAndNothingIsAskedFor) {
  CVtr_Frame* f = OpenLoggedIn();
  f->SetForegroundWindow();
  PumpPendingMessages();
  const std::string title = Cp932ToUtf8(kProductTitle);
  WithoutScript real;
  XDriver driver([&](XInput& x) {
    WaitForBox(x, {}, title, "dictionary-question-x.png");
    x.Key("Return");
  });
  f->SendMessage(WM_COMMAND, 1134, 0);
  driver.Join();
  PumpPendingMessages();
  EXPECT_EQ(DownloadOrders(), 0);
  EXPECT_EQ(g_pastDataFetch.running, 0);
}

// The question of an import an earlier run left unfinished comes up by itself after the start; a
// person's "n" leaves the day as it is and is told how to finish it, and the question is not asked
// again.
TEST_F(FrameDownloadsOnX, NOnTheUnfinishedImportQuestionSaysHowToFinishTheDay) {
  const std::string dailyFile = scratch_ + "data/DAYDT/DS202701.08";
  std::filesystem::create_directories(scratch_ + "data/DAYDT");
  scratch_.Put("data/DAYDT/DS202701.08", "the day's bulk file");
  scratch_.Put("data/Sysdt/ImportRun.dat", "20270108\n" + dailyFile + "\n");
  CVtr_Frame* f = OpenLoggedIn();
  f->SetForegroundWindow();
  const std::string title = Cp932ToUtf8(kProductTitle);
  WithoutScript real;
  XDriver driver([&](XInput& x) {
    const unsigned long question = WaitForBox(x, {}, title, "unfinished-import-question-x.png");
    x.Key("n");
    WaitForBox(x, {question}, title, "unfinished-import-how-to-finish-x.png");
    x.Key("Return");
  });
  const ULONGLONG deadline = RealTickCount64() + 30000;
  while (scratch_.Has("data/Sysdt/ImportRun.dat") && RealTickCount64() < deadline) PumpPendingMessages();
  driver.Join();
  PumpPendingMessages();
  EXPECT_FALSE(scratch_.Has("data/Sysdt/ImportRun.dat"));
  EXPECT_EQ(scratch_.Get("data/DAYDT/DS202701.08"), "the day's bulk file");
  EXPECT_EQ(g_pImportManager->m_importState, 0u) << "no job ran";
}

TEST_F(FrameDownloadsOnX, StopClickedWhileSamplesComeEndsTheDownload) {
  CVtr_Frame* f = OpenLoggedIn();
  PastDataFetchState& fetch = g_pastDataFetch;
  fetch.kind = PAST_DATA_SAMPLES;
  fetch.position = 0;
  fetch.running = 1;
  fetch.issueCount = 5;
  for (DWORD i = 0; i < 5; ++i) fetch.issues[i] = 1001 + i;
  StopButtonPlace place;
  ASSERT_TRUE(place.CreateEx(0, kAfxWndClass, "place", WS_POPUP, RECT{0, 0, 1, 1}, nullptr, 0));
  const HWND placeWindow = place.m_hWnd;
  const HWND frameWindow = f->m_hWnd;
  WithoutScript real;
  XDriver driver([&](XInput& x) {
    ASSERT_TRUE(x.WaitForFocus(Cp932ToUtf8("サンプルデータ取得")));
    const unsigned long progress = x.FocusWindow();
    // One sample arrives; the dialog shows the second.
    ::PostMessage(frameWindow, WM_NORROW_PROGRESS, kProgressFileDone, 1);
    ASSERT_TRUE(x.WaitIdle());
    CaptureXScreen(TESVANE_SCREEN_CAPTURE, pictures_ + "download-progress-x.png");
    RECT stop{};
    ::SendMessage(placeWindow, StopButtonPlace::WM_TEST_STOP_RECT, 0, reinterpret_cast<LPARAM>(&stop));
    x.Click((stop.left + stop.right) / 2, (stop.top + stop.bottom) / 2);
    // The report of where it stopped (the frame shares its title: the box is the window that
    // keeps the focus once the dialog is gone).
    const std::string box = Cp932ToUtf8(kDataJobAppTitle);
    ASSERT_TRUE(x.WaitUntil([&] { return x.FocusWindow() != progress && x.FocusTitle() == box; }));
    ASSERT_TRUE(x.WaitIdle());
    CaptureXScreen(TESVANE_SCREEN_CAPTURE, pictures_ + "download-stopped-x.png");
    x.Key("Return");
  });
  PastDataProgressDlg().Run(f);
  driver.Join();
  place.DestroyWindow();
  PumpPendingMessages();
  EXPECT_EQ(fetch.running, 0);
  EXPECT_EQ(fetch.position, 1);
  EXPECT_EQ(DownloadOrders(), 1);  // the second sample, asked for after the first came
}

}  // namespace
