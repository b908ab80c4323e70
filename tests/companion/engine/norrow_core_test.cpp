// The companion's log-in and real-time requests on the virtual clock, against a scripted service.
#include "companion/engine/norrow_core.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "platform/win/clock.h"
#include "protocol/field_text.h"
#include "tests/companion/engine/scripted_companion.h"
#include "tests/support/cp932_printer.h"

namespace {

constexpr ULONGLONG kUptimeMs = 3600000;  // well past the first 50 s of the tick count
// The least gap between two bulk requests: 49999 ms after the last one is refused, 50000 ms is
// accepted.
constexpr DWORD kGuardMs = 50000;

// Plays the main program against a core. A test edits block_, sends it under one or more kinds,
// starts a cycle, then reads the service's calls and the form's records. The clock is declared
// first so that it is in place before the core is made, and core_ follows the service and the form
// it is given.
class Companion : public testing::Test {
 protected:
  Companion() : clock_(kUptimeMs) {
    SetLogin(block_->login, "demo", "secret", "origin");
    // Bulk mode is the default here, so a cycle makes one request for all codes; the tests of
    // single issues set this to 0.
    block_->table.bulkMode = 1;
  }

  // Passes the whole block whatever the kind; the core takes only the part which that kind stands
  // for.
  void SendBlock(ULONG_PTR kind) { core_.StoreBlock(BlockOf(kind, *block_)); }
  // The main program's start of reception: the table, then the start of polling.
  void StartReception() {
    SendBlock(COPYKIND_LOGIN);
    SendBlock(COPYKIND_ISSUE_TABLE);
    core_.OnStartPolling();
  }
  std::vector<Posted> Failures() const { return FailuresIn(surface_); }
  int BlocksOf(ULONG_PTR kind) const { return BlocksIn(surface_, kind); }

