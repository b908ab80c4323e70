// The main program as it runs on a user's machine, offscreen on a demo profile in a folder of the
// case's own, with the companion and the news viewer beside it: nothing it starts outlives it,
// however it ends, and a start after a run that left them running ends up with one of each.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>

#include "app/vtr_frame.h"
#include "platform/win/clock.h"
#include "platform/win/process.h"
#include "platform/win/window_records.h"
#include "protocol/messages.h"
#include "tests/platform/win/scoped_env.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/spawned_program.h"

namespace {

const std::string kProgramFolder = std::filesystem::path(TESVANE_PROGRAM).parent_path().string();

bool Runs(pid_t pid) {
  std::uint64_t start = 0;
  return pid > 0 && ProcessStartTime(pid, &start);
}

// The parent of a running process; 0 when it does not run.
pid_t ParentOf(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  std::getline(stat, line);
  const std::size_t close = line.rfind(')');
  int parent = 0;
  char state = 0;
  return close != std::string::npos && std::sscanf(line.c_str() + close + 1, " %c %d", &state, &parent) == 2 ? parent : 0;
}

// The running processes whose parent is parent and whose program is the companion.
std::set<pid_t> CompanionsStartedBy(pid_t parent) {
  std::set<pid_t> found;
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    const std::string name = entry.path().filename().string();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    const pid_t pid = std::stoi(name);
    std::error_code error;
    const std::filesystem::path exe = std::filesystem::read_symlink(entry.path() / "exe", error);
    if (!error && exe.filename() == "norrow" && ParentOf(pid) == parent) found.insert(pid);
  }
  return found;
}

class ProgramLifeTest : public testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(scratch_ + "home");
    ASSERT_EQ(WaitExit(Spawn(TESVANE_MAKE_DEMO, {scratch_ + "demo"}, Environment()), 60000), 0);
  }
  void TearDown() override {
    for (const pid_t group : started_) kill(-group, SIGKILL);
    for (const pid_t group : started_) waitpid(group, nullptr, WNOHANG);
  }

  Env Environment() const {
    return {{"TESVANE_CONFIG_DIR", scratch_ + "demo/config"},
            {"HOME", scratch_ + "home"},
            {"XDG_CONFIG_HOME", scratch_ + "home/.config"},
            {"QT_QPA_PLATFORM", "offscreen"}};
  }
  pid_t Start(const std::string& program, const std::vector<std::string>& args = {}) {
    const pid_t pid = Spawn(program, args, Environment());
    if (pid > 0) started_.push_back(pid);
    return pid;
  }
  // Until done holds, at most 60 s; meanwhile every companion the main program has started is noted.
  bool WaitUntil(const std::function<bool()>& done) {
    const ULONGLONG deadline = RealTickCount64() + 60000;
    for (;;) {
      if (program_ > 0) {
        const std::set<pid_t> now = CompanionsStartedBy(program_);
        ownCompanions_.insert(now.begin(), now.end());
      }
      if (done()) return true;
      if (RealTickCount64() >= deadline) return false;
      usleep(10000);
    }
  }
  // The process that owns the window of a class and title, once one whose owner passes wanted is
  // there; 0 when none comes.
  pid_t WaitForOwner(const char* className, const char* title, const std::function<bool(pid_t)>& wanted) {
    pid_t owner = 0;
    WaitUntil([&] {
      const HWND window = FindWindow(className, title);
      return window != 0 && FindWindowOwner(window, &owner) && wanted(owner);
    });
    return owner != 0 && wanted(owner) ? owner : 0;
  }
  bool WaitGone(pid_t pid) {
    return WaitUntil([&] { return !Runs(pid); });
  }
  bool ChildOfProgram(pid_t pid) const { return ParentOf(pid) == program_; }
  // The companion the program starts, stopped (SIGSTOP) as soon as it runs, before its window;
  // 0 when none comes.
  pid_t FreezeOwnCompanion() {
    const ULONGLONG deadline = RealTickCount64() + 60000;
    for (;;) {
      const std::set<pid_t> now = CompanionsStartedBy(program_);
      if (!now.empty()) {
        ownCompanions_.insert(now.begin(), now.end());
        return kill(*now.begin(), SIGSTOP) == 0 ? *now.begin() : 0;
      }
      if (RealTickCount64() >= deadline) return 0;
      usleep(1000);
    }
  }

  ScratchFolder scratch_;
  ScopedEnv runtimeEnv_{"TESVANE_RUNTIME_DIR", scratch_ + "run"};
  std::vector<pid_t> started_;
  pid_t program_ = 0;
  std::set<pid_t> ownCompanions_;
};

