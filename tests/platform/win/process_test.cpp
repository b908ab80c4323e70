/*
 * Starts real programs through ChildProcess and checks what reaches them, how they are waited for
 * and ended, and which starts are refused. Most programs are /bin/sh scripts that write what they
 * received to a file in a scratch folder, read back once the wait has succeeded. The start
 * placement is tested from both ends: as the text a child receives and as the rectangle a program
 * reads from its own environment.
 */
#include "platform/win/process.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>

#include <string>

#include "platform/win/messages.h"
#include "scoped_env.h"
#include "tests/support/scratch_folder.h"

namespace {

TEST(ChildProcess, ArgumentsReachTheProgramVerbatimInItsFolder) {
  ScratchFolder tmp;
  ChildProcess p;
  // Texts a shell would expand or split arrive as they stand.
  const std::string script =
      "printf '%s|' \"$@\" > out; pwd >> out; printf %s \"$TESVANE_SHOW_STATE\" >> out";
  // The "sh" after the script becomes the shell's $0, so "$@" starts with "a b". The last
  // argument, 7, is the show state, which the script reads from the environment and prints at the
  // end.
  ASSERT_TRUE(p.Start("/bin/sh", {"-c", script, "sh", "a b", "$HOME", "x;rm -rf y", "*", "日本語"}, tmp.path(), 7));
  ASSERT_EQ(p.Wait(10000), WAIT_OBJECT_0);
  DWORD code = 1;
  ASSERT_TRUE(p.GetExitCode(&code));
  EXPECT_EQ(code, 0u);
  // The CP932 argument arrives in the system's UTF-8.
  const std::string japanese = reinterpret_cast<const char*>(u8"日本語");
  EXPECT_EQ(tmp.Get("out"), "a b|$HOME|x;rm -rf y|*|" + japanese + "|" + tmp.path() + "\n7");
}

TEST(ChildProcess, PlacementAndIdlePriorityReachTheProgram) {
  ScratchFolder tmp;
  ChildProcess p;
  const RECT placement{20, 120, 800, 890};
  ASSERT_TRUE(p.Start("/bin/sh", {"-c", "printf '%s|' \"$TESVANE_START_PLACEMENT\" > out; nice >> out"}, tmp.path(),
                      SW_SHOW, &placement, IDLE_PRIORITY_CLASS));
  ASSERT_EQ(p.Wait(10000), WAIT_OBJECT_0);
  // The rectangle travels as left, top, width and height: 800 - 20 = 780 and 890 - 120 = 770. 19
  // is the lowest priority that nice can report.
  EXPECT_EQ(tmp.Get("out"), "20,120,780,770|19\n");

  // Without them the program gets neither, whatever this process was given.
  ScopedEnv given{kStartPlacementVariable, "1,2,3,4"};
  ChildProcess plain;
  // ${NAME-none} gives "none" only for an unset variable, not an empty one, so this shows that the
  // variable set in this process is removed for the child, not blanked.
  ASSERT_TRUE(plain.Start("/bin/sh", {"-c", "printf '%s|' \"${TESVANE_START_PLACEMENT-none}\" > out; nice >> out"},
                          tmp.path(), SW_SHOW));
  ASSERT_EQ(plain.Wait(10000), WAIT_OBJECT_0);
  EXPECT_EQ(tmp.Get("out"), "none|" + std::to_string(getpriority(PRIO_PROCESS, 0)) + "\n");
}

TEST(ChildProcess, StartPlacementIsReadOnlyWhenWellFormed) {
  // The text holds a width and height, the rectangle right and bottom edges: -5 with width 10
  // gives right = 5. Too few numbers, a zero width, trailing characters and an empty text are
  // refused.
  const struct {
    const char* text;
    BOOL ok;
    RECT rect;
  } cases[] = {{"20,120,780,770", TRUE, {20, 120, 800, 890}}, {"-5,0,10,10", TRUE, {-5, 0, 5, 10}},
               {"1,2,3", FALSE, {}},  {"1,2,0,4", FALSE, {}}, {"1,2,3,4x", FALSE, {}}, {"", FALSE, {}}};
  for (const auto& c : cases) {
    ScopedEnv given{kStartPlacementVariable, c.text};
    RECT r{};
    EXPECT_EQ(GetStartPlacement(&r), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(r.left, c.rect.left) << c.text;
      EXPECT_EQ(r.top, c.rect.top) << c.text;
      EXPECT_EQ(r.right, c.rect.right) << c.text;
      EXPECT_EQ(r.bottom, c.rect.bottom) << c.text;
    }
  }
  ScopedEnv none{kStartPlacementVariable, std::nullopt};
  RECT r{};
  EXPECT_FALSE(GetStartPlacement(&r));
}

TEST(ChildProcess, ExitCodeOfAnEndedProgram) {
  ChildProcess p;
  ASSERT_TRUE(p.Start("/bin/sh", {"-c", "exit 7"}, "", 1));
  ASSERT_EQ(p.Wait(INFINITE), WAIT_OBJECT_0);
  DWORD code = 0;
  ASSERT_TRUE(p.GetExitCode(&code));
  EXPECT_EQ(code, 7u);
  EXPECT_FALSE(p.IsRunning());
}

TEST(ChildProcess, TimeLimitReachedThenTerminated) {
  ChildProcess p;
  ASSERT_TRUE(p.Start("/bin/sleep", {"30"}, "", 1));
  EXPECT_TRUE(p.IsRunning());
  // A wait that runs out leaves the program running, so its exit code still reads STILL_ACTIVE.
  EXPECT_EQ(p.Wait(50), WAIT_TIMEOUT);
  DWORD code = 0;
  ASSERT_TRUE(p.GetExitCode(&code));
  EXPECT_EQ(code, STILL_ACTIVE);
  EXPECT_FALSE(p.Start("/bin/true", {}, "", 1));  // still busy with the first
  EXPECT_EQ(GetLastError(), ERROR_BUSY);

  // The argument becomes the exit code reported afterwards, here 0 although the program was
  // stopped early.
  ASSERT_TRUE(p.Terminate(0));
  EXPECT_FALSE(p.IsRunning());
  ASSERT_TRUE(p.GetExitCode(&code));
  EXPECT_EQ(code, 0u);
  EXPECT_EQ(p.Wait(0), WAIT_OBJECT_0);
  // A program that has ended cannot be terminated again, while waiting for it still succeeds at
  // once.
  EXPECT_FALSE(p.Terminate(0));
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
}

TEST(ChildProcess, ProgramLeftRunningLeavesNoZombie) {
  pid_t pid = 0;
  {
    ChildProcess p;
    ASSERT_TRUE(p.Start("/bin/sleep", {"0.05"}, "", 1));
    // The pid is kept because p is destroyed at the end of this block, while the program is most
    // likely still asleep.
    pid = p.Pid();
  }
  // A zombie still answers kill(pid, 0); only a reaped process is gone. Bounded: a real fault
  // shows as the loop running out, never as a hang.
  bool gone = false;
  // At most 1000 rounds of 10 ms, so about 10 s.
  for (int i = 0; i < 1000 && !gone; ++i) {
    gone = kill(pid, 0) != 0 && errno == ESRCH;
    if (!gone) usleep(10000);
  }
  EXPECT_TRUE(gone);
}

TEST(ChildProcess, RefusedStarts) {
  ScratchFolder tmp;
  const std::string plain = tmp.path() + "/plain";
  // Mode 0644 has no execute bit, so this file exists but cannot be run, and it can also stand in
  // for a folder that is none.
  close(open(plain.c_str(), O_CREAT | O_WRONLY, 0644));
  struct Case {
    std::string program, dir;
    DWORD error;
  } cases[] = {
      {"bin/true", "", ERROR_INVALID_PARAMETER},  // relative: never searched for
      {"true", "", ERROR_INVALID_PARAMETER},
      {"", "", ERROR_INVALID_PARAMETER},
      {tmp.path() + "/missing", "", ERROR_FILE_NOT_FOUND},
      {plain, "", ERROR_ACCESS_DENIED},
      {"/bin/true", tmp.path() + "/nowhere", ERROR_DIRECTORY},
      {"/bin/true", plain, ERROR_DIRECTORY},
  };
  for (const Case& c : cases) {
    ChildProcess p;
    // Cleared first, so that the code read after Start cannot be one left by the previous case.
    SetLastError(ERROR_SUCCESS);
    EXPECT_FALSE(p.Start(c.program, {}, c.dir, 1)) << c.program;
    EXPECT_EQ(GetLastError(), c.error) << c.program << " in " << c.dir;
    // After a refused start the object holds no process: the pid is 0, and waiting, asking for the
    // exit code and terminating all fail.
    EXPECT_EQ(p.Pid(), 0);
    EXPECT_EQ(p.Wait(0), WAIT_FAILED);
    DWORD code;
    EXPECT_FALSE(p.GetExitCode(&code));
    EXPECT_FALSE(p.Terminate(0));
  }
}

}  // namespace
