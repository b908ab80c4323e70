// The real companion's downloads, driven by messages as the main program sends them: the past
// data the service client writes, date by date and for one issue, and a file fetched from the
// loopback file server.
#include <filesystem>

#include "tests/companion/e2e/companion_fixture.h"
#include "tests/companion/engine/scripted_companion.h"
#include "tools/loopback-server/loopback_server.h"

namespace {

constexpr std::int32_t kMon = 20260105, kTue = 20260106, kWed = 20260107;

class DownloadsEndToEnd : public CompanionEndToEnd {
 protected:
  void SetUp() override {
    CompanionEndToEnd::SetUp();
    std::filesystem::create_directories(service_ + "history");
    // Monday and Tuesday only: the service has nothing for the Wednesday.
    service_.Put("history/1301_1.txt", "20260105,3000,3050,2990,3020,12000\n20260106,3020,3100,3010,3090,15000\n");
    // A failed start leaves 0 here, so each test asserts the handle before sending.
    companion_ = StartCompanion(started_[0]);
  }
  template <class Record>
  void Send(ULONG_PTR kind, const Record& record) {
    // The block only points at the record, which must outlive the call; SendMessage returns after
    // handling, so a temporary will do.
    COPYDATASTRUCT data{kind, sizeof record, const_cast<Record*>(&record)};
    SendMessage(companion_, WM_COPYDATA, main_.Handle(), reinterpret_cast<LPARAM>(&data));
  }
  void SendPastDataRequest(std::int32_t kind) {
    PastDataRequest request{};
    request.kind = kind;
    CopyToZeroField(request.folder, temp_.path());
    CopyToZeroField(request.account, "demo");
    CopyToZeroField(request.accountPassword, "secret");
    Send(COPYKIND_PAST_DATA_REQUEST, request);
  }

  HWND companion_ = 0;
  ScratchFolder temp_;  // the main program's "TempDt"
};

TEST_F(DownloadsEndToEnd, DailyDataDateByDateThenOneIssuesHistory) {
  ASSERT_NE(companion_, 0u);
  SendPastDataRequest(1);
  PostMessage(companion_, WM_NORROW_GET_DAILY_DATA, kMon, kWed);
  ASSERT_TRUE(ServeUntilReports(5));
  // Three dates give five reports: one each for Monday and Tuesday, two for the empty Wednesday,
  // and the end, whose 2 matches the days that had data.
  EXPECT_EQ(main_.reports, (std::vector<Report>{{WM_NORROW_PROGRESS, kProgressDailyDone, kMon},
                                                {WM_NORROW_PROGRESS, kProgressDailyDone, kTue},
                                                {WM_NORROW_FAILED, kFailedDaily, kWed},
                                                {WM_NORROW_PROGRESS, kProgressDailyFailed, kWed},
                                                {WM_NORROW_PROGRESS, kProgressDailyEnded, 2}}));
  // The history row loses its date and gains the issue, 1301 and 1, three zero fields and a CRLF
  // ending.
  EXPECT_EQ(temp_.Get("daily/20260106.txt"), "1301,1,0,0,0,3020,3100,3010,3090,15000\r\n");

  // Without this, the five earlier reports would satisfy the next wait at once.
  main_.reports.clear();
  SendPastDataRequest(7);
  // 13010001 is 1301 * 10000 + 1, the issue of history/1301_1.txt.
  PostMessage(companion_, WM_NORROW_COMMAND, kNorrowPastData, 13010001);
  ASSERT_TRUE(ServeUntilReports(1));
  EXPECT_EQ(main_.reports, (std::vector<Report>{{WM_NORROW_PROGRESS, kProgressPastDataDone, 13010001}}));
  for (const char* file : {"day/1301_1.txt", "week/1301_1.txt", "month/1301_1.txt"}) EXPECT_TRUE(temp_.Has(file)) << file;
}

TEST_F(DownloadsEndToEnd, FileOfAnOrderComesFromTheDownloadHost) {
  ASSERT_NE(companion_, 0u);
  ScratchFolder site;
  ScratchFolder sysDt;
  std::filesystem::create_directories(site + "data/issue");
  site.Put("data/issue/mcode1.dat", "dictionary");
  LoopbackFileServer server(site.path());
  ASSERT_TRUE(server.Start());
  // The ordered folder and name together match data/issue/mcode1.dat under the served site.
  Send(COPYKIND_DOWNLOAD_ORDER, *DownloadOrder(server.Host(), "/data/issue", sysDt.path(), {"mcode1.dat"}));
  PostMessage(companion_, WM_NORROW_COMMAND, kNorrowDownloadFiles, 0);
  ASSERT_TRUE(ServeUntilReports(2));
  EXPECT_EQ(main_.reports, (std::vector<Report>{{WM_NORROW_PROGRESS, kProgressFileDone, 1},
                                                {WM_NORROW_PROGRESS, kProgressFilesEnded, 1}}));
  EXPECT_EQ(sysDt.Get("mcode1.dat"), "dictionary");
}

}  // namespace
