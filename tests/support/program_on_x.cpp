/*
 * Drives a program through its start on an X display by polling what is on top there. Spawning
 * records the process id and its group; the start boxes are then closed one by one, told apart
 * from each other by window id and from the main window by width. Steps that assert return
 * nothing, so the chained starts look at the test's fatal failures between steps.
 */
#include "tests/support/program_on_x.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <filesystem>
#include <utility>

ProgramOnX::ProgramOnX(Paths paths, std::string title) : paths_(std::move(paths)), title_(std::move(title)) {}

ProgramOnX::~ProgramOnX() {
  // After WaitForExit the id is -1, and negating that would signal process 1.
  if (pid_ > 0) {
    kill(-pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  // A program they started (the news viewer) may outlive them; it would hold the test's output
  // open.
  for (const pid_t group : groups_) kill(-group, SIGKILL);
}

Env ProgramOnX::Environment(const std::string& display) const {
  return {
      {"TESVANE_CONFIG_DIR", paths_.folder + "/demo/config"},
      {"HOME", paths_.folder + "/home"},
      {"XDG_CONFIG_HOME", paths_.folder + "/home/.config"},
      {"DISPLAY", display},
      {"QT_QPA_PLATFORM", "xcb"},
  };
}

void ProgramOnX::MakeDemo(const std::string& display, const std::vector<std::string>& options) {
  std::vector<std::string> args{paths_.folder + "/demo"};
  args.insert(args.end(), options.begin(), options.end());
  ASSERT_EQ(WaitExit(Spawn(paths_.makeDemo, args, Environment(display)), 60000), 0);
}

void ProgramOnX::Start(const std::string& display) {
  std::filesystem::create_directories(paths_.folder + "/home");
  pid_ = Spawn(paths_.program, {}, Environment(display));
  ASSERT_GT(pid_, 0);
  groups_.push_back(pid_);
}

void ProgramOnX::PassStartBoxes(XInput& x, const std::function<void()>& atFirstBox) {
  // No X window has id 0, so the first box shown is accepted whatever its id.
  unsigned long previous = 0;
  for (int box = 0; box < 2; ++box) {
    const std::optional<XWindowBox> shown = WaitForBox(x, previous);
    ASSERT_TRUE(shown) << "start box " << box;
    ASSERT_TRUE(x.WaitForFocusOn(shown->id)) << "start box " << box << " without the keys, they are at \""
                                              << x.FocusTitle() << "\"";
    if (box == 0 && atFirstBox) atFirstBox();
    x.Key("Return");
    ASSERT_TRUE(WaitBoxGone(x, shown->id)) << "start box " << box << " stays";
    previous = shown->id;
  }
}

std::optional<XWindowBox> ProgramOnX::WaitForMainWindow(XInput& x) {
  if (!x.WaitForFocus(title_)) {
    ADD_FAILURE() << "the main window never took the keys, they are at \"" << x.FocusTitle() << "\"";
    return std::nullopt;
  }
  const std::optional<XWindowBox> window = x.WaitForWindow(title_);
  // Not fatal: the window is still returned when the program stays busy.
  if (window && !x.WaitIdle(window->id)) ADD_FAILURE() << "the program never came to rest after its start";
  return window;
}

std::optional<XWindowBox> ProgramOnX::StartToMainWindow(XInput& x, const std::string& display,
                                                        const std::function<void()>& atFirstBox) {
  Start(display);
  // A fatal assertion leaves only the function it stands in, so it has to be looked for here; one
  // from earlier in the test stops the start too.
  if (testing::Test::HasFatalFailure()) return std::nullopt;
  PassStartBoxes(x, atFirstBox);
  if (testing::Test::HasFatalFailure()) return std::nullopt;
  return WaitForMainWindow(x);
}

std::optional<XWindowBox> ProgramOnX::DemoToMainWindow(XInput& x, const std::string& display,
                                                       const std::function<void()>& atFirstBox) {
  MakeDemo(display);
  if (testing::Test::HasFatalFailure()) return std::nullopt;
  return StartToMainWindow(x, display, atFirstBox);
}

std::optional<XWindowBox> ProgramOnX::TopBox(XInput& x) const {
  const std::optional<XWindowBox> top = x.ShownWindow(title_);
  // A window 699 wide counts as a box, one 700 wide as the main window.
  return top && top->width < 700 ? top : std::nullopt;
}

std::optional<XWindowBox> ProgramOnX::WaitForBox(XInput& x, unsigned long other) const {
  std::optional<XWindowBox> box;
  const bool shown = x.WaitUntil([&] {
    box = TopBox(x);
    return box && box->id != other;
  });
  // After a timeout box may still hold the window to be ignored, so it is not returned.
  return shown ? box : std::nullopt;
}

bool ProgramOnX::WaitBoxGone(XInput& x, unsigned long box) const {
  return x.WaitUntil([&] {
    const auto top = TopBox(x);
    // Another box on top counts as gone too, since the second may follow at once.
    return !top || top->id != box;
  });
}

int ProgramOnX::WaitForExit(int timeoutMs) {
  const int status = WaitExit(pid_, timeoutMs);
  // The destructor then skips this id, while groups_ keeps it for whatever the program left
  // running.
  pid_ = -1;
  return status;
}
