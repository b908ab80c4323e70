// X servers of a test's own: one of a chosen screen size, bare (no window manager runs on it), and
// a rerun of the running test case on one, for the cases about what the program does where no
// window manager runs while the pass on X runs under one.
#pragma once

#include <sys/types.h>

#include <string>

class OwnXServer {
 public:
  OwnXServer(int width, int height);
  ~OwnXServer();
  OwnXServer(const OwnXServer&) = delete;
  OwnXServer& operator=(const OwnXServer&) = delete;
  // The display's name (":N"), empty when no server came up.
  const std::string& name() const { return name_; }

 private:
  void Start(int width, int height);
  void Stop();

  pid_t pid_ = -1;
  int displayFd_ = -1;
  std::string name_;
};

// The window managers a case runs under: four that desktops run, and a stand-in that says it
// tells a window's frame before the window is shown and never does (tests/support/silent_wm).
enum class WindowManagerKind { Openbox, Icewm, Fluxbox, Xfwm4, Silent };
std::string NameOf(WindowManagerKind kind);

// A window manager on such a server, as a desktop runs one (without a panel), with its settings in
// folder. The programs of a case start once it manages the screen: it names itself on the root.
class OwnWindowManager {
 public:
  OwnWindowManager(const std::string& display, const std::string& folder,
                   WindowManagerKind kind = WindowManagerKind::Openbox);
  ~OwnWindowManager();
  OwnWindowManager(const OwnWindowManager&) = delete;
  OwnWindowManager& operator=(const OwnWindowManager&) = delete;
  bool managing() const { return managing_; }

 private:
  pid_t pid_ = -1;
  bool managing_ = false;
};

// Whether a window manager manages the screen of the display (TESVANE_X_DISPLAY when empty).
bool WindowManagerRunsOn(const std::string& display = "");

// Runs the running test case again in a test program of its own on a bare X server of 1280 x 1024;
// true when it passed there (its failures are in the test's output).
bool PassesOnABareXServer();
