// The real program's start refused on an X display: its box, its exit status and what it says on
// the standard error.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "app/vtr_frame.h"
#include "platform/win/text.h"
#include "tests/platform/win/scoped_env.h"
#include "tests/support/picture_folder.h"
#include "tests/support/program_on_x.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/spawned_program.h"
#include "tests/support/x_input.h"

namespace {

class StartRefusalOnX : public testing::Test {
 protected:
  void SetUp() override {
    if (std::getenv("TESVANE_TEST_ON_X") == nullptr) GTEST_SKIP() << "runs in the pass on X";
    if (XDisplayName().empty()) GTEST_SKIP() << "no X display (TESVANE_X_DISPLAY)";
    ASSERT_TRUE(x_.Ready());
    std::filesystem::create_directories(scratch_ + "home");
  }
  // Starts the program with extra settings, its standard error into the case's file; the exit
  // status once its box has taken Enter, its picture taken first.
  int StartToItsBox(Env extra, const std::string& picture) {
    Env env = program_.Environment(XDisplayName());
    env.insert(env.end(), extra.begin(), extra.end());
    const pid_t pid = Spawn("/bin/sh", {"-c", "exec \"$0\" 2> \"$1\"", TESVANE_PROGRAM, stderr_}, env);
    EXPECT_GT(pid, 0);
    const std::string title = Cp932ToUtf8(kProductTitle);
    EXPECT_TRUE(x_.WaitForFocus(title)) << "no box";
    CaptureXScreen(TESVANE_SCREEN_CAPTURE, pictures_ + picture);
    x_.Key("Return");
    return WaitExit(pid, 30000);
  }
  std::string Stderr() const {
    std::ifstream in(stderr_);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  XInput x_;
  ScratchFolder scratch_;
  PictureFolder pictures_;
  const std::string stderr_ = scratch_ + "stderr.txt";
  ProgramOnX program_{{TESVANE_PROGRAM, TESVANE_MAKE_DEMO, scratch_.path()}, Cp932ToUtf8(kProductTitle)};
};

// A runtime folder open to other users: the box, a line naming the folder and why, and a failure;
// the program's line is all it says, also in a session that names no runtime folder of its own.
TEST_F(StartRefusalOnX, ARuntimeFolderOpenToOthersIsToldAndTheStartFails) {
  const std::string folder = scratch_ + "run";
  ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
  ASSERT_EQ(chmod(folder.c_str(), 0755), 0);
  const char* session = std::getenv("XDG_RUNTIME_DIR");
  for (const std::optional<std::string>& sessionFolder :
       {std::optional<std::string>(session != nullptr ? session : scratch_ + "session"), std::optional<std::string>()}) {
    SCOPED_TRACE(sessionFolder ? "the session's runtime folder " + *sessionFolder : "no session runtime folder");
    if (sessionFolder) std::filesystem::create_directories(*sessionFolder);
    ScopedEnv sessionEnv("XDG_RUNTIME_DIR", sessionFolder);
    EXPECT_EQ(StartToItsBox({{"TESVANE_RUNTIME_DIR", folder}}, "runtime-folder-refused-x.png"), 1);
    EXPECT_EQ(Stderr(), "tesvane: " + Cp932ToUtf8("作業用フォルダ「") + folder +
                            Cp932ToUtf8("」を使用できないため、起動できません。 ほかのユーザーにも開かれています。"
                                        "(アクセス権 0755、0700 が必要です)") +
                            "\n");
  }
}

// At a display scale of 2 the 1280 x 1024 screen is 640 x 512 of the program's pixels: the start
// is refused with its box, which says why (the picture shows it), and fails.
TEST_F(StartRefusalOnX, AScaledScreenTooSmallIsRefusedWithItsBox) {
  EXPECT_EQ(StartToItsBox({{"QT_SCALE_FACTOR", "2"}, {"TESVANE_RUNTIME_DIR", scratch_ + "run"}},
                          "screen-scale-refused-x.png"),
            1);
  EXPECT_EQ(Stderr(), "");
}

}  // namespace
