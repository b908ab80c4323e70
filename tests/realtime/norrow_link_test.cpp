// The link to the companion program against a scripted companion window: what it sends, in which
// order and with which bytes, and how it reads the companion's log-in reports.
#include "realtime/norrow_link.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>
#include <tuple>
#include <vector>

#include "issuedata/engine/issue_table.h"
#include "issuedata/engine/past_data_fetch_state.h"
#include "platform/win/clock.h"
#include "platform/win/error.h"
#include "platform/win/message_queue.h"
#include "platform/win/process.h"
#include "platform/win/test_hooks.h"
#include "platform/win/text.h"
#include "platform/win/user.h"
#include "protocol/field_text.h"
#include "realtime/reception_state.h"
#include "settings/sys_env.h"
#include "tests/platform/win/scoped_env.h"
#include "tests/realtime/scripted_companion.h"
#include "tests/support/cp932_printer.h"
#include "tests/support/scratch_folder.h"

namespace {

// A block as the companion got it (on the heap: the request block is 1.7 MB).
template <class Record>
std::unique_ptr<Record> RecordOf(const CompanionMessage& m) {
  auto record = std::make_unique<Record>();
  EXPECT_EQ(m.bytes.size(), sizeof(Record));
  std::memcpy(record.get(), m.bytes.data(), std::min(m.bytes.size(), sizeof(Record)));
  return record;
}

const Step kLoginBlock{WM_COPYDATA, COPYKIND_LOGIN, sizeof(IssueRequestBlock)};
const Step kLogIn{WM_NORROW_COMMAND, kNorrowLogIn, 0};

LRESULT IgnoreAll(void*, HWND, UINT, WPARAM, LPARAM) { return 0; }

class NorrowLinkTest : public testing::Test {
 protected:
  void SetUp() override {
    main_ = RegisterWindow(&IgnoreAll, nullptr);
    ASSERT_TRUE(PublishWindowRecord(main_, kTesvaneWindowClass, kTesvaneWindowTitle));
    g_hMainWnd = main_;
    g_bReceptionEnabled = 1;
    g_strServiceId = "member";
    g_strServicePassword = "secret";
    g_szHostSet = "origin";
    g_strPastDataId = "mnvnelvez";
    g_strPastDataPassword = "pastword";
    SysEnv::Receive::DownloadHost = "files.example";
    CopyToZeroField(theIssueTable.PriceFolder, "/data/price/");
    std::memset(&g_IssueRequestBlock, 0, sizeof g_IssueRequestBlock);
    issue_.code = 1301;
    issue_.flags = 0;  // market 0
    IssueEntryTable[kIssue] = &issue_;
    g_pastDataFetch.kind = PAST_DATA_PRICES;
    g_pastDataFetch.issueCount = 1;
    g_pastDataFetch.position = 0;
    g_pastDataFetch.issues[0] = kIssue;
  }
  void TearDown() override {
    QueuedReports();
    RemoveWindowRecord(main_);
    UnregisterWindow(main_);
    g_hMainWnd = 0;
    IssueEntryTable[kIssue] = nullptr;
    g_pastDataFetch = PastDataFetchState{};
    theIssueTable.PriceFolder[0] = '\0';
  }
  // Serves this thread's messages until the launch has settled: whether the companion runs.
  static bool Launch(CNorrowLink& link) {
    std::optional<BOOL> started;
    link.Launch([&](BOOL ran, DWORD error) {
      started = ran;
      SetLastError(error);
    });
    while (!started) WaitAndServe();
    return *started;
  }
  // Takes the companion's reports as the frame does until one answers the log-in: that report, or
  // none when the link gave up on the log-in (its companion went, or the limit ran out).
  std::optional<Step> LoginAnswer(CNorrowLink& link) {
    for (;;) {
      MSG msg;
      while (PeekMessage(&msg, main_, WM_NORROW_FAILED, WM_NORROW_PROGRESS, PM_REMOVE)) {
        if (link.TakeLoginReport(msg.message, msg.wParam, msg.lParam)) return Step{msg.message, msg.wParam, msg.lParam};
      }
      if (link.LoginUnanswered()) return std::nullopt;
      WaitForQueue(kLookMs);
    }
  }
  static void WaitAndServe() {
    WaitForQueue(kLookMs);
    MSG msg;
    while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
  }
  // The companion's reports that are still queued for the main window, taken out.
  Steps QueuedReports() {
    Steps steps;
    MSG msg;
    while (PeekMessage(&msg, main_, 0, 0, PM_REMOVE)) steps.emplace_back(msg.message, msg.wParam, msg.lParam);
    return steps;
  }

