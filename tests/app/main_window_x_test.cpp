// The real program on an X display, on a demo profile of its own: its main window comes up, is
// captured with the screen-capture tool, and closes when asked.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/vtr_frame.h"
#include "platform/win/message_queue.h"
#include "platform/win/window_records.h"
#include "tests/support/scratch_folder.h"

namespace {

// Starts a program with extra environment settings; its process id, or -1.
pid_t Spawn(const std::string& program, const std::vector<std::string>& args,
            const std::vector<std::pair<std::string, std::string>>& env) {
  pid_t child = fork();
  if (child != 0) return child;
  for (const auto& [name, value] : env) setenv(name.c_str(), value.c_str(), 1);
  std::vector<char*> argv{const_cast<char*>(program.c_str())};
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  execv(program.c_str(), argv.data());
  _exit(127);
}

// The exit status of a child that ends within timeoutMs; -1 (and the child killed) otherwise.
int WaitExit(pid_t child, int timeoutMs) {
  for (int waited = 0; waited < timeoutMs; waited += 50) {
    int status = 0;
    if (waitpid(child, &status, WNOHANG) == child) return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
    usleep(50 * 1000);
  }
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
  return -1;
}

TEST(MainWindowXTest, TheProgramShowsItsMainWindowOnX) {
  const char* display = std::getenv("TESVANE_X_DISPLAY");
  if (display == nullptr || *display == '\0') GTEST_SKIP() << "no X display (TESVANE_X_DISPLAY)";
  ScratchFolder scratch;
  const std::string demo = scratch + "demo";
  const std::string config = demo + "/config";
  // The program runs in this test's runtime folder, so that FindWindow here sees its window.
  const std::vector<std::pair<std::string, std::string>> env = {
      {"TESVANE_CONFIG_DIR", config},
      {"DISPLAY", display},
      {"QT_QPA_PLATFORM", "xcb"},
      // Qt's X event reader reads event strings past their end, which the strict string checks
      // of the sanitizer report; the checks stay on for every other test.
      {"ASAN_OPTIONS", "detect_leaks=0:strict_string_checks=0"},
  };
  ASSERT_EQ(WaitExit(Spawn(TESVANE_MAKE_DEMO, {demo}, env), 60000), 0);
  pid_t program = Spawn(TESVANE_PROGRAM, {}, env);
  ASSERT_GT(program, 0);
  HWND main = 0;
  for (int waited = 0; main == 0 && waited < 30000; waited += 100) {
    usleep(100 * 1000);
    main = FindWindow(kMainWindowClass, kProductTitle);
  }
  ASSERT_NE(main, 0u) << "no main window";
  usleep(1500 * 1000);  // the first paint
  const std::string picture = std::string(TESVANE_TEST_OUTPUT_DIR) + "/main-window-x.png";
  EXPECT_EQ(WaitExit(Spawn(TESVANE_SCREEN_CAPTURE, {picture}, env), 30000), 0);
  EXPECT_GT(std::filesystem::file_size(picture), 10000u);
  ASSERT_TRUE(PostMessage(main, WM_CLOSE, 0, 0));
  EXPECT_EQ(WaitExit(program, 30000), 0);
}

}  // namespace
