// The evening of the fixture's Monday: the morning's quotes were applied, the automatic import's
// time is reached by the frame's clock timer, the save window releases the save, every job runs
// under its dialog, the converter beside the program reports, the analysis runs, and the files
// hold the day.
#include <filesystem>
#include <fstream>

#include "analysis/engine/bda_mgr.h"
#include "issuedata/data_job_dlg.h"
#include "issuedata/engine/issue_table.h"
#include "issuedata/engine/start_mode.h"
#include "libs/pricebase/pricebase.h"
#include "realtime/maint_info_wnd.h"
#include "realtime/rcv_save_frame.h"
#include "settings/sys_env.h"
#include "tests/app/e2e/reception_day_fixture.h"
#include "tests/support/price_files.h"

namespace {

constexpr BrandId kNikkei{1001, 0, 0};
constexpr BrandId kKyokuyo{1301, 0, 0};

class ImportDay : public ReceptionDay {
 protected:
  void SetUp() override {
    ReceptionDay::SetUp();
    PutMarket0Dictionary({1001, 1002, 1301});
  }
  void TearDown() override {
    SysEnv::Receive::AutoReceive = 0;
    SysEnv::Receive::AutoDConv = 0;
    SysEnv::Receive::AutoQuery = 0;
    ReceptionDay::TearDown();
  }

  // The files before the day: the days of 30 November to Friday 11 December, weeks to the 4th,
  // November's month; the 14th thus completes the week of the 11th before it goes in.
  void PutPriceFiles() const {
    PriceBlock days{};
    for (LONG d : {20261130, 20261201, 20261202, 20261203, 20261204, 20261207, 20261208, 20261209, 20261210, 20261211}) {
      days.records[days.count++] = PriceRecord{d, 3000, 3010, 2990, 3005, 10000.0f, 1.0f};
    }
    PriceBlock weeks{};
    weeks.records[weeks.count++] = PriceRecord{20261204, 2980, 3010, 2970, 3005, 50000.0f, 1.0f};
    PriceBlock months{};
    months.records[months.count++] = PriceRecord{20261130, 2900, 3010, 2880, 3000, 200000.0f, 1.0f};
    std::filesystem::create_directories(std::string(theIssueTable.PriceFolder) + "DAYDT");
    for (BrandId id : {kNikkei, kKyokuyo}) {
      WriteTestRing(theIssueTable.PriceFolder, id, days);
      WriteTestRing(theIssueTable.PriceFolder, id, weeks, kWeeklyRingFirst);
      WriteTestRing(theIssueTable.PriceFolder, id, months, kMonthlyRingFirst);
    }
  }
  static std::vector<PriceRecord> Ring(BrandId id, int firstSlot) {
    PriceBlock block{};
    EXPECT_EQ(PBS_ReadBrandDataSel(theIssueTable.PriceFolder, id, &block, firstSlot), 0);
    return std::vector<PriceRecord>(block.records, block.records + block.count);
  }