  static constexpr int kIssue = 5;
  // How long a wait for an event sleeps between two looks where nothing wakes it (a window gone).
  static constexpr DWORD kLookMs = 10;
  ScratchFolder runtime_;
  ScopedEnv runtimeEnv_{"TESVANE_RUNTIME_DIR", runtime_.path()};
  HWND main_ = 0;
  IssueEntry issue_;
  CNorrowLink link_;
};

TEST_F(NorrowLinkTest, LogInSendsTheAccountAndIsAnsweredByTheCompanionsReport) {
  struct Case {
    ScriptedCompanion::OnLogIn script;
    std::optional<Step> answer;
    DWORD loggedIn;
  };
  const Case cases[] = {
      {ScriptedCompanion::OnLogIn::Accept, Step{WM_NORROW_PROGRESS, kProgressSession, kLoggedIn}, 1},
      {ScriptedCompanion::OnLogIn::Refuse, Step{WM_NORROW_FAILED, kFailedLogIn, kLoginRefused}, 0},
      {ScriptedCompanion::OnLogIn::Vanish, std::nullopt, 0},  // the window went before it answered
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.script));
    ScriptedCompanion companion(c.script);
    CNorrowLink link;
    link.SetLoggedIn(1);
    EXPECT_EQ(link.Login(FALSE), 0);
    EXPECT_TRUE(link.LoginAwaited());
    EXPECT_EQ(LoginAnswer(link), c.answer);
    EXPECT_FALSE(link.LoginAwaited());
    EXPECT_EQ(link.IsLoggedIn(), c.loggedIn);
    const auto received = companion.Received();
    ASSERT_EQ(StepsOf(received), (Steps{kLoginBlock, kLogIn}));
    const auto block = RecordOf<IssueRequestBlock>(received[0]);
    EXPECT_EQ(FieldText(block->login.userId), "member");
    EXPECT_EQ(FieldText(block->login.password), "secret");
    EXPECT_EQ(FieldText(block->login.hostSet), "origin");
    EXPECT_EQ(std::string(block->login.sessionKey, sizeof block->login.sessionKey), std::string(33, '\0'));
  }
}

// Only the log-in's own reports answer it; a companion that sends none is given up on at the limit.
TEST_F(NorrowLinkTest, ALogInIsAnsweredByItsOwnReportsOnlyAndGivenUpAtTheLimit) {
  VirtualClock clock;
  ScriptedCompanion companion(ScriptedCompanion::OnLogIn::Silent);
  ASSERT_EQ(link_.Login(FALSE), 0);
  const Step others[] = {{WM_NORROW_FAILED, kFailedRequest, kBulkTooSoon},
                         {WM_NORROW_PROGRESS, kProgressSession, kLoggedOut},
                         {WM_NORROW_PROGRESS, kProgressFileDone, kLoggedIn}};
  for (const auto& [message, wParam, lParam] : others) EXPECT_FALSE(link_.TakeLoginReport(message, wParam, lParam));
  clock.Advance(kLoginAnswerLimitMs - 1);
  EXPECT_FALSE(link_.LoginUnanswered());
  clock.Advance(1);
  link_.SetLoggedIn(1);
  EXPECT_TRUE(link_.LoginUnanswered());
  EXPECT_EQ(link_.IsLoggedIn(), 0u);
  EXPECT_FALSE(link_.TakeLoginReport(WM_NORROW_PROGRESS, kProgressSession, kLoggedIn));  // too late
  EXPECT_EQ(link_.IsLoggedIn(), 0u);
  EXPECT_EQ(StepsOf(companion.Received()), (Steps{kLoginBlock, kLogIn}));
}

TEST_F(NorrowLinkTest, LogInRefusesWithoutAccountInTheErrorStateOrWithoutCompanion) {
  {
    ScriptedCompanion companion;
    g_bReceptionEnabled = 0;
    EXPECT_EQ(link_.Login(FALSE), 1);
    EXPECT_EQ(link_.StartReceive(), 1);
    g_bReceptionEnabled = 1;
    link_.SetLoginError(1);
    EXPECT_EQ(link_.Login(FALSE), 2);
    EXPECT_TRUE(companion.Received().empty());
  }
  link_.SetLoginError(0);
  link_.SetLoggedIn(1);
  EXPECT_EQ(link_.Login(FALSE), 3);
  EXPECT_EQ(link_.IsLoggedIn(), 0u);
  EXPECT_FALSE(link_.LoginAwaited());
  EXPECT_EQ(link_.StartReceive(), 1);
}

