// The application's start: the refusals, the single running copy and the start mode.
#include <sys/stat.h>

#include <cstdio>
#include <string>

#include "frame_fixture.h"
#include "issuedata/engine/issue_table.h"
#include "issuedata/engine/start_mode.h"
#include "realtime/norrow_link.h"
#include "tests/platform/win/scoped_env.h"
#include "tests/support/cp932_printer.h"

namespace {

// Starts a second application object, second_, beside the fixture's own app_. A start that
// succeeds leaves a main window in second_, which TearDown passes on to the fixture.
class AppStartTest : public FrameFixture {
 protected:
  void SetUp() override {
    FrameFixture::SetUp();
    second_.SetRegistryKey("PELTRAX");  // the application object built last is the one in use
    theIssueTable.InitSystemInfo();
  }
  void TearDown() override {
    // The window goes to frame_ so that the fixture's TearDown deals with it like one it opened
    // itself. The pointer is cleared so that second_ no longer refers to that window when
    // ExitInstance runs.
    if (second_.m_pMainWnd != nullptr) {
      frame_ = static_cast<CVtr_Frame*>(second_.m_pMainWnd);
      second_.m_pMainWnd = nullptr;
    }
    FrameFixture::TearDown();
    second_.ExitInstance();
    // The tests overwrite the system and screen fields of the global issue table, so they are set
    // up again for whatever runs next.
    theIssueTable.InitSystemInfo();
  }
  CTesvaneApp second_;
};

TEST_F(AppStartTest, RefusedSystemsAndScreensEndTheStartWithOneBox) {
  struct Case {
    DWORD osKind;
    LONG width;
    LONG height;
    const char* text;
  };
  const Case cases[] = {
      {5, 1280, 1024, "お使いのOS(WindowsNT)では起動できません。"},
      {8, 1280, 1024, "お使いのOS(WindowsServer2003)では起動できません。"},
      {7, 799, 600, "本ソフトは表示解像度が800x600ピクセル以上でないと起動できません。\n(現解像度は799 x 600)"},
      {7, 800, 599, "本ソフトは表示解像度が800x600ピクセル以上でないと起動できません。\n(現解像度は800 x 599)"},
  };
  for (const Case& c : cases) {
    // Clears the record of shown boxes, so that the count of one below is this case's alone.
    testhooks::Reset();
    theIssueTable.OsKind = c.osKind;
    theIssueTable.ScreenWidth = c.width;
    theIssueTable.ScreenHeight = c.height;
    // This flag is a field of its own and has to agree with the size set above. 799 x 600 and 800
    // x 599 each miss one limit by a pixel, while 1280 x 1024 passes, so there only the system
    // kind can refuse.
    theIssueTable.ScreenLargeEnough = c.width >= 800 && c.height >= 600;
    // The box is answered inside InitInstance, so its answer must be queued before the call.
    testhooks::QueueButton(IDOK);
    EXPECT_FALSE(second_.InitInstance());
    auto shown = testhooks::ShownSoFar();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(Cp932Text(shown[0].text), Cp932Text(c.text));
    EXPECT_EQ(Cp932Text(shown[0].caption), Cp932Text(kProductTitle));
    EXPECT_EQ(shown[0].icon, MB_ICONEXCLAMATION);
    // A refused start must not keep the single-instance mark, or the next start would take itself
    // for a second copy and end.
    EXPECT_FALSE(g_hSingleInstanceMap.Held());
  }
}

// A runtime folder the program cannot use ends the start with one box naming it and why, and the
// program's exit code says the start failed.
TEST_F(AppStartTest, AnUnusableRuntimeFolderEndsTheStartWithOneBoxAndAFailure) {
  const std::string open = scratch_.path() + "/open";
  ASSERT_EQ(mkdir(open.c_str(), 0700), 0);
  // mkdir's mode is cut down by the umask. chmod sets exactly 0755, the mode the expected message
  // quotes.
  ASSERT_EQ(chmod(open.c_str(), 0755), 0);
  // The plain file serves two cases: named as the folder itself, and as a parent in the path of
  // one.
  const std::string file = scratch_.path() + "/file";
  std::fclose(std::fopen(file.c_str(), "w"));
  struct Case {
    std::string folder;
    const char* why;
  };
  const Case cases[] = {
      {open, "ほかのユーザーにも開かれています。(アクセス権 0755、0700 が必要です)"},
      {file, "フォルダではありません。"},
      {file + "/run", "途中にフォルダでないものがあるため、フォルダを作成できません。"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.folder);
    testhooks::Reset();
    ScopedEnv runtime("TESVANE_RUNTIME_DIR", c.folder);
    testhooks::QueueButton(IDOK);
    EXPECT_FALSE(second_.InitInstance());
    const auto shown = testhooks::ShownSoFar();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(Cp932Text(shown[0].text),
              Cp932Text("作業用フォルダ「" + c.folder + "」を使用できないため、起動できません。\n" + c.why));
    EXPECT_EQ(Cp932Text(shown[0].caption), Cp932Text(kProductTitle));
    EXPECT_FALSE(g_hSingleInstanceMap.Held());
    EXPECT_EQ(second_.ExitInstance(), 1);
  }
}

TEST_F(AppStartTest, ExactScreen800x600StartsAndAutoOnTheCommandLineFollowsTheSettings) {
  theIssueTable.ScreenWidth = 800;
  theIssueTable.ScreenHeight = 600;
  app_.WriteProfileInt("Common", "InitializeFlag", 0);
  app_.WriteProfileInt("Receive", "AutoReceive", 1);
  app_.WriteProfileInt("Receive", "AutoReceiveMode", 2);
  second_.m_lpCmdLine = "-Auto now";
  // Creating the frame shows boxes of its own, so their answers must be waiting before
  // InitInstance.
  QueueCreationAnswers();
  ASSERT_TRUE(second_.InitInstance());
  // The 2 is the AutoReceiveMode written above, which the -Auto switch takes up.
  EXPECT_EQ(g_nStartMode, 2);
  EXPECT_TRUE(g_hSingleInstanceMap.Held());
  ASSERT_NE(second_.m_pMainWnd, nullptr);
  EXPECT_EQ(g_hMainWnd, second_.m_pMainWnd->m_hWnd);
  second_.m_pMainWnd->KillTimer(3);  // no companion is started here
  PumpPendingMessages();  // the splash closes
}

TEST_F(AppStartTest, SecondStartRestoresTheFirstCopyAndEnds) {
  // Holding the mark under the program's own name makes second_ find a copy already running. The
  // frame opened below plays that copy's window.
  InstanceMark first;
  ASSERT_TRUE(first.Create(kSingleInstanceName));
  CVtr_Frame* f = OpenFrame();
  f->ShowWindow(SW_SHOWMINIMIZED);
  PumpPendingMessages();
  ASSERT_TRUE(f->IsIconic());
  EXPECT_FALSE(second_.InitInstance());
  EXPECT_EQ(testhooks::ShownSoFar().size(), 2u);  // only those of the first copy's creation
  // The first copy's window is restored while its messages are served, so its state is checked
  // only after this.
  PumpPendingMessages();
  EXPECT_FALSE(f->IsIconic());
  EXPECT_TRUE(f->IsWindowVisible());
}

}  // namespace