  // Every job's dialog is served until it ends, the clock moving with it; each op is noted. With
  // thenBox, a box that comes instead (the import's end) is taken with OK.
  void LetEveryJobRun(std::vector<WORD>& ops, bool thenBox = false) {
    for (int i = 0; i < 12; ++i) {
      testhooks::QueueAnswer({.kind = thenBox ? std::optional<testhooks::Kind>() : testhooks::Kind::Dialog,
                              .callback = [this, &ops](const testhooks::Shown& shown) {
                                if (shown.kind == testhooks::Kind::MessageBox) return IDOK;
                                auto* dialog = static_cast<CDialog*>(CWnd::FromHandle(shown.window));
                                auto* job = dynamic_cast<CDataJobDlg*>(dialog);
                                // The download of the last week's margin data runs its progress dialog.
                                ops.push_back(job != nullptr ? job->op : static_cast<WORD>(shown.dialogId));
                                const ULONGLONG deadline = RealTickCount64() + 60000;
                                while (dialog->IsWindowVisible() && RealTickCount64() < deadline) {
                                  usleep(1000);
                                  clock_.Advance(100);
                                  PumpPendingMessages();
                                }
                                return 0;
                              }});
    }
  }
};

TEST_F(ImportDay, TheEveningTurnsTheDaysQuotesIntoPriceDataAndAnalysis) {
  RecordingFrame* f = OpenAt(kMonday);
  ASSERT_TRUE(RunStartUpChain(f));  // the morning's quotes, applied whole
  PutPriceFiles();
  using namespace SysEnv::Receive;
  AutoReceive = 1;
  AutoReceiveMode = 0;
  AutoTime = 0x1200;
  AutoDConv = 1;
  DConvItem = 1;
  AutoQuery = 1;
  SysEnv::Common::ActiveDat = 0;
  std::vector<WORD> ops;
  LetEveryJobRun(ops);

  // The clock timer's first tick at or after 18:00 starts the import; the save window's first
  // tick releases it at once, the day's last block having come.
  ASSERT_TRUE(clock_.SetLocal(2026, 12, kMonday, 17, 59, 50));
  clock_.Advance(30000);
  EXPECT_EQ(g_nStartMode, 0);
  clock_.Advance(1000);
  EXPECT_EQ(g_pImportManager->m_pSaveWnd, nullptr);
  // The day's file, the week of the 11th, the import; then the analysis's daily calculation.
  ASSERT_GE(ops.size(), 3u);
  EXPECT_EQ(std::vector<WORD>(ops.begin(), ops.begin() + 3),
            (std::vector<WORD>{JOB_MAKE_DAILY_BULK, JOB_NEWEST_WEEK, JOB_IMPORT_DAILY_BULK}));
  EXPECT_EQ(std::count(ops.begin(), ops.end(), JOB_ANALYSIS), 2);  // the week's data, then the day's

  // The converter reports to the frame; the end step then closes the import without a box (a
  // start by the time of day).
  ASSERT_TRUE(Serve([&] {
    clock_.Advance(1000);
    return (g_pImportManager->m_importProgress & 0x07u) == 0x07u;
  }));
  clock_.Advance(1000);
  for (const testhooks::Shown& shown : testhooks::ShownSoFar()) {
    EXPECT_NE(shown.kind, testhooks::Kind::MessageBox) << Cp932ToUtf8(shown.text);
  }

  // The day's bulk file as its layout gives it: the date, the counts, one line per issue quoted
  // (the dictionary's names are blank), volumes as the issue table holds them: thousands of
  // shares, the index's market volume in millions (1301's 12,000 shares, the market's only ones).
  const std::string pad(54, ' ');
  EXPECT_EQ(scratch_.Get("data/DAYDT/DS202612.14"),
            "20261214" + pad + "\r\n" + "2,0" + pad + "     \r\n" +
                "1002,0,            ,  10000,  10100,   9950,  10050,     0.012\r\n"
                "1301,0,            ,   3000,   3050,   2990,   3020,        12\r\n");

  // The three rings of 1301: the day added, the week of the 11th built, the month untouched.
  const std::vector<PriceRecord> days = Ring(kKyokuyo, kDailyRingFirst);
  ASSERT_FALSE(days.empty());
  EXPECT_EQ(days.back().date, 20261214);
  EXPECT_EQ(days.back().close, 3020);
  const std::vector<PriceRecord> weeks = Ring(kKyokuyo, kWeeklyRingFirst);
  ASSERT_EQ(weeks.size(), 2u);
  EXPECT_EQ(weeks.back().date, 20261211);
  EXPECT_EQ(weeks.back().open, 3000);
  EXPECT_EQ(weeks.back().volume, 50000.0f);
  EXPECT_EQ(Ring(kKyokuyo, kMonthlyRingFirst).size(), 1u);
}


// The same evening with the folder of the issues' price files turned into a plain file: the save
// the user confirms in the window the clock opened ends with the box that the import did not
// finish, naming each file, and leaves the mark for the next start.
TEST_F(ImportDay, PriceFilesTheEveningCannotMakeAreNamedAndTheDayStaysUnfinished) {
  RecordingFrame* f = OpenAt(kMonday);
  ASSERT_TRUE(RunStartUpChain(f));
  PutPriceFiles();
  std::filesystem::remove_all(std::string(theIssueTable.PriceFolder) + "Dd10");
  std::ofstream(std::string(theIssueTable.PriceFolder) + "Dd10") << "not a folder";
  using namespace SysEnv::Receive;
  AutoReceive = 1;
  AutoReceiveMode = 0;
  AutoTime = 0x0F00;
  ASSERT_TRUE(clock_.SetLocal(2026, 12, kMonday, 15, 0, 0));
  clock_.Advance(30000);  // the clock timer opens the save window
  ASSERT_NE(g_pImportManager->m_pSaveWnd, nullptr);
  // The save question answered Yes, every job let run, the end box taken.
  testhooks::QueueButton(IDYES);
  std::vector<WORD> ops;
  LetEveryJobRun(ops, /*thenBox=*/true);
  g_pImportManager->m_pSaveWnd->SendMessage(WM_COMMAND, 3433, 0);
  for (int i = 0; i < 3; ++i) clock_.Advance(1000);
  const std::vector<testhooks::Shown> shown = testhooks::ShownSoFar();
  ASSERT_FALSE(shown.empty());
  const std::string end = Cp932ToUtf8(shown.back().text);
  EXPECT_EQ(end.find(Cp932ToUtf8("受信データの保存を途中で終了しました。\n\n株価データファイルを書き込めなかったため、"
                                 "株価データへの取り込みは完了していません。\n")),
            0u)
      << end;
  for (const char* file : {"Dd10/Dd01002", "Dd10/Dd01301"}) EXPECT_NE(end.find(file), std::string::npos) << end;
  EXPECT_TRUE(std::filesystem::exists(std::string(theIssueTable.SystemFolder) + "ImportRun.dat"));
}

}  // namespace
