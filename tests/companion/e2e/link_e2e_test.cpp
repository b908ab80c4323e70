// The main program's link to the real companion: log-in, reception, the bulk guard, a companion
// that dies in the log-in wait, and a block a byte short.
#include <sys/types.h>

#include <dirent.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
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
  // Launches the companion through the link. On a loaded machine its window may come after the
  // link's 5 s: then it is waited for and launched again, which attaches it.
  bool Launch() {
    if (!link_.Launch()) return false;
    if (!ServeUntil([] { return FindCompanion() != 0; })) return false;
    return link_.Launch();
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
    EXPECT_EQ(link_.IsLoggedIn(), c.loggedIn) << c.password;
    // The report stayed queued for the frame's handlers.
    ASSERT_TRUE(ServeUntilReports(1));
    EXPECT_EQ(main_.reports[0], c.report) << c.password;
  }
}

TEST_F(LinkEndToEnd, ReceptionBringsTheIndexesThenThePricesAndASecondStartWithinFiftySecondsIsRefused) {
  ASSERT_TRUE(Launch());
  ASSERT_EQ(link_.StartReceive(), 0);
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
  std::thread killer([pid] {
    usleep(500000);
    kill(pid, SIGKILL);
  });
  EXPECT_EQ(link_.Login(FALSE), 3);
  killer.join();
  EXPECT_EQ(link_.IsLoggedIn(), 0u);

  ASSERT_TRUE(Launch());
  EXPECT_EQ(link_.Login(FALSE), 0);
  EXPECT_EQ(link_.IsLoggedIn(), 1u);
}

// A companion the link started that ends before its window came (frozen at its start here, then
// killed while the link waits for it again) is not waited for as one on its way: another starts.
TEST_F(LinkEndToEnd, ACompanionThatEndsBeforeItsWindowIsStartedAnew) {
  std::thread freezer([] {
    for (int waited = 0; waited < 30000; waited += 1) {
      if (const pid_t pid = ChildCompanion()) {
        kill(pid, SIGSTOP);
        return;
      }
      usleep(1000);
    }
  });
  link_.Launch();  // waits its 5 s for a window that does not come
  freezer.join();
  const pid_t frozen = ChildCompanion();
  ASSERT_NE(frozen, 0);
  ASSERT_EQ(FindCompanion(), 0u);
  std::thread killer([frozen] {
    usleep(300000);
    kill(frozen, SIGKILL);
  });
  EXPECT_TRUE(link_.Launch());
  killer.join();
  EXPECT_TRUE(ServeUntil([] { return FindCompanion() != 0; })) << "no companion was started again";
}

TEST_F(LinkEndToEnd, TableAByteShortIsIgnoredSoTheCompanionFetchesTheIssueListFirst) {
  ASSERT_TRUE(Launch());
  ASSERT_EQ(link_.Login(FALSE), 0);
  g_IssueRequestBlock.table.bulkMode = 1;
  COPYDATASTRUCT shortTable{COPYKIND_ISSUE_TABLE, sizeof g_IssueRequestBlock - 1, &g_IssueRequestBlock};
  SendMessage(FindCompanion(), WM_COPYDATA, main_.Handle(), reinterpret_cast<LPARAM>(&shortTable));
  PostMessage(FindCompanion(), WM_NORROW_START_POLLING, 0, 0);
  ASSERT_TRUE(ServeUntil([&] { return main_.blocks.size() >= 2; }));
  EXPECT_EQ(main_.blocks[0].kind, COPYKIND_ISSUE_LIST);
  EXPECT_EQ(main_.blocks[1].kind, COPYKIND_PRICE_DATA);
}

}  // namespace
