// The dictionary update from a slow download host, answered through the X server as a person
// answers: the host announces the whole length and lets the bytes go only as the test gives them,
// so the line is as slow as the test wants and the test waits for what it sees, not for a time.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "libs/pricebase/price_records.h"
#include "libs/quotepull/quotepull.h"
#include "platform/win/ipc_link.h"
#include "platform/win/text.h"
#include "platform/win/window_records.h"
#include "settings/sys_env.h"
#include "tests/app/frame_downloads_fixture.h"
#include "tests/support/x_input.h"
#include "tools/loopback-server/loopback_server.h"

namespace {

// Asked from the driver's thread: the progress dialog's status text, "" while it is not open.
class ProgressStatus : public CWnd {
 public:
  static constexpr UINT WM_TEST_STATUS = WM_APP + 79;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message != WM_TEST_STATUS) return CWnd::WindowProc(message, wParam, lParam);
    CString text;
    if (PastDataProgressDlg().IsOpen()) PastDataProgressDlg().GetDlgItemText(IDC_FETCH_STATUS, text);
    *reinterpret_cast<std::string*>(lParam) = text.GetString();
    return 1;
  }
};

// What the progress dialog shows, asked of the window thread from another (in UTF-8).
std::string ShownStatus(HWND statusWindow) {
  std::string text;
  ::SendMessage(statusWindow, ProgressStatus::WM_TEST_STATUS, 0, reinterpret_cast<LPARAM>(&text));
  return Cp932ToUtf8(text);
}

// How a person answers はい on the dictionary question (いいえ is its default), up to the progress
// dialog that follows having the focus: a held button clicks on its release, in the box; a key held
// down goes on repeating into that dialog, and its release comes there too.
using Answer = std::function<void(XInput&, const std::string& progressTitle)>;
const std::vector<std::pair<const char*, Answer>>& YesAnswers() {
  static const std::vector<std::pair<const char*, Answer>> answers = {
      {"y", [](XInput& x, const std::string& progress) {
         x.Key("y");
         EXPECT_TRUE(x.WaitForFocus(progress));
       }},
      {"Left, Return", [](XInput& x, const std::string& progress) {
         x.Key("Left");
         x.Key("Return");
         EXPECT_TRUE(x.WaitForFocus(progress));
       }},
      {"a click held on はい", [](XInput& x, const std::string& progress) {
         // The box lays out its buttons from its lower right: いいえ, and はい left of it.
         const auto box = x.OuterBox(XWindowBox{x.FocusWindow()});
         ASSERT_TRUE(box.has_value());
         x.ButtonDown(box->x + box->width - 142, box->y + box->height - 24);
         x.ButtonUp();
         EXPECT_TRUE(x.WaitForFocus(progress));
       }},
      {"Left, Return held", [](XInput& x, const std::string& progress) {
         x.Key("Left");
         x.KeyDown("Return");
         EXPECT_TRUE(x.WaitForFocus(progress));
         EXPECT_TRUE(x.WaitKeyRepeats("Return", 2));
         x.KeyUp("Return");
       }},
  };
  return answers;
}