TEST_F(NorrowLinkTest, StopPostsTheStopAndLogsOutOnlyWhenLoggedIn) {
  ScriptedCompanion companion;
  EXPECT_TRUE(link_.StopReceive(TRUE));  // not logged in: the stop alone
  companion.Received();  // a send is served before what was posted earlier in the same process
  ASSERT_EQ(link_.Login(FALSE), 0);
  ASSERT_TRUE(LoginAnswer(link_));
  ASSERT_EQ(link_.IsLoggedIn(), 1u);
  EXPECT_TRUE(link_.StopReceive(TRUE));
  EXPECT_EQ(link_.IsLoggedIn(), 0u);
  link_.SetLoginError(1);
  EXPECT_EQ(link_.Login(TRUE), 2);  // the error state is checked first: nothing goes
  const Step stop{WM_NORROW_STOP_POLLING, 0, 0};
  const Step logOut{WM_NORROW_COMMAND, kNorrowLogOut, 0};
  EXPECT_EQ(StepsOf(companion.Received()), (Steps{stop, kLoginBlock, kLogIn, stop, logOut}));
}

TEST_F(NorrowLinkTest, StartReceiveSendsTheCompanionsTableBackAndStartsPolling) {
  // The block as the companion's last issue list left it, with flags of another mode.
  IssueRequestBlock& block = g_IssueRequestBlock;
  block.useFolder = 1;
  CopyToZeroField(block.folder, "/service/");
  block.table.count = 2;
  block.table.bulkMode = 0;
  block.table.option1 = 5;
  block.table.option2 = 6;
  block.table.entries[0] = {1301, 1, 0, "一号", ""};
  block.table.entries[1] = {7203, 1, 0, "二号", ""};
  ScriptedCompanion companion;
  EXPECT_EQ(link_.StartReceive(), 0);
  ASSERT_TRUE(LoginAnswer(link_));
  EXPECT_EQ(link_.IsLoggedIn(), 1u);
  companion.Received();  // a send is served before what was posted earlier in the same process
  EXPECT_EQ(link_.StartReceive(), 0);  // logged in: no second log-in
  const Step table{WM_COPYDATA, COPYKIND_ISSUE_TABLE, sizeof(IssueRequestBlock)};
  const Step index{WM_NORROW_GET_INDEX, 1, 0};
  const Step poll{WM_NORROW_START_POLLING, 0, 0};
  const auto received = companion.Received();
  ASSERT_EQ(StepsOf(received), (Steps{table, kLoginBlock, kLogIn, index, poll, table, index, poll}));
  const auto sent = RecordOf<IssueRequestBlock>(received[0]);
  EXPECT_EQ(sent->useFolder, 0);
  EXPECT_EQ(sent->table.bulkMode, 1);
  EXPECT_EQ(sent->table.option1, 0);
  EXPECT_EQ(sent->table.option2, 0);
  EXPECT_EQ(sent->table.count, 2);
  EXPECT_EQ(sent->table.entries[1].code, 7203);
  EXPECT_EQ(Cp932Text(FieldText(sent->table.entries[1].name)), Cp932Text("二号"));
  EXPECT_EQ(FieldText(sent->login.userId), "");  // the first start sends the table before the log-in
}

TEST_F(NorrowLinkTest, ACompanionStartedAnewIsLoggedInAgainAtTheNextStart) {
  {
    ScriptedCompanion companion;
    ASSERT_EQ(link_.StartReceive(), 0);
    ASSERT_TRUE(LoginAnswer(link_));
    ASSERT_EQ(link_.IsLoggedIn(), 1u);
  }
  ScriptedCompanion restarted;  // the watchdog's new process knows no log-in
  EXPECT_EQ(link_.StartReceive(), 0);
  ASSERT_TRUE(LoginAnswer(link_));
  const Steps received = StepsOf(restarted.Received());
  ASSERT_EQ(received.size(), 5u);
  EXPECT_EQ(received[1], kLoginBlock);
  EXPECT_EQ(received[2], kLogIn);
  EXPECT_EQ(link_.IsLoggedIn(), 1u);
}

