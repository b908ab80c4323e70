#include "platform/afx/win_app.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <csignal>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/afx/message_map.h"
#include "platform/afx/wnd_class.h"
#include "platform/win/ipc_link.h"
#include "platform/win/process.h"
#include "platform/win/registry_store.h"
#include "platform/win/runtime_dir.h"
#include "platform/win/text.h"
#include "tests/support/scratch_folder.h"

namespace {

TEST(WinAppTest, ProfileCallsReachTheApplicationsRegistryKey) {
  ScratchFolder dir;
  SetRegistryFolder(dir.path());
  CWinApp app(Utf8ToCp932("「Tesvane」Brenlowバージョン").c_str());
  EXPECT_EQ(AfxGetApp(), &app);
  EXPECT_EQ(app.GetProfileInt("Common", "InitializeFlag", 1), 1u);  // no key yet: the default
  app.SetRegistryKey("PELTRAX");
  EXPECT_TRUE(app.WriteProfileInt("Common", "InitializeFlag", 0));
  EXPECT_TRUE(app.WriteProfileString("Common", "ActiveGroup", "G1"));
  EXPECT_EQ(app.GetProfileInt("Common", "InitializeFlag", 1), 0u);
  EXPECT_EQ(app.GetProfileString("Common", "ActiveGroup"), "G1");
  EXPECT_EQ(app.Profile().RegistryKeyPath(),
            "Software\\PELTRAX\\" + Utf8ToCp932("「Tesvane」Brenlowバージョン"));
  SetRegistryFolder("");
}

// The file where the ending program of a death test notes its pids; the test (owner) reads it.
std::string PidsFile(pid_t owner) {
  return (std::filesystem::temp_directory_path() / ("tesvane-ending-" + std::to_string(owner))).string();
}

// A main window that is asked at the session's end; its first message starts a program, notes its
// pid and this process's for the test that runs this one, and asks for the program's end from outside
// with the signal lParam, as `kill` or a session's end does.
class EndingWindow : public CWnd {
 protected:
  DECLARE_MESSAGE_MAP()
  LRESULT OnRequestEnd(WPARAM, LPARAM signal) {
    static ChildProcess started;
    if (!started.Start("/bin/sleep", {"600"}, "", SW_HIDE)) return 0;
    std::ofstream(PidsFile(getppid())) << started.Pid() << ' ' << getpid() << ' ' << m_hWnd;
    raise(static_cast<int>(signal));
    return 0;
  }
  BOOL OnQueryEndSession() {
    std::fputs("asked at the end\n", stderr);
    return TRUE;
  }
};

BEGIN_MESSAGE_MAP(EndingWindow, CWnd)
ON_MESSAGE(WM_USER + 1, OnRequestEnd)
ON_WM_QUERYENDSESSION()
END_MESSAGE_MAP()

class EndingApp : public CWinApp {
 public:
  int ExitInstance() override { return 7; }
};

// The program goes as at the session's end, and what it started goes with it: no program of its
// is left running, no socket in the runtime folder. One death test a case: the child of a death
// test runs the case's body up to its own.
void ExpectEndWithWhatItStarted(int signal) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        EndingApp app;
        EndingWindow window;
        window.CreateEx(0, kAfxWndClass, "main", WS_POPUP, RECT{0, 0, 10, 10}, nullptr, 0);
        app.m_pMainWnd = &window;
        window.PostMessage(WM_USER + 1, 0, signal);
        app.Run();
      },
      testing::ExitedWithCode(7), "asked at the end");
  pid_t started = 0, program = 0;
  HWND window = 0;
  std::ifstream(PidsFile(getpid())) >> started >> program >> window;
  std::filesystem::remove(PidsFile(getpid()));
  ASSERT_GT(started, 0);
  std::uint64_t start = 0;
  if (ProcessStartTime(started, &start)) {
    ADD_FAILURE() << "the started program outlives the program";
    kill(started, SIGKILL);
  }
  std::string socket, runtime;
  ASSERT_TRUE(MessageSocketPath(program, socket));
  EXPECT_FALSE(std::filesystem::exists(socket)) << socket;
  ASSERT_TRUE(GetRuntimeFolder(runtime));
  char record[16];
  std::snprintf(record, sizeof record, "%08x", static_cast<unsigned>(window));
  EXPECT_FALSE(std::filesystem::exists(runtime + "/windows/" + record)) << "the main window's record stays";
}

TEST(WinAppDeathTest, ATerminationSignalEndsTheProgramWithWhatItStarted) { ExpectEndWithWhatItStarted(SIGTERM); }

TEST(WinAppDeathTest, AHangUpEndsTheProgramWithWhatItStarted) { ExpectEndWithWhatItStarted(SIGHUP); }

}  // namespace