class SlowDownloadsOnX : public FrameDownloadsFixture {
 protected:
  void SetUp() override {
    if (std::getenv("TESVANE_TEST_ON_X") == nullptr) GTEST_SKIP() << "real input needs the X display";
    FrameDownloadsFixture::SetUp();
    ASSERT_EQ(SetQuotepullServiceFolder(service_.path()), ERROR_SUCCESS);
    ASSERT_TRUE(server_.Start());
  }
  void TearDown() override {
    if (g_pNorrowLink != nullptr) g_pNorrowLink->TerminateCompanion();
    server_.Stop();
    FrameDownloadsFixture::TearDown();
  }
  void OpenWithCompanion() {
    OpenLoggedIn();
    SysEnv::Receive::DownloadHost = server_.Host();
    g_pNorrowLink->Launch({});  // attaches once the window is there, through the messages served below
    const ULONGLONG deadline = RealTickCount64() + 10000;
    while (FindWindow(kNorrowWindowClass, kNorrowWindowTitle) == 0 && RealTickCount64() < deadline) PumpPendingMessages();
    ASSERT_NE(FindWindow(kNorrowWindowClass, kNorrowWindowTitle), 0);
  }
  // Gives the command, answers its question, sees the first file's bytes come into the progress
  // dialog ("1/6  10 バイト受信") and lets the rest of it go; returns once the box that ends the
  // download is closed.
  void AnswerOverTheSlowLine(UINT command, const char* progressTitle, const char* step, std::size_t rest,
                             const Answer& answer) {
    const std::string title = Cp932ToUtf8(kProductTitle);
    const std::string progress = Cp932ToUtf8(progressTitle);
    frame_->SetForegroundWindow();
    PumpPendingMessages();
    ProgressStatus status;
    ASSERT_TRUE(status.CreateEx(0, kAfxWndClass, "status", WS_POPUP, RECT{0, 0, 1, 1}, nullptr, 0));
    const HWND statusWindow = status.m_hWnd;
    const auto shown = [statusWindow] { return ShownStatus(statusWindow); };
    const auto arrived = [step](int n) { return Cp932ToUtf8(std::string(step) + "  " + std::to_string(n) + " バイト受信"); };
    WithoutScript real;
    XDriver driver([&](XInput& x) {
      const auto box = [&] { return x.FocusTitle() == title && x.OwnerOf(x.FocusWindow()) != 0; };
      ASSERT_TRUE(x.WaitUntil(box));
      const unsigned long question = x.FocusWindow();
      answer(x, progress);
      ASSERT_TRUE(x.ShownWindow(progress).has_value()) << "the answer went on into the progress dialog";
      // The line brings 10 bytes, then 10 more: the dialog stays and shows them.
      EXPECT_TRUE(x.WaitUntil([&] { return shown() == arrived(10); })) << shown();
      server_.Give(10);
      EXPECT_TRUE(x.WaitUntil([&] { return shown() == arrived(20); })) << shown();
      server_.Give(rest);
      // The end: the box that says so (after the dictionary's check of the markets).
      ASSERT_TRUE(x.WaitUntil([&] { return box() && x.FocusWindow() != question; }));
      x.Key("Return");
    });
    frame_->SendMessage(WM_COMMAND, command, 0);
    driver.Join();
    status.DestroyWindow();
    PumpPendingMessages();
  }
  ScratchFolder service_;
  ScratchFolder served_;
  LoopbackFileServer server_{served_.path()};
  ScopedEnv configEnv_{"TESVANE_CONFIG_DIR", scratch_.path()};
};

// Each answer to the question, the first file trickling: the progress dialog stays, shows the
// bytes as they come, and the update ends with all six files in.
TEST_F(SlowDownloadsOnX, ADictionaryUpdateOverASlowLineShowsTheBytesAndFinishes) {
  std::filesystem::create_directories(served_ + "data/issue");
  const std::string dictionary = scratch_.Get("data/Sysdt/mcode0.dat");
  for (const char* name : {"MCode1.dat", "MCode2.dat", "MCode3.dat", "MCode5.dat"}) served_.Put(std::string("data/issue/") + name, "");
  served_.Put("data/issue/MCode0.dat", dictionary);
  served_.Put("data/issue/UrlData.udb", "UrlData 1\n");
  OpenWithCompanion();
  for (const auto& [name, answer] : YesAnswers()) {
    SCOPED_TRACE(name);
    server_.Trickle("/data/issue/MCode0.dat", 10);
    std::filesystem::remove(scratch_ + "data/Sysdt/UrlData.udb");
    AnswerOverTheSlowLine(1134, "銘柄辞書更新", "1/6", dictionary.size(), answer);
    EXPECT_EQ(scratch_.Get("data/Sysdt/mcode0.dat"), dictionary);
    EXPECT_TRUE(scratch_.Has("data/Sysdt/UrlData.udb")) << "the last of the six files came";
  }
}

