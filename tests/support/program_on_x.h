// The main program started on an X display as a person starts it: on a demo profile in a folder of
// the case's own, past the two boxes its start shows without the companion program, up to its main
// window with the keys. The program and what it starts run in one process group, which goes with
// this. Failures are the running test's (fatal where the start cannot go on).
#pragma once

#include <sys/types.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/spawned_program.h"
#include "tests/support/x_input.h"

class ProgramOnX {
 public:
  struct Paths {
    std::string program;   // the program to start
    std::string makeDemo;  // the tool that makes a demo profile in a folder
    std::string folder;    // the case's own: the profile goes to demo/, the home to home/
  };
  // title: the main window's (UTF-8), which its boxes carry too.
  ProgramOnX(Paths paths, std::string title);
  ~ProgramOnX();
  ProgramOnX(const ProgramOnX&) = delete;
  ProgramOnX& operator=(const ProgramOnX&) = delete;

  // The program's environment on a display: its settings, documents and display its own.
  Env Environment(const std::string& display) const;
  // The demo profile made with the tool's options.
  void MakeDemo(const std::string& display, const std::vector<std::string>& options = {});
  void Start(const std::string& display);
  // The start's two boxes (the second may come at once after the first), each closed with Enter
  // once it has the keys; atFirstBox runs while the first is shown.
  void PassStartBoxes(XInput& x, const std::function<void()>& atFirstBox = {});
  // The main window's box once it has the keys and the program is idle (its start is painted);
  // none after a failure.
  std::optional<XWindowBox> WaitForMainWindow(XInput& x);
  // The whole start on x's display: started, its boxes passed, the main window up.
  std::optional<XWindowBox> StartToMainWindow(XInput& x, const std::string& display,
                                              const std::function<void()>& atFirstBox = {});
  // The same after the demo profile is made.
  std::optional<XWindowBox> DemoToMainWindow(XInput& x, const std::string& display,
                                             const std::function<void()>& atFirstBox = {});

  // The window titled as the program that is on top, when it is one of its boxes (narrower than
  // the main window).
  std::optional<XWindowBox> TopBox(XInput& x) const;
  // A box on top other than the X window `other`, once there is one (30 s at most).
  std::optional<XWindowBox> WaitForBox(XInput& x, unsigned long other) const;
  bool WaitBoxGone(XInput& x, unsigned long box) const;

  // The program's exit status once it ends within timeoutMs, else -1 (as WaitExit); it is not
  // running afterwards.
  int WaitForExit(int timeoutMs);
  // The running program's process id, -1 when none runs.
  pid_t Pid() const { return pid_; }

 private:
  Paths paths_;
  std::string title_;
  pid_t pid_ = -1;
  std::vector<pid_t> groups_;  // the process group of every program started
};
