// One install serves every account of the machine: a program folder that root made under a umask
// that keeps everything its own, and that the other account may only read, is where that
// account's first run takes its shipped files from.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "app/vtr_frame.h"
#include "own_program_folder.h"
#include "platform/win/text.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/spawned_program.h"
#include "tests/support/x_input.h"

namespace {

namespace fs = std::filesystem;

constexpr uid_t kOtherAccount = 65534;

std::string Content(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A shipped system file: neither a program nor a picture.
bool IsSystemFile(const fs::directory_entry& entry) {
  return entry.is_regular_file() && entry.path().extension() != ".bmp" &&
         (fs::status(entry.path()).permissions() & fs::perms::owner_exec) == fs::perms::none;
}

class OtherAccountOnX : public testing::Test {
 protected:
  void SetUp() override {
    if (std::getenv("TESVANE_TEST_ON_X") == nullptr) GTEST_SKIP() << "runs in the pass on X";
    if (XDisplayName().empty()) GTEST_SKIP() << "no X display (TESVANE_X_DISPLAY)";
    if (geteuid() != 0) GTEST_SKIP() << "starts the program as another account, which takes root";
    ASSERT_TRUE(x_.Ready());
    // Made as root with a umask that leaves nobody else a bit: what ships must say its own modes.
    const mode_t umaskBefore = umask(077);
    const bool made = MakeOwnProgramFolder(scratch_ + "bin/");
    umask(umaskBefore);
    ASSERT_TRUE(made);
    fs::permissions(scratch_.path(), fs::perms(0755));
    for (const char* folder : {"user", "user/home", "user/config"}) {
      fs::create_directory(scratch_ + folder);
      ASSERT_EQ(chown((scratch_ + folder).c_str(), kOtherAccount, kOtherAccount), 0);
    }
  }
  void TearDown() override {
    if (pid_ > 0) {
      kill(-pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
  }
  void StartAsOtherAccount() {
    const std::string user = scratch_ + "user/";
    const std::string id = std::to_string(kOtherAccount);
    pid_ = Spawn("/usr/bin/setpriv", {"--reuid=" + id, "--regid=" + id, "--clear-groups", scratch_ + "bin/tesvane"},
                 {{"TESVANE_CONFIG_DIR", user + "config"},
                  {"TESVANE_RUNTIME_DIR", user + "run"},
                  {"XDG_RUNTIME_DIR", user + "xdg"},
                  {"HOME", user + "home"},
                  {"XDG_CONFIG_HOME", user + "home/.config"},
                  {"DISPLAY", XDisplayName()},
                  {"QT_QPA_PLATFORM", "xcb"}});
    ASSERT_GT(pid_, 0);
  }
  // Enter on the window with the keys once it is a box of the program other than `other`.
  unsigned long AnswerBox(unsigned long other, const char* at) {
    unsigned long box = 0;
    const std::string title = Cp932ToUtf8(kProductTitle);
    EXPECT_TRUE(x_.WaitUntil([&] {
      box = x_.FocusWindow();
      return box != other && x_.OwnerOf(box) != 0 && x_.FocusTitle() == title;
    })) << "no box at " << at << ", the keys are at " << x_.FocusTitle();
    EXPECT_TRUE(x_.WaitIdle(box)) << at;
    x_.Key("Return");
    return box;
  }

  XInput x_;
  ScratchFolder scratch_;
  pid_t pid_ = -1;
};

// The first run's dialog taken as it comes, both folders confirmed: the dialog ends with every
// shipped file in the profile's system folder and no box about a copy that failed (those stand
// over the dialog).
TEST_F(OtherAccountOnX, AFirstRunFromARootsReadOnlyProgramFolderGetsEveryShippedFile) {
  StartAsOtherAccount();
  const std::string dialog = Cp932ToUtf8("初期設定");
  ASSERT_TRUE(x_.WaitForFocus(dialog));
  const unsigned long dialogWindow = x_.FocusWindow();
  x_.Key("Return");
  const unsigned long price = AnswerBox(dialogWindow, "the price folder's confirmation");
  const unsigned long margin = AnswerBox(price, "the margin folder's confirmation");
  // The dialog ends, or a box of a copy that failed comes over it.
  ASSERT_TRUE(x_.WaitUntil([&] {
    const unsigned long focus = x_.FocusWindow();
    return !x_.ShownWindow(dialog) || (focus != margin && x_.FocusTitle() == Cp932ToUtf8(kProductTitle));
  }));
  ASSERT_FALSE(x_.ShownWindow(dialog)) << "the dialog stays under a box";

  const fs::path systemFolder = scratch_ + "user/home/Documents/Peltrax/KabuDat/Audat/SysDt";
  for (const fs::directory_entry& entry : fs::directory_iterator(scratch_ + "bin")) {
    if (!IsSystemFile(entry)) continue;
    const fs::path copy = systemFolder / entry.path().filename();
    EXPECT_TRUE(Content(copy) == Content(entry.path())) << copy << " is not the shipped file";
    struct stat st;
    if (stat(copy.c_str(), &st) == 0) {
      EXPECT_EQ(st.st_uid, kOtherAccount) << copy;
      EXPECT_EQ(st.st_mode & 07777, 0600u) << copy;
    }
  }
}

}  // namespace
