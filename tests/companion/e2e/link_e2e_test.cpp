// The main program's link to the real companion: log-in, reception, the bulk guard, a companion
// that dies in the log-in wait or is stopped at its start, and a block a byte short.
#include <sys/types.h>

#include <dirent.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <thread>

#include "realtime/norrow_link.h"
#include "realtime/reception_state.h"
#include "settings/sys_env.h"
#include "tests/companion/e2e/companion_fixture.h"

namespace {

// A companion process this test process started, by its name in /proc, 0 while there is none.
pid_t ChildCompanion() {
  DIR* proc = opendir("/proc");
  pid_t found = 0;
  while (dirent* e = proc != nullptr && found == 0 ? readdir(proc) : nullptr) {
    const pid_t pid = static_cast<pid_t>(std::atoi(e->d_name));
    char path[64];
    std::snprintf(path, sizeof path, "/proc/%d/stat", static_cast<int>(pid));
    FILE* stat = pid > 0 ? std::fopen(path, "r") : nullptr;
    if (stat == nullptr) continue;
    char name[64] = {};
    char state = 0;
    int parent = 0;
    if (std::fscanf(stat, "%*d (%63[^)]) %c %d", name, &state, &parent) == 3 && parent == getpid() &&
        std::string(name) == "norrow") {
      found = pid;
    }
    std::fclose(stat);
  }
  if (proc != nullptr) closedir(proc);
  return found;
}

class LinkEndToEnd : public CompanionEndToEnd {
 protected:
  void SetUp() override {
    CompanionEndToEnd::SetUp();
    g_hMainWnd = main_.Handle();
    UseAccount("secret");
    g_szHostSet = "origin";
    std::memset(&g_IssueRequestBlock, 0, sizeof g_IssueRequestBlock);
  }
  void TearDown() override {
    link_.TerminateCompanion();
    g_hMainWnd = 0;
    CompanionEndToEnd::TearDown();
  }
  // Launches the companion through the link and serves until the launch has settled: whether it
  // runs. On a loaded machine its window may come after the link's 5 s: then it is waited for and
  // launched again, which attaches it.
  bool Launch() {
    if (!Settled(Launching())) return false;
    if (!ServeUntil([] { return FindCompanion() != 0; })) return false;
    return Settled(Launching());
  }
  // Launches, and returns what the launch's call has said so far (nothing until it has settled).
  std::shared_ptr<std::optional<BOOL>> Launching() {
    auto started = std::make_shared<std::optional<BOOL>>();
    link_.Launch([started](BOOL ran, DWORD) { *started = ran; });
    return started;
  }
  bool Settled(const std::shared_ptr<std::optional<BOOL>>& started) {
    return ServeUntil([&] { return started->has_value(); }) && **started;
  }
  // Serves until a report of the companion answers the link's log-in, as the frame takes them:
  // false when none did before the link gave up on it.
  bool AnswerLogin() {
    std::size_t taken = 0;
    bool answered = false;
    ServeUntil([&] {
      for (; taken < main_.reports.size() && !answered; ++taken) {
        const Report& r = main_.reports[taken];
        answered = link_.TakeLoginReport(r.message, r.wParam, r.lParam);
      }
      return answered || link_.LoginUnanswered();
    });
    return answered;
  }
  void UseAccount(const char* password) {
    g_strServiceId = "demo";
    g_strServicePassword = password;
    g_bReceptionEnabled = 1;
  }
  int BlocksOf(ULONG_PTR kind) const {
    int n = 0;
    for (const Arrived& b : main_.blocks) n += b.kind == kind;
    return n;
  }
  bool Reported(const Report& report) const {
    return std::find(main_.reports.begin(), main_.reports.end(), report) != main_.reports.end();
  }

