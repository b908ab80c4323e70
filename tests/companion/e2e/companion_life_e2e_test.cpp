// The companion's life with the real companion, stopped (SIGSTOP) as a hung one is: every road that
// judges it (a download's limit, the reception's watchdog, the close) ends it with SIGKILL and
// reaps it, and the download it held is said as not answered, never as the companion's own end.
#include <errno.h>
#include <signal.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>

#include "issuedata/engine/issue_table.h"
#include "realtime/norrow_link.h"
#include "settings/sys_env.h"
#include "tests/companion/e2e/companion_fixture.h"

namespace {

constexpr ULONGLONG kWatchdogMs = 150000;

class CompanionLifeEndToEnd : public CompanionEndToEnd {
 protected:
  void SetUp() override {
    CompanionEndToEnd::SetUp();
    g_hMainWnd = main_.Handle();
    std::snprintf(theIssueTable.PriceFolder, sizeof theIssueTable.PriceFolder, "%s/", data_.path().c_str());
  }
  void TearDown() override {
    link_.TerminateCompanion();
    theIssueTable.PriceFolder[0] = '\0';
    g_hMainWnd = 0;
    CompanionEndToEnd::TearDown();
  }
  // Launches the companion through the link and serves until the launch has settled: whether it runs.
  bool Launched() {
    auto started = std::make_shared<std::optional<BOOL>>();
    link_.Launch([started](BOOL ran, DWORD) { *started = ran; });
    return ServeUntil([&] { return started->has_value(); }) && **started;
  }
  // The companion the link started, stopped: its process id.
  pid_t LaunchStopped() {
    if (!Launched() || !ServeUntil([] { return FindCompanion() != 0; }) || !Launched()) return 0;
    pid_t pid = 0;
    if (!FindWindowOwner(FindCompanion(), &pid) || kill(pid, SIGSTOP) != 0) return 0;
    return ServeUntil([pid] { return ProcessState(pid) == 'T'; }) ? pid : 0;
  }

  ScratchFolder data_;
  CNorrowLink link_;
};

TEST_F(CompanionLifeEndToEnd, AStoppedCompanionIsEndedReapedAndSaidAsNotAnswering) {
  struct Road {
    const char* name;
    ULONGLONG limitMs;
    std::function<void()> ask;
    std::function<CompanionLoss()> judge;
    bool downloadOut;  // a download's request is out: a later look at it says no answer too
  };
  ULONGLONG armedAt = 0;
  ULONGLONG lookAgainMs = 0;
  const Road roads[] = {
      {"a download's limit", kRequestAnswerLimitMs, [&] { EXPECT_EQ(link_.RequestDictionaryFile("MCode0.dat"), 0); },
       [&] { return link_.RequestCompanionLoss(); }, true},
      {"the watchdog", kWatchdogMs, [&] { armedAt = GetTickCount64(); },
       [&] { return link_.ReceptionCompanionLoss(armedAt, kWatchdogMs, &lookAgainMs); }, false},
      // The watchdog's 150 s run out first when the download's limit is not looked at meanwhile.
      {"the watchdog, with a download out", kWatchdogMs,
       [&] {
         armedAt = GetTickCount64();
         EXPECT_EQ(link_.RequestSampleData(1301), 0);
       },
       [&] { return link_.ReceptionCompanionLoss(armedAt, kWatchdogMs, &lookAgainMs); }, true},
  };
  VirtualClock clock;
  for (const Road& road : roads) {
    SCOPED_TRACE(road.name);
    const pid_t pid = LaunchStopped();
    ASSERT_NE(pid, 0);
    road.ask();
    clock.Advance(road.limitMs - 1000);
    EXPECT_EQ(road.judge(), CompanionLoss::None);
    EXPECT_EQ(ProcessState(pid), 'T');
    clock.Advance(1000);
    EXPECT_EQ(road.judge(), CompanionLoss::Silent);
    EXPECT_EQ(ProcessState(pid), 0) << "the stopped companion was not ended and reaped";
    if (road.downloadOut) {
      EXPECT_EQ(link_.RequestCompanionLoss(), CompanionLoss::Silent);
    }
  }
}

// A log-in that a stopped companion holds is given up once its limit runs out, and the companion
// is ended and reaped with it: left stopped, it would hold every later request too.
TEST_F(CompanionLifeEndToEnd, AStoppedCompanionIsEndedAndReapedWhenItsLogInRunsOut) {
  g_strServiceId = "demo";
  g_strServicePassword = "secret";
  g_szHostSet = "origin";
  g_bReceptionEnabled = 1;
  VirtualClock clock;
  const pid_t pid = LaunchStopped();
  ASSERT_NE(pid, 0);
  ASSERT_EQ(link_.Login(FALSE), 0);
  clock.Advance(kLoginAnswerLimitMs - 1000);
  EXPECT_FALSE(link_.LoginUnanswered());
  EXPECT_EQ(ProcessState(pid), 'T');
  clock.Advance(1000);
  EXPECT_TRUE(link_.LoginUnanswered());
  EXPECT_EQ(ProcessState(pid), 0) << "the stopped companion was not ended and reaped";
  g_bReceptionEnabled = 0;
}

// Told to close, a stopped companion would stay stopped after the main program has gone.
TEST_F(CompanionLifeEndToEnd, AStoppedCompanionIsEndedAndReapedAtTheClose) {
  const pid_t pid = LaunchStopped();
  ASSERT_NE(pid, 0);
  link_.Quit();
  EXPECT_EQ(ProcessState(pid), 0);
}

}  // namespace
