#include "tests/support/own_x_server.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <poll.h>
#include <time.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "tests/support/spawned_program.h"
#include "tests/support/x_input.h"

namespace {

void WriteTextFile(const std::string& path, const std::string& text) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream(path) << text;
}

}  // namespace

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

std::string NameOf(WindowManagerKind kind) {
  switch (kind) {
    case WindowManagerKind::Openbox:
      return "openbox";
    case WindowManagerKind::Icewm:
      return "icewm";
    case WindowManagerKind::Fluxbox:
      return "fluxbox";
    case WindowManagerKind::Xfwm4:
      return "xfwm4";
    case WindowManagerKind::Silent:
      return "silent";
  }
  return "";
}

namespace {

// The manager's program and arguments, its settings written to folder.
std::vector<std::string> ManagerCommand(WindowManagerKind kind, const std::string& folder) {
  switch (kind) {
    case WindowManagerKind::Openbox:
      return {"/usr/bin/openbox"};
    case WindowManagerKind::Icewm:
      WriteTextFile(folder + "icewm/preferences", "ShowTaskBar=0\n");
      return {"/usr/bin/icewm", "--config=" + folder + "icewm/preferences"};
    case WindowManagerKind::Fluxbox:
      // Settings of the current version, which it keeps as they are.
      WriteTextFile(folder + ".fluxbox/init", "session.configVersion: 13\nsession.screen0.toolbar.visible: false\n");
      return {"/usr/bin/fluxbox"};
    case WindowManagerKind::Xfwm4:
      // It reads its settings over a session bus, which a desktop's session gives it; here one of
      // its own, which ends with it.
      return {"/usr/bin/dbus-run-session", "--", "/usr/bin/xfwm4", "--compositor=off"};
    case WindowManagerKind::Silent:
      return {TESVANE_SILENT_WINDOW_MANAGER};
  }
  return {};
}

long NowMs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return now.tv_sec * 1000L + now.tv_nsec / 1000000L;
}

// Whether the root names a window manager's check window that names itself.
bool NamesItsManager(Display* d) {
  const Atom check = XInternAtom(d, "_NET_SUPPORTING_WM_CHECK", False);
  auto named = [&](Window on) -> Window {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    Window window = 0;
    if (XGetWindowProperty(d, on, check, 0, 1, False, XA_WINDOW, &type, &format, &count, &after, &data) == Success &&
        data != nullptr && format == 32 && count == 1) {
      window = *reinterpret_cast<Window*>(data);
    }
    if (data != nullptr) XFree(data);
    return window;
  };
  const Window manager = named(DefaultRootWindow(d));
  return manager != 0 && named(manager) == manager;
}

}  // namespace

OwnWindowManager::OwnWindowManager(const std::string& display, const std::string& folder, WindowManagerKind kind) {
  std::filesystem::create_directories(folder);
  Display* d = XOpenDisplay(display.c_str());
  if (d == nullptr) return;
  // The root's property changes, from before the manager starts: none is missed.
  XSelectInput(d, DefaultRootWindow(d), PropertyChangeMask);
  XSync(d, False);
  std::vector<std::string> command = ManagerCommand(kind, folder);
  const std::string program = command.front();
  command.erase(command.begin());
  pid_ = Spawn(program, command,
               {{"DISPLAY", display}, {"HOME", folder}, {"XDG_CONFIG_HOME", folder + ".config"},
                {"XDG_CACHE_HOME", folder + ".cache"}, {"NO_AT_BRIDGE", "1"}});
  const long deadline = NowMs() + 15000;
  while (pid_ > 0 && !(managing_ = NamesItsManager(d))) {
    const long left = deadline - NowMs();
    pollfd fd{ConnectionNumber(d), POLLIN, 0};
    if (left <= 0 || poll(&fd, 1, static_cast<int>(left)) <= 0) break;
    for (XEvent e; XPending(d) > 0;) XNextEvent(d, &e);
  }
  XCloseDisplay(d);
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
