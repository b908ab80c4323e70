#include "platform/afx/win_app.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>

#include "platform/afx/message_map.h"
#include "platform/afx/wnd_class.h"
#include "platform/win/registry_store.h"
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

// A main window that is asked at the session's end; its first message asks for the program's end
// from outside, as `kill` does.
class EndingWindow : public CWnd {
 protected:
  DECLARE_MESSAGE_MAP()
  LRESULT OnRequestEnd(WPARAM, LPARAM) {
    raise(SIGTERM);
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

TEST(WinAppDeathTest, ATerminationSignalAsksTheMainWindowAndEndsWithTheApplicationsCode) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        EndingApp app;
        EndingWindow window;
        window.CreateEx(0, kAfxWndClass, "main", WS_POPUP, RECT{0, 0, 10, 10}, nullptr, 0);
        app.m_pMainWnd = &window;
        window.PostMessage(WM_USER + 1);
        app.Run();
      },
      testing::ExitedWithCode(7), "asked at the end");
}

}  // namespace
