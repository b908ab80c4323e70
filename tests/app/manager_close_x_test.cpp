// The window manager's close (WM_DELETE_WINDOW, as its close button sends) at every modal window
// of the real program's start and of its use: a window that a modal one disables refuses it, the
// modal window takes its own as its cancel, and the program ends only by its own close.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "app/vtr_frame.h"
#include "platform/win/text.h"
#include "libs/authstore/authstore.h"
#include "own_program_folder.h"
#include "service_account.h"
#include "tests/support/program_on_x.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/x_input.h"
#include "tests/platform/win/scoped_env.h"

namespace {

const std::string kMainTitle = Cp932ToUtf8(kProductTitle);

class ManagerCloseOnX : public testing::Test {
 protected:
  void SetUp() override {
    if (std::getenv("TESVANE_TEST_ON_X") == nullptr) GTEST_SKIP() << "runs in the pass on X";
    if (XDisplayName().empty()) GTEST_SKIP() << "no X display (TESVANE_X_DISPLAY)";
    ASSERT_TRUE(x_.Ready());
    std::filesystem::create_directories(scratch_ + "demo/config");
    EXPECT_TRUE(MakeOwnProgramFolder(scratch_ + "bin/"));
  }
  bool Running() { return waitpid(program_.Pid(), nullptr, WNOHANG) == 0; }
  // The manager's close of window, sent while the modal window over it has the keys: once the
  // program has taken it, the program runs on and the modal window still has the keys.
  void CloseIsRefused(unsigned long window, unsigned long modal, const char* at) {
    x_.RequestClose(XWindowBox{window});
    ASSERT_TRUE(x_.WaitIdle(window)) << at;
    ASSERT_TRUE(Running()) << "the close at " << at << " ended the program";
    EXPECT_EQ(x_.FocusWindow(), modal) << "the close at " << at << " took the modal window's keys";
  }
  // The box that has the keys once one other than `other` has them: a window titled as the main
  // window that stands over another. 0 after the deadline.
  unsigned long FocusedBox(unsigned long other, const char* at) {
    unsigned long box = 0;
    const bool shown = x_.WaitUntil([&] {
      box = x_.FocusWindow();
      return box != other && x_.OwnerOf(box) != 0 && x_.FocusTitle() == kMainTitle;
    });
    EXPECT_TRUE(shown && x_.WaitIdle(box)) << "no box at " << at << ", the keys are at " << x_.FocusTitle();
    return shown ? box : 0;
  }
  bool WaitKeysLeave(unsigned long window) {
    return x_.WaitUntil([&] { return x_.FocusWindow() != window; });
  }
  // The main window's close from the manager, once no modal window is up: the program's own end.
  void CloseEndsTheProgram(unsigned long main) {
    ASSERT_TRUE(x_.WaitIdle(main));
    ASSERT_TRUE(Running()) << "the program ended by itself";
    x_.RequestClose(XWindowBox{main});
    EXPECT_EQ(program_.WaitForExit(30000), 0);
  }