  CNorrowLink link_;
};

TEST_F(LinkEndToEnd, LogInIsAcceptedOrRefusedByTheService) {
  struct Case {
    const char* password;
    DWORD loggedIn;
    Report report;
  } cases[] = {{"secret", 1, {WM_NORROW_PROGRESS, 0, kLoggedIn}}, {"wrong", 0, {WM_NORROW_FAILED, 21, kLoginRefused}}};
  ASSERT_TRUE(Launch());
  for (const Case& c : cases) {
    main_.reports.clear();
    UseAccount(c.password);
    EXPECT_EQ(link_.Login(FALSE), 0) << c.password;
    EXPECT_TRUE(AnswerLogin()) << c.password;
    EXPECT_EQ(link_.IsLoggedIn(), c.loggedIn) << c.password;
    ASSERT_FALSE(main_.reports.empty());
    EXPECT_EQ(main_.reports[0], c.report) << c.password;
  }
}

TEST_F(LinkEndToEnd, ReceptionBringsTheIndexesThenThePricesAndASecondStartWithinFiftySecondsIsRefused) {
  ASSERT_TRUE(Launch());
  ASSERT_EQ(link_.StartReceive(), 0);
  EXPECT_TRUE(AnswerLogin());
  EXPECT_EQ(link_.IsLoggedIn(), 1u);
  ASSERT_TRUE(ServeUntil([&] { return main_.blocks.size() >= 2; }));
  EXPECT_EQ(main_.blocks[0].kind, COPYKIND_INDEX_DATA);
  EXPECT_EQ(main_.blocks[0].count, 2);
  EXPECT_EQ(main_.blocks[1].kind, COPYKIND_PRICE_DATA);
  EXPECT_EQ(main_.blocks[1].count, 2);
  EXPECT_EQ(main_.blocks[1].firstCode, 1301);
  EXPECT_EQ(main_.blocks[1].firstCurrent, 3020);

  // The next cycle comes too soon for the service's bulk interval.
  ASSERT_EQ(link_.StartReceive(), 0);
  ASSERT_TRUE(ServeUntil([&] { return Reported({WM_NORROW_FAILED, 23, kBulkTooSoon}); }));
  EXPECT_EQ(BlocksOf(COPYKIND_INDEX_DATA), 2);
  EXPECT_EQ(BlocksOf(COPYKIND_PRICE_DATA), 1);
  // The issue list was not fetched: the main program's table came first.
  EXPECT_EQ(BlocksOf(COPYKIND_ISSUE_LIST), 0);
}

TEST_F(LinkEndToEnd, CompanionKilledInTheLogInWaitIsFoundAnewAndLogsInAgain) {
  ASSERT_TRUE(Launch());
  pid_t pid = 0;
  ASSERT_TRUE(FindWindowOwner(FindCompanion(), &pid));
  // Frozen, it cannot answer the log-in; it dies while the link waits.
  kill(pid, SIGSTOP);
  EXPECT_EQ(link_.Login(FALSE), 0);
  EXPECT_TRUE(link_.LoginAwaited());
  kill(pid, SIGKILL);
  EXPECT_FALSE(AnswerLogin());
  EXPECT_EQ(link_.IsLoggedIn(), 0u);

  ASSERT_TRUE(Launch());
  EXPECT_EQ(link_.Login(FALSE), 0);
  EXPECT_TRUE(AnswerLogin());
  EXPECT_EQ(link_.IsLoggedIn(), 1u);
}

// Freezes the companion this test process starts as soon as it appears, before its window.
class Freezer {
 public:
  Freezer()
      : thread_([this] {
          for (int waited = 0; waited < 30000; waited += 1) {
            if (const pid_t pid = ChildCompanion()) {
              kill(pid, SIGSTOP);
              frozen_ = pid;
              return;
            }
            usleep(1000);
          }
        }) {}
  ~Freezer() { Frozen(); }
  // The companion it froze, 0 when none came.
  pid_t Frozen() {
    if (thread_.joinable()) thread_.join();
    return frozen_;
  }

 private:
  pid_t frozen_ = 0;
  std::thread thread_;
};

// A companion stopped at its start holds no thread of the main program's: the launch returns at
// once, a message posted meanwhile is served while the stopped companion still has no window, and
// the launch settles as started once the wait for its window has run out, with the stopped
// companion ended and reaped; the next launch starts another.
TEST_F(LinkEndToEnd, ACompanionStoppedAtItsStartLeavesTheThreadServingMessagesAndIsEnded) {
  Freezer freezer;
  const auto started = Launching();
  EXPECT_FALSE(started->has_value()) << "the launch waited for the window";
  const pid_t frozen = freezer.Frozen();
  ASSERT_NE(frozen, 0);
  PostMessage(main_.Handle(), WM_NORROW_PROGRESS, kProgressFileDone, 1);
  bool settledFirst = false;
  ASSERT_TRUE(ServeUntil([&] {
    settledFirst = settledFirst || started->has_value();
    return !main_.reports.empty();
  }));
  EXPECT_FALSE(settledFirst) << "the posted message was served only after the launch had settled";
  EXPECT_TRUE(Settled(started));
  EXPECT_EQ(FindCompanion(), 0u);
  EXPECT_EQ(ProcessState(frozen), 0) << "the stopped companion was left";
  EXPECT_TRUE(Settled(Launching()));
  EXPECT_TRUE(ServeUntil([] { return FindCompanion() != 0; })) << "no companion was started again";
}

// The watchdog ends a logged-in companion and starts another, which is stopped at its start: the
// log-in went with the one ended, so the log-in that follows finds no companion (the box that
// says it does not run), where a link still logged in would ask the missing one for quotes.
TEST_F(LinkEndToEnd, TheLogInEndsWithTheCompanionThatTookIt) {
  ASSERT_TRUE(Launch());
  ASSERT_EQ(link_.Login(FALSE), 0);
  ASSERT_TRUE(AnswerLogin());
  ASSERT_EQ(link_.IsLoggedIn(), 1u);
  link_.TerminateCompanion();
  Freezer freezer;
  ASSERT_TRUE(Settled(Launching()));
  ASSERT_NE(freezer.Frozen(), 0);
  EXPECT_EQ(link_.IsLoggedIn(), 0u);
  EXPECT_EQ(link_.Login(FALSE), 3);
}

TEST_F(LinkEndToEnd, TableAByteShortIsIgnoredSoTheCompanionFetchesTheIssueListFirst) {
  ASSERT_TRUE(Launch());
  ASSERT_EQ(link_.Login(FALSE), 0);
  ASSERT_TRUE(AnswerLogin());
  g_IssueRequestBlock.table.bulkMode = 1;
  COPYDATASTRUCT shortTable{COPYKIND_ISSUE_TABLE, sizeof g_IssueRequestBlock - 1, &g_IssueRequestBlock};
  SendMessage(FindCompanion(), WM_COPYDATA, main_.Handle(), reinterpret_cast<LPARAM>(&shortTable));
  PostMessage(FindCompanion(), WM_NORROW_START_POLLING, 0, 0);
  ASSERT_TRUE(ServeUntil([&] { return main_.blocks.size() >= 2; }));
  EXPECT_EQ(main_.blocks[0].kind, COPYKIND_ISSUE_LIST);
  EXPECT_EQ(main_.blocks[1].kind, COPYKIND_PRICE_DATA);
}

}  // namespace