TEST_F(NorrowLinkTest, PastDataRequestGoesOncePerCompanionProcessThenKindAndIssue) {
  const Step kind{WM_NORROW_COMMAND, kNorrowPastDataKind, 7};
  const Step issue{WM_NORROW_COMMAND, kNorrowPastData, 13010001};
  const Step request{WM_COPYDATA, COPYKIND_PAST_DATA_REQUEST, sizeof(PastDataRequest)};
  {
    ScriptedCompanion companion;
    EXPECT_EQ(link_.RequestIssuePastData(), 0);
    EXPECT_EQ(link_.RequestIssuePastData(), 0);
    const auto received = companion.Received();
    ASSERT_EQ(StepsOf(received), (Steps{request, kind, issue, kind, issue}));
    const auto sent = RecordOf<PastDataRequest>(received[0]);
    EXPECT_EQ(sent->kind, 7);
    EXPECT_EQ(sent->code, 1301);
    EXPECT_EQ(sent->exchangeFlags, 1);
    EXPECT_EQ(FieldText(sent->folder), "/data/price/TempDt");
    EXPECT_EQ(FieldText(sent->account), "mnvnelvez");
    EXPECT_EQ(FieldText(sent->accountPassword), "pastword");
    EXPECT_EQ(FieldText(sent->hostSet), "");
  }
  // A companion started anew holds no request: it gets one again.
  ScriptedCompanion restarted;
  EXPECT_EQ(link_.RequestIssuePastData(), 0);
  EXPECT_EQ(StepsOf(restarted.Received()), (Steps{request, kind, issue}));
}

TEST_F(NorrowLinkTest, PastDataWithoutCompanionOrWithATooLongFolderIsRefusedWithABox) {
  testhooks::QueueButton(IDOK);
  EXPECT_EQ(link_.RequestIssuePastData(), 1);
  ScriptedCompanion companion;
  CopyToZeroField(theIssueTable.PriceFolder, "/" + std::string(122, 'p') + "/");  // with "SysDt": 129 bytes
  testhooks::QueueButton(IDOK);
  EXPECT_EQ(link_.RequestIssuePastData(), 1);
  testhooks::QueueButton(IDOK);
  EXPECT_EQ(link_.RequestDictionaryFile("MCode0.dat"), 1);
  const auto shown = testhooks::ShownSoFar();
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(Cp932Text(shown[0].text), Cp932Text("保存先並びにﾙﾒｸｽﾁｹｯﾄ情報が設定されていません"));
  EXPECT_EQ(Cp932Text(shown[0].caption), Cp932Text(kTesvaneWindowTitle));
  EXPECT_NE(shown[1].text.find(std::string(122, 'p') + "/TempDt"), std::string::npos);
  EXPECT_TRUE(companion.Received().empty());
}

TEST_F(NorrowLinkTest, BulkPastDataNamesItsKindAndDates) {
  ScriptedCompanion companion;
  g_pastDataFetch.kind = PAST_DATA_DAILY_DATES;
  EXPECT_EQ(link_.RequestBulkPastData(20240105, 20240105), 0);
  companion.Received();  // a send is served before what was posted earlier in the same process
  g_pastDataFetch.kind = PAST_DATA_MARGIN_DATES;
  EXPECT_EQ(link_.RequestBulkPastData(20240112, 20240112), 0);
  const auto received = companion.Received();
  const Step request{WM_COPYDATA, COPYKIND_PAST_DATA_REQUEST, sizeof(PastDataRequest)};
  ASSERT_EQ(StepsOf(received), (Steps{request, {WM_NORROW_GET_DAILY_DATA, 20240105, 20240105}, request,
                                      {WM_NORROW_GET_MARGIN_DATA, 20240112, 20240112}}));
  EXPECT_EQ(RecordOf<PastDataRequest>(received[0])->kind, 1);
  const auto margin = RecordOf<PastDataRequest>(received[2]);
  EXPECT_EQ(margin->kind, 8);
  EXPECT_EQ(margin->code, 0);
  EXPECT_EQ(FieldText(margin->folder), "/data/price/TempDt");
  EXPECT_EQ(FieldText(margin->account), "mnvnelvez");
}