  XInput x_;
  ScratchFolder scratch_;
  ScopedEnv runtimeEnv_{"TESVANE_RUNTIME_DIR", scratch_ + "run"};
  ProgramOnX program_{{scratch_ + "bin/tesvane", TESVANE_MAKE_DEMO, scratch_.path()}, kMainTitle};
};

// A new user's first start without a service account: at each confirmation of the first run's
// dialog, the account question, the settings sheet and the restart notice the close of the window
// behind is refused. What was typed in the sheet stays and is taken by its OK.
TEST_F(ManagerCloseOnX, EveryModalOfTheFirstStartRefusesTheCloseOfTheWindowBehind) {
  const std::string dialog = Cp932ToUtf8("初期設定");
  const std::string sheet = Cp932ToUtf8("各種設定");
  program_.Start(XDisplayName());
  ASSERT_TRUE(x_.WaitForFocus(dialog));
  const unsigned long dialogWindow = x_.FocusWindow();
  x_.Key("Return");  // 終了
  for (const char* at : {"the price folder's confirmation", "the margin folder's confirmation"}) {
    const unsigned long box = FocusedBox(dialogWindow, at);
    CloseIsRefused(dialogWindow, box, at);
    x_.Key("Return");
    ASSERT_TRUE(WaitKeysLeave(box)) << at;
  }
  ASSERT_TRUE(x_.WaitWindowGone(dialog));
  const unsigned long question = FocusedBox(0, "the account question");
  const unsigned long main = x_.OwnerOf(question);
  CloseIsRefused(main, question, "the account question");
  x_.Key("Return");  // はい
  ASSERT_TRUE(x_.WaitForFocus(sheet));
  const unsigned long sheetWindow = x_.FocusWindow();
  // サーバーにログインする, then the account.
  for (const char* key : {"space", "Tab", "u", "s", "e", "r", "Tab", "p", "w", "9"}) x_.Key(key);
  CloseIsRefused(main, sheetWindow, "the settings sheet");
  x_.Key("Return");
  ASSERT_TRUE(x_.WaitWindowGone(sheet));
  const unsigned long notice = FocusedBox(sheetWindow, "the restart notice");
  CloseIsRefused(main, notice, "the restart notice");
  x_.Key("Return");
  ASSERT_TRUE(WaitKeysLeave(notice));
  CloseEndsTheProgram(main);

  _tag_AuthInfo account{};
  CopyToZeroField(account.keyPath, kServiceAccountKey);
  CopyToZeroField(account.firstName, "code1");
  CopyToZeroField(account.secondName, "code2");
  SetAuthStoreFolder((scratch_ + "demo/config").c_str());
  GetAuthMemberInfo(&account, sizeof account);
  SetAuthStoreFolder("");
  EXPECT_STREQ(account.firstValue, "user");
  EXPECT_STREQ(account.secondValue, "pw9");
}

// The first run's dialog takes the manager's close of its own as its cancel: the dialog ends and
// the start goes on to the main window.
TEST_F(ManagerCloseOnX, TheFirstRunsDialogTakesItsOwnCloseAsItsCancel) {
  program_.Start(XDisplayName());
  const std::string dialog = Cp932ToUtf8("初期設定");
  ASSERT_TRUE(x_.WaitForFocus(dialog));
  x_.RequestClose(XWindowBox{x_.FocusWindow()});
  ASSERT_TRUE(x_.WaitWindowGone(dialog));
  // The start goes on: the main window comes, with the boxes of a start that has no folders.
  const unsigned long box = FocusedBox(0, "the start after the closed dialog");
  ASSERT_NE(box, 0u);
  EXPECT_TRUE(Running());
}

// A data job's dialog and a box over the main window refuse its close too; the dialog's own close
// is its cancel.
TEST_F(ManagerCloseOnX, ADataJobsDialogAndABoxRefuseTheMainWindowsClose) {
  const std::optional<XWindowBox> main = program_.DemoToMainWindow(x_, XDisplayName());
  ASSERT_TRUE(main);
  const std::string calculation = Cp932ToUtf8("分析データの計算");
  x_.Key("F3");  // the analysis view, whose F6 calculates
  x_.Key("F6");
  ASSERT_TRUE(x_.WaitForFocus(calculation));
  const unsigned long dialog = x_.FocusWindow();
  CloseIsRefused(main->id, dialog, "the calculation's dialog");
  x_.RequestClose(XWindowBox{dialog});
  ASSERT_TRUE(x_.WaitWindowGone(calculation));
  ASSERT_TRUE(x_.WaitForFocusOn(main->id));
  x_.Key("F2");
  x_.Key("ctrl+shift+k");  // the question before the board's names change width
  const unsigned long box = FocusedBox(0, "the name width question");
  CloseIsRefused(main->id, box, "the name width question");
  x_.Key("Return");
  ASSERT_TRUE(WaitKeysLeave(box));
  CloseEndsTheProgram(main->id);
}

}  // namespace
