// The real program's X display goes away under it (a log-out, a lost remote display): the program
// ends by itself, on no signal, with nothing of it unwound on the toolkit's ended state.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "app/vtr_frame.h"
#include "own_program_folder.h"
#include "platform/win/text.h"
#include "tests/platform/win/scoped_env.h"
#include "tests/support/own_x_server.h"
#include "tests/support/program_on_x.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/x_input.h"

namespace {

// WaitExit's value for an end by a signal.
constexpr int kEndedBySignal = 128;

class LostDisplayOnX : public testing::Test {
 protected:
  void SetUp() override {
    if (std::getenv("TESVANE_TEST_ON_X") == nullptr) GTEST_SKIP() << "runs in the pass on X";
    std::filesystem::create_directories(scratch_ + "demo/config");
    ASSERT_TRUE(MakeOwnProgramFolder(scratch_ + "bin/"));
  }

  static std::string WithSignalsLeftAlone() {
    const char* given = std::getenv("ASAN_OPTIONS");
    return std::string(given != nullptr ? given : "") + ":handle_segv=0:handle_abort=0:handle_sigbus=0";
  }

  ScratchFolder scratch_;
  // A sanitized program would report its own crash and exit with a status: it ends by the signal.
  ScopedEnv sanitizer_{"ASAN_OPTIONS", WithSignalsLeftAlone()};
  ProgramOnX program_{{scratch_ + "bin/tesvane", TESVANE_MAKE_DEMO, scratch_.path()}, Cp932ToUtf8(kProductTitle)};
};

// With the issue information shown once (a window of the run that outlives its showing), the
// server ends: the program ends within the guard's time, by its own exit.
TEST_F(LostDisplayOnX, TheProgramEndsByItselfWhenItsDisplayGoes) {
  std::optional<OwnXServer> server(std::in_place, 1280, 1024);
  ASSERT_FALSE(server->name().empty()) << "no X server of its own";
  std::optional<XInput> x(std::in_place, server->name());
  ASSERT_TRUE(x->Ready());
  const std::optional<XWindowBox> main = program_.DemoToMainWindow(*x, server->name());
  ASSERT_TRUE(main);
  const std::string info = Cp932ToUtf8("銘柄情報");
  x->Key("alt+i");
  x->Key("i");
  ASSERT_TRUE(x->WaitForWindow(info));
  x->Key("Escape");
  ASSERT_TRUE(x->WaitWindowGone(info));
  ASSERT_TRUE(x->WaitIdle(main->id));

  x.reset();  // the test's own connection goes first: its loss would end the test program
  server.reset();
  const int status = program_.WaitForExit(10000);
  ASSERT_NE(status, -1) << "the program did not end";
  ASSERT_NE(status, kEndedBySignal) << "the program ended by a signal";
  EXPECT_EQ(status, 1) << "the status of the toolkit's end";
}

}  // namespace