TEST_F(NorrowLinkTest, FileDownloadsOrderOneNameIntoTheirFolder) {
  EXPECT_EQ(link_.RequestDictionaryFile("MCode0.dat"), 1);  // no companion
  EXPECT_EQ(link_.RequestSampleData(1301), 0);
  ScriptedCompanion companion;
  // A send is served before what was posted earlier in the same process: one order at a time.
  EXPECT_EQ(link_.RequestDictionaryFile("MCode0.dat"), 0);
  companion.Received();
  EXPECT_EQ(link_.RequestSampleData(1500), 0);
  companion.Received();
  EXPECT_EQ(link_.RequestSampleData(1499), 0);
  const auto received = companion.Received();
  const Step order{WM_COPYDATA, COPYKIND_DOWNLOAD_ORDER, sizeof(FileDownloadOrder)};
  const Step fetch{WM_NORROW_COMMAND, kNorrowDownloadFiles, 0};
  ASSERT_EQ(StepsOf(received), (Steps{order, fetch, order, fetch, order, fetch}));
  struct Expected {
    const char* remoteDir;
    const char* localFolder;
    const char* name;
  };
  // Every file arrives beside the other downloads, where it is checked before it goes in.
  const Expected expected[] = {{"/data/issue", "/data/price/TempDt/file", "MCode0.dat"},
                               {"/data/sample", "/data/price/TempDt/file", "DD01500"},
                               {"/data/sample", "/data/price/TempDt/file", "DD01499"}};
  for (int i = 0; i < 3; ++i) {
    const auto sent = RecordOf<FileDownloadOrder>(received[2 * i]);
    EXPECT_EQ(FieldText(sent->host), "files.example");
    EXPECT_EQ(FieldText(sent->remoteDir), expected[i].remoteDir);
    EXPECT_EQ(FieldText(sent->localFolder), expected[i].localFolder);
    EXPECT_EQ(sent->count, 1);
    EXPECT_EQ(FieldText(sent->names[0]), expected[i].name);
    EXPECT_EQ(sent->names[1][0], '\0');
  }
}

TEST_F(NorrowLinkTest, LaunchAttachesARunningCompanionAndQuitDetachesIt) {
  {
    ScriptedCompanion companion;
    EXPECT_TRUE(Launch(link_));
    EXPECT_TRUE(Launch(link_));  // starts nothing, attaches again
    link_.Quit();
    const Step attach{WM_NORROW_COMMAND, kNorrowAttach, 0};
    EXPECT_EQ(StepsOf(companion.Received()),
              (Steps{attach, attach, {WM_NORROW_COMMAND, kNorrowAttach, 1}, {WM_CLOSE, 0, 0}}));
  }
  // No companion and none beside the test program: the start's error is the last error.
  EXPECT_FALSE(Launch(link_));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
}

// A program that ends right after its close told the companion to detach and close, while the
// companion has not taken the request before them: the link's end lets both go first.
TEST_F(NorrowLinkTest, AProgramEndedRightAfterQuitHasToldTheCompanionToDetachAndClose) {
  ScriptedCompanion companion;
  companion.HoldCopyData();
  ChildProcess program;
  // A send waits 200 ms there for the companion's answer.
  ASSERT_TRUE(program.Start(TESVANE_LINK_END, {"200"}, "", SW_HIDE));
  ASSERT_EQ(program.Wait(INFINITE), static_cast<DWORD>(WAIT_OBJECT_0));
  DWORD code = 0;
  ASSERT_TRUE(program.GetExitCode(&code));
  EXPECT_EQ(code, 0u);
  companion.Release();
  const Step request{WM_COPYDATA, COPYKIND_PAST_DATA_REQUEST, sizeof(PastDataRequest)};
  const Step close{WM_CLOSE, 0, 0};
  // What the program left arrives behind the request once the companion takes it.
  Steps received;
  for (ULONGLONG deadline = RealTickCount64() + 20000; RealTickCount64() < deadline; WaitForQueue(kLookMs)) {
    received = StepsOf(companion.Received());
    if (std::find(received.begin(), received.end(), close) != received.end()) break;
  }
  EXPECT_EQ(received, (Steps{request, {WM_NORROW_COMMAND, kNorrowAttach, 1}, close}));
}

TEST(RequestFlagFromMarket, SendsTheFlagsOfTheIssuesMarket) {
  IssueEntry entry;
  IssueEntryTable[7] = &entry;
  const LONG flags[] = {1, 2, 12, 256, 1024, 512, 0, 0};
  for (BYTE market = 0; market < 8; ++market) {
    entry.flags = static_cast<BYTE>(ISSUE_IN_DICTIONARY | market);
    EXPECT_EQ(RequestFlagFromMarket(7), flags[market]) << int(market);
  }
  IssueEntryTable[7] = nullptr;
  EXPECT_EQ(RequestFlagFromMarket(7), 0);
  EXPECT_EQ(RequestFlagFromMarket(-1), 0);
  EXPECT_EQ(RequestFlagFromMarket(kMaxIssues), 0);
}

}  // namespace
