#include "tests/support/own_x_server.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>

#include "tests/support/spawned_program.h"
#include "tests/support/x_input.h"

// Xlib's macros (None, Bool, True, ...) come last, after every header they would break.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

OwnXServer::OwnXServer(int width, int height) {
  // A server that could not hand over its number (it happens while the machine is busy with
  // other servers) is started again, three times at most.
  for (int attempt = 0; attempt < 3 && name_.empty(); ++attempt) {
    Stop();
    Start(width, height);
  }
}

OwnXServer::~OwnXServer() { Stop(); }

void OwnXServer::Start(int width, int height) {
  int fds[2];
  if (pipe(fds) != 0) return;
  const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
  pid_ = fork();
  if (pid_ == 0) {
    close(fds[0]);
    execl("/usr/bin/Xvfb", "Xvfb", "-displayfd", std::to_string(fds[1]).c_str(), "-screen", "0", screen.c_str(),
          "-nolisten", "tcp", static_cast<char*>(nullptr));
    _exit(127);
  }
  close(fds[1]);
  // The server writes its display number, then a newline, once it takes connections. The pipe
  // stays open as long as the server runs: a write into a closed pipe ends it.
  displayFd_ = fds[0];
  std::string number;
  char c = 0;
  ssize_t n = 0;
  while (pid_ > 0 && ((n = read(displayFd_, &c, 1)) == 1 || (n < 0 && errno == EINTR)) && c != '\n') {
    if (n == 1) number += c;
  }
  if (c == '\n' && !number.empty()) name_ = ":" + number;
}

void OwnXServer::Stop() {
  if (pid_ > 0) {
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
  if (displayFd_ >= 0) close(displayFd_);
  pid_ = -1;
  displayFd_ = -1;
}

OwnWindowManager::OwnWindowManager(const std::string& display, const std::string& folder) {
  std::filesystem::create_directories(folder);
  const std::string ready = folder + "managing";
  pid_ = Spawn("/usr/bin/openbox", {"--startup", "touch " + ready},
               {{"DISPLAY", display}, {"HOME", folder}, {"XDG_CONFIG_HOME", folder + ".config"},
                {"XDG_CACHE_HOME", folder + ".cache"}});
  for (int waited = 0; pid_ > 0 && waited < 15000 && !std::filesystem::exists(ready); waited += 50) {
    usleep(50 * 1000);
  }
  managing_ = std::filesystem::exists(ready);
}

OwnWindowManager::~OwnWindowManager() {
  if (pid_ <= 0) return;
  kill(-pid_, SIGTERM);
  waitpid(pid_, nullptr, 0);
}

bool WindowManagerRunsOn(const std::string& display) {
  const std::string name = display.empty() ? XDisplayName() : display;
  Display* d = name.empty() ? nullptr : XOpenDisplay(name.c_str());
  if (d == nullptr) return false;
  // A window manager owns the selection WM_S<screen> of the screen it manages.
  const std::string selection = "WM_S" + std::to_string(DefaultScreen(d));
  const bool runs = XGetSelectionOwner(d, XInternAtom(d, selection.c_str(), False)) != 0;
  XCloseDisplay(d);
  return runs;
}

bool PassesOnABareXServer() {
  const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
  OwnXServer server(1280, 1024);
  if (test == nullptr || server.name().empty()) return false;
  const std::string filter = std::string("--gtest_filter=") + test->test_suite_name() + "." + test->name();
  const pid_t child = fork();
  if (child < 0) return false;
  if (child == 0) {
    setenv("TESVANE_X_DISPLAY", server.name().c_str(), 1);
    execl("/proc/self/exe", "test", filter.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  return waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