TEST_F(ProgramLifeTest, WhatTheProgramStartedEndsWhenItIsKilled) {
  program_ = Start(TESVANE_PROGRAM);
  ASSERT_GT(program_, 0);
  const auto child = [this](pid_t p) { return ChildOfProgram(p); };
  const pid_t companion = WaitForOwner(kNorrowWindowClass, kNorrowWindowTitle, child);
  const pid_t viewer = WaitForOwner(kNewsViewerClass, kNewsViewerTitle, child);
  ASSERT_GT(companion, 0);
  ASSERT_GT(viewer, 0);
  kill(program_, SIGKILL);
  waitpid(program_, nullptr, 0);
  program_ = 0;
  EXPECT_TRUE(WaitGone(companion)) << "the companion outlives the program";
  EXPECT_TRUE(WaitGone(viewer)) << "the news viewer outlives the program";
  EXPECT_EQ(FindWindow(kNorrowWindowClass, kNorrowWindowTitle), 0u);
  EXPECT_EQ(FindWindow(kNewsViewerClass, kNewsViewerTitle), 0u);
}

// A companion stopped as it appears never shows its window: once the start's wait for it has run
// out the program ends it and reaps it, so it is left neither stopped nor a zombie, and the close
// finds no other: with reception off, nothing starts one again.
TEST_F(ProgramLifeTest, ACompanionStoppedAsItAppearsIsEndedAndReaped) {
  program_ = Start(TESVANE_PROGRAM);
  ASSERT_GT(program_, 0);
  const pid_t frozen = FreezeOwnCompanion();
  ASSERT_GT(frozen, 0);
  const std::string entry = "/proc/" + std::to_string(frozen);
  EXPECT_TRUE(WaitUntil([&] { return !std::filesystem::exists(entry); })) << "the stopped companion was left";
  ASSERT_EQ(WaitForOwner(kMainWindowClass, nullptr, [this](pid_t p) { return p == program_; }), program_);
  EXPECT_TRUE(PostMessage(FindWindow(kMainWindowClass, nullptr), WM_CLOSE, 0, 0));
  EXPECT_TRUE(WaitUntil([&] { return waitpid(program_, nullptr, WNOHANG) == program_; })) << "the close did not end the program";
  EXPECT_EQ(ownCompanions_, std::set<pid_t>{frozen});
}

// What a crashed run of old left running (here: started by the case, which outlives them): the
// start takes the companion over and ends the viewer, also one that takes no SIGTERM (a hung one),
// and its close leaves nothing running.
class LeftoversTest : public ProgramLifeTest {
 protected:
  void StartAfterLeftovers(bool viewerTakesTerm) {
    const pid_t oldCompanion = Start(kProgramFolder + "/norrow");
    // A signal blocked at the fork stays blocked in the program it runs.
    sigset_t term, before;
    sigemptyset(&term);
    sigaddset(&term, SIGTERM);
    if (!viewerTakesTerm) pthread_sigmask(SIG_BLOCK, &term, &before);
    const pid_t oldViewer = Start(kProgramFolder + "/Pelgrin2", {"left over"});
    if (!viewerTakesTerm) pthread_sigmask(SIG_SETMASK, &before, nullptr);
    ASSERT_EQ(WaitForOwner(kNorrowWindowClass, kNorrowWindowTitle, [&](pid_t p) { return p == oldCompanion; }), oldCompanion);
    ASSERT_EQ(WaitForOwner(kNewsViewerClass, kNewsViewerTitle, [&](pid_t p) { return p == oldViewer; }), oldViewer);

    program_ = Start(TESVANE_PROGRAM);
    ASSERT_GT(program_, 0);
    const pid_t viewer = WaitForOwner(kNewsViewerClass, kNewsViewerTitle, [this](pid_t p) { return ChildOfProgram(p); });
    ASSERT_GT(viewer, 0);
    EXPECT_TRUE(WaitGone(oldViewer)) << "a second news viewer runs";
    ASSERT_EQ(WaitForOwner(kMainWindowClass, nullptr, [this](pid_t p) { return p == program_; }), program_);
    const HWND main = FindWindow(kMainWindowClass, nullptr);
    EXPECT_TRUE(PostMessage(main, WM_CLOSE, 0, 0));
    EXPECT_TRUE(WaitUntil([&] { return waitpid(program_, nullptr, WNOHANG) == program_; })) << "the close did not end the program";
    EXPECT_TRUE(ownCompanions_.empty()) << "a second companion was started";
    EXPECT_TRUE(WaitGone(viewer)) << "the news viewer outlives the close";
    EXPECT_TRUE(WaitGone(oldCompanion)) << "the companion taken over outlives the close";
    for (const pid_t own : ownCompanions_) EXPECT_TRUE(WaitGone(own));
  }
};

TEST_F(LeftoversTest, AStartAfterLeftoversKeepsOneOfEachAndItsCloseLeavesNone) { StartAfterLeftovers(true); }

TEST_F(LeftoversTest, AStartEndsALeftoverViewerThatTakesNoSigterm) { StartAfterLeftovers(false); }

}  // namespace