// A stopped companion (SIGSTOP, as a hung one) keeps no window waiting: はい brings the progress
// dialog while the companion has not taken the order, and the window thread answers; once the
// companion goes on, the update finishes. The send's own limit is set beyond the test's waits, so
// a window thread that waits for the answer is seen waiting.
TEST_F(SlowDownloadsOnX, AStoppedCompanionLeavesTheWindowAnsweringAndTheUpdateFinishesOnceItGoesOn) {
  std::filesystem::create_directories(served_ + "data/issue");
  const std::string dictionary = scratch_.Get("data/Sysdt/mcode0.dat");
  for (const char* name : {"MCode1.dat", "MCode2.dat", "MCode3.dat", "MCode5.dat"}) served_.Put(std::string("data/issue/") + name, "");
  served_.Put("data/issue/MCode0.dat", dictionary);
  served_.Put("data/issue/UrlData.udb", "UrlData 1\n");
  std::filesystem::remove(scratch_ + "data/Sysdt/UrlData.udb");
  OpenWithCompanion();
  pid_t companion = 0;
  ASSERT_TRUE(FindWindowOwner(FindWindow(kNorrowWindowClass, kNorrowWindowTitle), &companion));
  SetRemoteSendTimeout(10 * XInput::kDeadlineMs);
  const std::string title = Cp932ToUtf8(kProductTitle);
  const std::string progress = Cp932ToUtf8("銘柄辞書更新");
  frame_->SetForegroundWindow();
  PumpPendingMessages();
  ProgressStatus status;
  ASSERT_TRUE(status.CreateEx(0, kAfxWndClass, "status", WS_POPUP, RECT{0, 0, 1, 1}, nullptr, 0));
  const HWND statusWindow = status.m_hWnd;
  WithoutScript real;
  XDriver driver([&](XInput& x) {
    const auto box = [&] { return x.FocusTitle() == title && x.OwnerOf(x.FocusWindow()) != 0; };
    ASSERT_TRUE(x.WaitUntil(box));
    const unsigned long question = x.FocusWindow();
    ASSERT_EQ(kill(companion, SIGSTOP), 0);
    x.Key("y");
    EXPECT_TRUE(x.WaitForFocus(progress)) << "the window waited for the stopped companion";
    EXPECT_NE(ShownStatus(statusWindow), "") << "the progress dialog is open and its thread answers";
    ASSERT_EQ(kill(companion, SIGCONT), 0);
    ASSERT_TRUE(x.WaitUntil([&] { return box() && x.FocusWindow() != question; }));
    x.Key("Return");
  });
  frame_->SendMessage(WM_COMMAND, 1134, 0);
  driver.Join();
  kill(companion, SIGCONT);
  SetRemoteSendTimeout(kRemoteSendTimeoutMs);
  status.DestroyWindow();
  PumpPendingMessages();
  EXPECT_TRUE(scratch_.Has("data/Sysdt/UrlData.udb")) << "the last of the six files came";
}

// The sample fetch, its first file trickling, answered with Enter held: the same.
TEST_F(SlowDownloadsOnX, ASampleFetchOverASlowLineShowsTheBytesAndFinishes) {
  std::filesystem::create_directories(served_ + "data/sample");
  const std::string sample(kPriceFileSize, '\0');
  for (const char* code : {"1001", "1002", "1301", "1332", "1333"}) served_.Put(std::string("data/sample/DD0") + code, sample);
  OpenWithCompanion();
  server_.Trickle("/data/sample/DD01001", 10);
  AnswerOverTheSlowLine(1130, "サンプルデータ取得", "1/5", sample.size(), YesAnswers().back().second);
  for (const char* code : {"1001", "1002", "1301", "1332", "1333"}) {
    EXPECT_EQ(scratch_.Get(std::string("data/Dd10/Dd0") + code), sample) << code;
  }
}

}  // namespace