  VirtualClock clock_;
  ScriptedService service_;
  RecordedSurface surface_;
  NorrowCore core_{service_, surface_};
  std::unique_ptr<IssueRequestBlock> block_ = std::make_unique<IssueRequestBlock>();
};

TEST_F(Companion, StartOfPollingLogsInAndHandsOverTheBulkPricesOfAllCodes) {
  StartReception();
  ASSERT_EQ(service_.calls.size(), 1u);
  const RealDataRequest& r = service_.calls[0];
  EXPECT_EQ(r.kind, 1);
  EXPECT_EQ(r.lowCode, 1000);
  EXPECT_EQ(r.highCode, 9999);
  EXPECT_EQ(FieldText(r.login.userId), "demo");
  // The scripted service numbers its keys as it issues them, so "key-1" means the request carried
  // the key from the cycle's own log-in.
  EXPECT_EQ(FieldText(r.login.sessionKey), "key-1");
  EXPECT_EQ(r.folderGiven, 0);
  EXPECT_EQ(surface_.posted, (std::vector<Posted>{{WM_NORROW_PROGRESS, 0, kLoggedIn}}));
  ASSERT_EQ(BlocksOf(COPYKIND_PRICE_DATA), 1);
  EXPECT_EQ(surface_.sent[0].size, sizeof(QuoteBlock));
  // The companion stays logged in between cycles and says so, without showing the key.
  EXPECT_TRUE(core_.State().loggedIn);
  // Panel 1 shows "logged in" while panel 0 shows "stopped": the log-in outlives the cycle.
  EXPECT_EQ(Cp932Text(surface_.panels[1]), Cp932Text("ログイン中"));
  EXPECT_EQ(Cp932Text(surface_.panels[0]), Cp932Text("停止中"));
  EXPECT_EQ(core_.Stores().result.startMonth, 1);
  EXPECT_EQ(core_.Stores().result.startDay, 3);
}

TEST_F(Companion, BulkRequestsKeepFiftySecondsApart) {
  struct Case {
    ULONGLONG startMs;  // the tick count when the companion runs its first cycle
    DWORD gapMs;        // until the second; 0: there is none
    bool secondRefused;
  } cases[] = {{kUptimeMs, kGuardMs - 1, true}, {kUptimeMs, kGuardMs, false}};
  // A new clock and core for each case, so that the time of one case's bulk request cannot refuse
  // the next one's.
  for (const Case& c : cases) {
    VirtualClock clock(c.startMs);
    ScriptedService service;
    RecordedSurface surface;
    NorrowCore core(service, surface);
    core.StoreBlock(BlockOf(COPYKIND_ISSUE_TABLE, *block_));
    core.OnStartPolling();
    clock.Skip(c.gapMs);
    core.OnStartPolling();
    EXPECT_EQ(service.calls.size(), c.secondRefused ? 1u : 2u) << c.gapMs;
    // The emptiness test comes first because back() on an empty vector is undefined.
    const bool refused = !surface.posted.empty() && surface.posted.back() == Posted{WM_NORROW_FAILED, 23, kBulkTooSoon};
    EXPECT_EQ(refused, c.secondRefused) << c.gapMs;
  }
}

// No bulk request came before, yet this one is refused: the core behaves as if the last had been
// at tick 0, and 49999 ms is still inside the gap.
TEST_F(Companion, FirstBulkRequestWithinFiftySecondsOfTheTickCountsStartIsRefused) {
  // Takes the place of the fixture's clock for the rest of this test.
  VirtualClock early(kGuardMs - 1);
  StartReception();
  EXPECT_TRUE(service_.calls.empty());
  EXPECT_EQ(Failures(), (std::vector<Posted>{{WM_NORROW_FAILED, 23, kBulkTooSoon}}));
}

// A key error leads to a new log-in and one more request within the same cycle. The clock does not
// move between the two, so the fifty-second gap does not hold back the retry. The first error is
// reported only if the retry cannot make up for it.
TEST_F(Companion, KeyErrorIsRetriedOnceWithTheNewKey) {
  struct Case {
    std::int32_t secondCall;  // 0: the retry is answered
    int pricesSent;
  } cases[] = {{0, 1}, {kKeyMismatch, 0}};
  for (const Case& c : cases) {
    ScriptedService service;
    RecordedSurface surface;
    NorrowCore core(service, surface);
    core.StoreBlock(BlockOf(COPYKIND_LOGIN, *block_));
    core.StoreBlock(BlockOf(COPYKIND_ISSUE_TABLE, *block_));
    // One script entry for each call: the first fails, and the second is answered (0) or fails
    // with the same error.
    service.obtainErrors = {kKeyMismatch, c.secondCall};
    core.OnStartPolling();
    ASSERT_EQ(service.calls.size(), 2u) << c.secondCall;
    EXPECT_EQ(FieldText(service.calls[0].login.sessionKey), "key-1");
    EXPECT_EQ(FieldText(service.calls[1].login.sessionKey), "key-2");
    const std::vector<Posted> failures = FailuresIn(surface);
    EXPECT_EQ(failures.size(), c.secondCall == 0 ? 0u : 1u);
    if (c.secondCall != 0) {
      EXPECT_EQ(failures[0], (Posted{WM_NORROW_FAILED, 23, kKeyMismatch}));
      // A second key error is final: it is reported once and the companion stops.
      EXPECT_TRUE(core.State().stopping);
    }
    EXPECT_EQ(BlocksIn(surface, COPYKIND_PRICE_DATA), c.pricesSent);
  }
}

TEST_F(Companion, RetryWhoseLogInIsRefusedReportsTheFirstFailureAndEmptiesEveryKey) {
  SendBlock(COPYKIND_LOGIN);
  SendBlock(COPYKIND_ISSUE_TABLE);
  service_.obtainErrors = {kKeyExpired};
  // The first log-in is accepted and the one for the retry refused, so no second data request is
  // made.
  service_.loginCodes = {0, kLoginRefused};
  core_.OnStartPolling();
  EXPECT_EQ(service_.calls.size(), 1u);
  // The refused log-in is reported first under 21, then the data request under 23 with its
  // original error, not the log-in's code.
  EXPECT_EQ(Failures(), (std::vector<Posted>{{WM_NORROW_FAILED, 21, kLoginRefused}, {WM_NORROW_FAILED, 23, kKeyExpired}}));
  EXPECT_EQ(core_.Stores().block.login.sessionKey[0], 0);
  // The cycle's request holds its own copy of the login, so clearing the block alone would leave
  // the old key here.
  EXPECT_EQ(core_.Stores().cycleRequest.login.sessionKey[0], 0);
}

TEST_F(Companion, ProviderFailureStopsRetriesUntilTheNextStartOfPolling) {
  SendBlock(COPYKIND_LOGIN);
  SendBlock(COPYKIND_ISSUE_TABLE);
  service_.obtainErrors = {kProviderError};
  core_.OnStartPolling();
  EXPECT_EQ(service_.calls.size(), 1u);
  // The mark outlasts the cycle. A restart keeps it, and only a start of polling lifts it.
  EXPECT_TRUE(core_.State().noRetry);

  // A key error now is not retried either: the provider's failure still holds.
  clock_.Skip(kGuardMs);
  service_.obtainErrors = {kKeyMismatch};
  core_.OnRestart();
  // One more call, not two: the key error of the restart got no retry.
  EXPECT_EQ(service_.calls.size(), 2u);

  // Without this skip the bulk request would be refused as too soon and never reach the service.
  clock_.Skip(kGuardMs);
  service_.obtainErrors = {kKeyMismatch};
  core_.OnStartPolling();
  // The mark is gone, so the key error is retried. Its script held one code, which leaves the
  // fourth call to be answered; that is why the list below has no third failure.
  EXPECT_EQ(service_.calls.size(), 4u);
  EXPECT_EQ(Failures(), (std::vector<Posted>{{WM_NORROW_FAILED, 23, kProviderError}, {WM_NORROW_FAILED, 23, kKeyMismatch}}));
}

TEST_F(Companion, IssueListOfNoIssuesLeavesTwoEmptyBulkTables) {
  // No table came from the main program: the start of polling fetches the list first.
  SendBlock(COPYKIND_LOGIN);
  service_.fill = [](const RealDataRequest&, QuoteBlock& answer) { answer.count = 0; };
  core_.OnStartPolling();
  // The list request and the bulk request run at the same tick, so fetching the list does not
  // start the fifty-second gap.
  ASSERT_EQ(service_.calls.size(), 2u);
  EXPECT_EQ(service_.calls[0].kind, 2);
  EXPECT_EQ(service_.calls[0].option1, 1);
  EXPECT_EQ(service_.calls[0].lowCode, 1300);
  EXPECT_EQ(service_.calls[0].highCode, 9999);
  ASSERT_EQ(surface_.sent.size(), 2u);
  EXPECT_EQ(surface_.sent[0].kind, COPYKIND_ISSUE_LIST);
  EXPECT_EQ(surface_.sent[0].size, sizeof(IssueRequestBlock));
  EXPECT_EQ(surface_.sent[0].count, 0);  // the block's useFolder, and its table's count below
  EXPECT_EQ(core_.Stores().block.table.count, 0);
  // The main program sent only its login here, so bulk mode was set by the core itself when it
  // built the table.
  EXPECT_EQ(core_.Stores().block.table.bulkMode, 1);
  EXPECT_EQ(core_.Stores().cycleTable.count, 0);
  EXPECT_EQ(core_.Stores().cycleTable.bulkMode, 1);
  // The cycle in bulk mode still asks for every code.
  EXPECT_EQ(service_.calls[1].lowCode, 1000);
  EXPECT_EQ(service_.calls[1].highCode, 9999);
  EXPECT_EQ(surface_.sent[1].kind, COPYKIND_PRICE_DATA);
}

TEST_F(Companion, IssueListRebuildReadsItsOwnAnswerWhileTheLoopRunsAnIndexRequest) {
  SendBlock(COPYKIND_LOGIN);
  // Gives the two kinds of answer different counts, codes and names, so a mix-up is visible: the
  // list has 3 issues from 1301 on, any other request 2 records of code 9.
  service_.fill = [](const RealDataRequest& request, QuoteBlock& answer) {
    answer.count = request.kind == 2 ? 3 : 2;
    for (int i = 0; i < 3; ++i) {
      answer.records[i].code = request.kind == 2 ? 1301 + i : 9;
      std::strcpy(answer.records[i].name, request.kind == 2 ? "銘柄" : "指標");
    }
  };
  bool indexRequested = false;
  surface_.onLoop = [&] {
    if (indexRequested) return;
    // Set before the request, so that a turn of the loop inside it returns at once instead of
    // asking again.
    indexRequested = true;
    core_.RequestIndexData(1, 0);  // a 0x1505 that came during the rebuild
  };
  core_.RequestIssueList(0, 0);
  const RequestIssueTable& table = core_.Stores().block.table;
  // If the index answer had landed in the block the rebuild reads, the count would be 2 and the
  // codes 9.
  ASSERT_EQ(table.count, 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(table.entries[i].code, 1301 + i);
    EXPECT_EQ(Cp932Text(FieldText(table.entries[i].name)), Cp932Text("銘柄"));
    EXPECT_EQ(core_.Stores().cycleTable.entries[i].code, 1301 + i);
  }
  EXPECT_EQ(service_.calls[0].lowCode, 1300);
  EXPECT_EQ(service_.calls[0].highCode, 9990);
  EXPECT_EQ(BlocksOf(COPYKIND_INDEX_DATA), 1);
  EXPECT_EQ(BlocksOf(COPYKIND_ISSUE_LIST), 1);
  // The recorded form starts at 300, so 200 must have come from the core.
  EXPECT_EQ(surface_.animationMs, 200u);
}

TEST_F(Companion, PerIssueCycleAsksForEachFlaggedIssueAndReportsWhenNoneIsFlagged) {
  block_->table.bulkMode = 0;
  block_->table.count = 3;
  block_->table.entries[0].code = 1301;
  block_->table.entries[1].code = 1332;
  SendBlock(COPYKIND_LOGIN);
  SendBlock(COPYKIND_ISSUE_TABLE);
  core_.OnRestart();
  EXPECT_TRUE(service_.calls.empty());
  // With nothing flagged no request goes out, and the main program gets this report instead.
  EXPECT_EQ(Failures(), (std::vector<Posted>{{WM_NORROW_FAILED, 50010, 1}}));

  block_->table.entries[0].requested = 1;
  block_->table.entries[2].requested = 1;
  block_->table.entries[2].code = 1377;
  // The core works from the table it stored, so the edited block has to be sent again.
  SendBlock(COPYKIND_ISSUE_TABLE);
  core_.OnRestart();
  // Entries 0 and 2 are flagged, giving requests for 1301 and 1377; 1332 is passed over. Both run
  // at the same tick, as the gap holds only for bulk requests.
  ASSERT_EQ(service_.calls.size(), 2u);
  EXPECT_EQ(service_.calls[0].kind, 0);
  EXPECT_EQ(service_.calls[0].lowCode, 1301);
  EXPECT_EQ(service_.calls[1].highCode, 1377);
  // Each one-issue request logs out after its answer; the next one logs in again.
  EXPECT_EQ(service_.logouts, 2);
  EXPECT_EQ(BlocksOf(COPYKIND_PRICE_DATA), 2);
}

TEST_F(Companion, NoFlaggedIssueWithoutAMainWindowShowsItsTextAndStops) {
  block_->table.bulkMode = 0;
  SendBlock(COPYKIND_LOGIN);
  SendBlock(COPYKIND_ISSUE_TABLE);
  core_.OnCommand(kNorrowAttach, 0);
  surface_.mainWindow = false;
  core_.OnRestart();
  // With no window to post to, the texts appear as boxes: first "log-in succeeded", then "no issue
  // is set to be requested".
  ASSERT_EQ(surface_.boxes.size(), 2u);
  EXPECT_EQ(Cp932Text(surface_.boxes[0]), Cp932Text("ログイン成功しました"));
  EXPECT_EQ(Cp932Text(surface_.boxes[1]), Cp932Text("取得要求設定してある銘柄が１つもありません"));
  EXPECT_FALSE(core_.State().startedByMain);
  EXPECT_TRUE(core_.State().stopping);
}

TEST_F(Companion, LogOutEmptiesAllKeyBytesAndReportsTheServicesAnswer) {
  struct Case {
    std::int32_t code;
    Posted report;
  } cases[] = {{kLoggedOutCode, {WM_NORROW_PROGRESS, 0, kLoggedOut}}, {1, {WM_NORROW_FAILED, 22, 0}}};
  for (const Case& c : cases) {
    surface_.posted.clear();
    core_.OnCommand(kNorrowLogIn, 0);
    ASSERT_TRUE(core_.State().loggedIn);
    // Fills the field to its last byte, so clearing only the first character or stopping at a
    // terminator would fail the count of 33 zeros below.
    std::memset(core_.Stores().block.login.sessionKey, 'k', sizeof core_.Stores().block.login.sessionKey);
    service_.logoutCode = c.code;
    core_.OnCommand(kNorrowLogOut, 0);
    const char* key = core_.Stores().block.login.sessionKey;
    EXPECT_EQ(std::count(key, key + 33, 0), 33) << c.code;
    // Holds for both answers: even when the service does not confirm the log-out, the key is
    // emptied and the companion counts as logged out.
    EXPECT_FALSE(core_.State().loggedIn);
    EXPECT_EQ(surface_.posted.back(), c.report);
    EXPECT_EQ(surface_.panels[1], "");
  }
}

TEST_F(Companion, RefusedLogInReportsTheServicesCode) {
  struct Case {
    std::int32_t code;
    const char* text;  // shown when there is no main window
  } cases[] = {{kLoginRefused, "お使いのIDではログインできません"}, {12029, "その他のエラーです"}};
  for (const Case& c : cases) {
    // Two codes because each case logs in twice, once with the main window and once without. The
    // first attempt posts the service's code; the second shows its text, "you cannot log in with
    // your ID" or the general "other error".
    service_.loginCodes = {c.code, c.code};
    surface_.mainWindow = true;
    core_.OnCommand(kNorrowLogIn, 0);
    EXPECT_EQ(surface_.posted.back(), (Posted{WM_NORROW_FAILED, 21, static_cast<LPARAM>(c.code)}));
    surface_.mainWindow = false;
    core_.OnCommand(kNorrowLogIn, 0);
    EXPECT_EQ(Cp932Text(surface_.boxes.back()), Cp932Text(c.text));
    EXPECT_FALSE(core_.State().loggedIn);
  }
}

TEST_F(Companion, IndexRequestBeforeAnyCycleCarriesTheCyclesEmptyLogin) {
  SendBlock(COPYKIND_LOGIN);
  service_.loginCodes = {kLoginRefused};
  // With 0 the request takes the cycle's login, which no cycle has filled yet, hence the empty
  // user. With 1 it takes the login the main program sent. The second argument arrives as option4.
  core_.RequestIndexData(0, 7);
  ASSERT_EQ(service_.logins.size(), 1u);
  EXPECT_EQ(FieldText(service_.logins[0].userId), "");
  EXPECT_TRUE(service_.calls.empty());
  core_.RequestIndexData(1, 7);
  ASSERT_EQ(service_.calls.size(), 1u);
  EXPECT_EQ(service_.calls[0].kind, 3);
  EXPECT_EQ(service_.calls[0].option4, 7);
  EXPECT_EQ(FieldText(service_.calls[0].login.userId), "demo");
}

TEST_F(Companion, BlocksAreTakenOnlyWholeAndByTheirKind) {
  // Leaves the last byte alone, so the key stays a terminated string.
  std::memset(block_->login.sessionKey, 'm', sizeof block_->login.sessionKey - 1);
  block_->useFolder = 1;
  std::strcpy(block_->folder, "/srv/service/");
  block_->table.count = 2;
  // A byte short, or a kind the companion does not take, changes nothing.
  core_.StoreBlock(BlockOf(COPYKIND_ISSUE_TABLE, *block_, sizeof(IssueRequestBlock) - 1));
  core_.StoreBlock(BlockOf(COPYKIND_ISSUE_LIST, *block_));
  EXPECT_FALSE(core_.State().issueListLoaded);
  EXPECT_EQ(core_.Stores().block.table.count, 0);

  // The login arrives without the main program's key; the folder flag alone with kind 10.
  SendBlock(COPYKIND_LOGIN);
  EXPECT_EQ(FieldText(core_.Stores().block.login.userId), "demo");
  EXPECT_EQ(core_.Stores().block.login.sessionKey[0], 0);
  SendBlock(COPYKIND_FOLDER);
  EXPECT_EQ(core_.Stores().block.useFolder, 1);
  // The block did carry a folder; this kind takes over the flag and leaves the text behind.
  EXPECT_EQ(core_.Stores().block.folder[0], 0);
  SendBlock(COPYKIND_ISSUE_TABLE);
  EXPECT_TRUE(core_.State().issueListLoaded);
  // The table goes to the cycle's copy as well as to the block.
  EXPECT_EQ(core_.Stores().cycleTable.count, 2);

  // The past-data account comes out of a login, bounded to its fields.
  std::memset(block_->login.userId, 'u', sizeof block_->login.userId);
  SendBlock(COPYKIND_PAST_DATA_LOGIN);
  // The user ID was filled to its last byte and has no terminator, so the copy must stop by
  // length: 31 characters, without running on into the next field.
  EXPECT_EQ(FieldText(core_.Stores().pastData.account), std::string(31, 'u'));
  EXPECT_EQ(FieldText(core_.Stores().pastData.hostSet), "origin");
}

}  // namespace
