/*
 * Runs ConvertDailyBulkFiles over bulk files written into a scratch folder and compares the price
 * files it leaves byte for byte. FixtureText joins the sample lines into one file, PutBulkFile
 * stores it under DAYDT, and a RecordingJob takes its path and records steps, status lines and
 * beeps. One case goes through DataJobWorker on a second thread, the others call the conversion
 * directly. Bars that should already exist have to be written before the job runs, because it
 * merges into them, and answers to message boxes have to be queued before it too.
 */
#include <gtest/gtest.h>

#include "issuedata/engine/bar_conversion.h"
#include "issuedata/engine/daily_bulk_file.h"
#include "issuedata/engine/data_job_worker.h"
#include "platform/win/test_hooks.h"
#include "platform/win/thread.h"
#include "tests/issuedata/engine/bulk_job_fixture.h"
#include "tests/issuedata/engine/recording_job.h"

namespace {

// No test here writes bars for these two issues, so they show what a line does when its issue has
// no price file yet.
constexpr BrandId kMixi{2121, 3, 0};
constexpr BrandId kKatakura{3001, 5, 0};

// The bulk file of Tuesday 6 January 2004: issues of five markets, one the table does not know,
// one without code.
const char* const kBulkLines[] = {
    "20040106                                                      ",
    "7,1                                                           ",
    "1301,0,極洋        ,    250,    260,    248,    255,     12000",
    "6501,0,日立製作所  ,      0,      0,      0,      0,         0",
    "9999,0,未登録      ,    100,    100,    100,    100,       100",
    "2001,1,日本製粉    ,    410,    420,    405,    415,    3000.5",
    "4502,2,武田薬品工業,   4300,   4350,   4280,   4320,  1234.125",
    "2121,3,ミクシィ    , 900000, 910000, 890000, 905000,        42",
    "3001,5,片倉工業    ,      0,      0,      0,      0,         0",
    "????,5,新規上場    ,    500,    510,    490,    505,       700",
};

// Checks the length before adding CR LF, so that offsets such as 64 * 3 in the tests below land on
// the start of a line: 62 characters and two for the line end. strlen counts bytes, so a Japanese
// character has to take two bytes in the encoding of this source.
std::string BulkText(std::initializer_list<const char*> lines) {
  std::string text;
  for (const char* line : lines) {
    EXPECT_EQ(std::strlen(line), kBulkLineChars) << line;
    text += std::string(line) + "\r\n";
  }
  return text;
}

std::string FixtureText() {
  std::string text;
  for (const char* line : kBulkLines) text += BulkText({line});
  return text;
}

class DailyBulkConversionTest : public BulkJobTest {
 protected:
  void SetUp() override {
    BulkJobTest::SetUp();
    AddIssues({{1301, 0, "極洋"}, {6501, 0, "日立製作所"}, {2001, 1, "日本製粉"},
               {4502, 2, "武田薬品工業"}, {2121, 3, "ミクシィ"}, {3001, 5, "片倉工業"}});
  }

  // Returns the full path, since that is what the job takes as file name and what its message
  // quotes.
  std::string PutBulkFile(const std::string& name, const std::string& text) {
    const std::string path = std::string(Prices()) + "DAYDT/" + name;
    Write(path, text);
    return path;
  }
};

// The issues take different ways through the merge: 1301 appends, 2001 replaces, 4502 and 6501
// insert, 2121 starts a new file. 3001 has no volume and no earlier bar, so there is no close to
// fill its prices from and no file is made.
TEST_F(DailyBulkConversionTest, ConvertsADayIntoThePriceFilesOfEveryMarket) {
  WriteDailyBars(kKyokuyo, {Day(20040105, 240)});
  WriteDailyBars(kSeifun, {Day(20040105, 400), Day(20040106, 1)});
  WriteDailyBars(kTakeda, {Day(20040105, 4200), Day(20040107, 4400)});
  WriteDailyBars(kHitachi, {Day(20040105, 500), Day(20040107, 520)});
  RecordingJob job(JOB_IMPORT_DAILY_BULK);
  job.AddFileName(PutBulkFile("DS200401.06", FixtureText()).c_str());

  ASSERT_EQ(ConvertDailyBulkFiles(job), 1);

  const PriceRecord kyokuyo{20040106, 250, 260, 248, 255, 12000.0f, 1.0f};
  // The first list pairs slots with records. The second is the control record: first and last slot
  // of the daily ring, then the same pair for weeks and for months. {1, 2, 0, ...} is two daily
  // bars in slots 1 and 2, with zeros for the empty rings.
  EXPECT_EQ(PriceFileBytes(kKyokuyo),
            PriceImage({{1, Day(20040105, 240)}, {2, kyokuyo}}, {1, 2, 0, 0, 0, 0, 0}));
  // The same date is replaced in place.
  const PriceRecord seifun{20040106, 410, 420, 405, 415, 3000.5f, 1.0f};
  EXPECT_EQ(PriceFileBytes(kSeifun),
            PriceImage({{1, Day(20040105, 400)}, {2, seifun}}, {1, 2, 0, 0, 0, 0, 0}));
  // An older date goes between the bars.
  const PriceRecord takeda{20040106, 4300, 4350, 4280, 4320, 1234.125f, 1.0f};
  EXPECT_EQ(PriceFileBytes(kTakeda),
            PriceImage({{1, Day(20040105, 4200)}, {2, takeda}, {3, Day(20040107, 4400)}},
                       {1, 3, 0, 0, 0, 0, 0}));
  // A day without trades takes the previous close as all four prices.
  const PriceRecord hitachi{20040106, 500, 500, 500, 500, 0.0f, 1.0f};
  EXPECT_EQ(PriceFileBytes(kHitachi),
            PriceImage({{1, Day(20040105, 500)}, {2, hitachi}, {3, Day(20040107, 520)}},
                       {1, 3, 0, 0, 0, 0, 0}));
  // A missing file is made for a line with volume only.
  const PriceRecord mixi{20040106, 900000, 910000, 890000, 905000, 42.0f, 1.0f};
  EXPECT_EQ(PriceFileBytes(kMixi), PriceImage({{1, mixi}}, {1, 1, 0, 0, 0, 0, 0}));
  EXPECT_EQ(PriceFileBytes(kKatakura), "");
  EXPECT_EQ(PriceFileBytes({9999, 0, 0}), "");

  // A step for each line, then the commit's two for each of the five files written.
  EXPECT_EQ(job.range, 2 * 5);
  EXPECT_EQ(job.steps, 7 + 2 * 5);
  ASSERT_EQ(job.titleLines.size(), 1u);
  EXPECT_EQ(job.titleLines[0], "変換中 (DS200401.06)");
  EXPECT_EQ(job.statusLines[0], "東１  1301  極洋");
  EXPECT_EQ(job.statusLines[2], "");  // the issue the table does not know
  EXPECT_EQ(job.reconversionFlags, 0);  // only the import op of the data menu marks them
  EXPECT_TRUE(testhooks::ShownSoFar().empty());
}

TEST_F(DailyBulkConversionTest, FirstFileMarksTheWeeksAndMonthsItFallsInto) {
  // The bulk file is of 20040106. A newest weekly bar of 20040109 covers that day, so the week has
  // to be built again; one of 20040102 belongs to the week before, so nothing built is out of
  // date. Months go the same way with 20040131 and 20031231.
  struct Case { LONG newestWeek, newestMonth; WORD flags; };
  const Case cases[] = {
      {20040109, 20040131, RECONVERT_WEEKS | RECONVERT_MONTHS},  // both already built
      {20040102, 20031231, 0},                                   // a new week and month
      {20040102, 20040131, RECONVERT_MONTHS},
  };
  // Each case writes the file anew, because the conversion of the case before added the bar of 6
  // January. The weekly and monthly bars are put in by hand, with a control record that names
  // their slots.
  for (const Case& c : cases) {
    WriteDailyBars(kKyokuyo, {Day(20040105, 240)});
    PBS_HANDLE h = PBS_INVALID_HANDLE;
    ASSERT_EQ(PBS_OpenBrandDataFile(Prices(), &kKyokuyo, &h, PBS_MODE_READWRITE), PBS_OK);
    const PriceRecord week = Day(c.newestWeek, 240), month = Day(c.newestMonth, 240);
    const PriceFileControl control{1, 1, kWeeklyRingFirst, kWeeklyRingFirst, kMonthlyRingFirst,
                                   kMonthlyRingFirst, 0};
    ASSERT_EQ(PBS_WriteDataRecord(h, &week, kWeeklyRingFirst), PBS_OK);
    ASSERT_EQ(PBS_WriteDataRecord(h, &month, kMonthlyRingFirst), PBS_OK);
    ASSERT_EQ(PBS_WriteDataRecord(h, &control, kControlSlot), PBS_OK);
    ASSERT_EQ(PBS_CloseFile(h), PBS_OK);
    RecordingJob job(JOB_CONVERT_DAILY_BULK);
    // One coded line and none without code. "1,0" is three characters, and the padding brings the
    // line to the length BulkText expects.
    const std::string counts = "1,0" + std::string(kBulkLineChars - 3, ' ');
    job.AddFileName(
        PutBulkFile("DS200401.06", BulkText({kBulkLines[0], counts.c_str(), kBulkLines[2]})).c_str());
    ASSERT_EQ(ConvertDailyBulkFiles(job), 1) << c.newestWeek;
    EXPECT_EQ(job.reconversionFlags, c.flags) << c.newestWeek << " " << c.newestMonth;
  }
}

// Every file of the list has to be checked before the first one is converted. Otherwise the good
// file ahead of the damaged one would already have changed 1301 and made a file for 2121.
TEST_F(DailyBulkConversionTest, DamagedFileStopsTheJobBeforeAnyPriceFileChanges) {
  WriteDailyBars(kKyokuyo, {Day(20040105, 240)});
  const std::string before = PriceFileBytes(kKyokuyo);
  const std::string good = FixtureText();
  struct Case { const char* what; std::string text; };
  // Each text breaks one rule: the line of 6501 is cut to 40 characters, a ninth data line stands
  // against counts of 7 and 1, the date has month 13, and the line of 1301 has 61 characters
  // instead of 62.
  const Case cases[] = {
      {"short line", good.substr(0, 64 * 3) + good.substr(64 * 3, 40) + "\r\n" +
                         good.substr(64 * 4)},
      {"too many lines", good + good.substr(64 * 2, 64)},
      {"date that does not exist", "20041345" + good.substr(8)},
      {"wrong line size", good.substr(0, 64 * 2) + std::string(good.substr(64 * 2, 61)) + "\r\n" +
                              good.substr(64 * 3)},
  };
  for (const Case& c : cases) {
    // Drops the box recorded by the case before, so that exactly one is expected in each round.
    testhooks::Reset();
    RecordingJob job(JOB_CONVERT_DAILY_BULK);
    // The good file comes first: it is not converted either.
    job.AddFileName(PutBulkFile("DS200401.06", good).c_str());
    const std::string damaged = PutBulkFile("DS200401.07", c.text);
    job.AddFileName(damaged.c_str());
    testhooks::QueueButton(IDOK);
    EXPECT_EQ(ConvertDailyBulkFiles(job), 0) << c.what;
    const auto shown = testhooks::ShownSoFar();
    ASSERT_EQ(shown.size(), 1u) << c.what;
    EXPECT_EQ(shown[0].caption, "株価日々データ→株価データ変換");
    EXPECT_EQ(shown[0].text,
              damaged + "\nは株価日々データファイルとして正しくありません。\n処理を中断します。");
    EXPECT_EQ(PriceFileBytes(kKyokuyo), before) << c.what;
    EXPECT_EQ(PriceFileBytes(kMixi), "") << c.what;
  }
}

TEST_F(DailyBulkConversionTest, HostileLinesAreSkippedAndCounted) {
  WriteDailyBars(kKyokuyo, {Day(20040105, 240)});
  WriteDailyBars(kSeifun, {Day(20040105, 400)});
  WriteDailyBars(kTakeda, {Day(20040105, 4200)});
  const std::string before[] = {PriceFileBytes(kKyokuyo), PriceFileBytes(kSeifun),
                                PriceFileBytes(kTakeda)};
  std::string text = FixtureText();
  // An offset is the line number times 64 plus the column: the volume fills columns 52 to 61, the
  // low 36 to 42. Each replacement is as wide as its field, so the line sizes stay right and the
  // file still passes the checks that would stop the whole job.
  text.replace(64 * 2 + 52, 10, "       nan");  // 1301
  text.replace(64 * 5 + 52, 10, "       inf");  // 2001
  text.replace(64 * 6 + 36, 7, "  -4280");      // 4502: a negative low
  RecordingJob job(JOB_IMPORT_DAILY_BULK);
  job.AddFileName(PutBulkFile("DS200401.06", text).c_str());

  ASSERT_EQ(ConvertDailyBulkFiles(job), 1);
  EXPECT_EQ(PriceFileBytes(kKyokuyo), before[0]);
  EXPECT_EQ(PriceFileBytes(kSeifun), before[1]);
  EXPECT_EQ(PriceFileBytes(kTakeda), before[2]);
  EXPECT_EQ(Ring(kMixi, kDailyRingFirst).size(), 1u);  // the sound lines are converted
  ASSERT_FALSE(job.statusLines.empty());
  // The three are the altered lines alone. The unknown 9999 is not counted, nor are 6501 and 3001,
  // which have no trades and no earlier bar here.
  EXPECT_EQ(job.statusLines.back(), "正しくない行を3行読み飛ばしました。");
  EXPECT_EQ(job.panelLines, std::vector<std::string>{"正しくない行を3行読み飛ばしました。"});
  EXPECT_TRUE(testhooks::ShownSoFar().empty());
}

TEST_F(DailyBulkConversionTest, MissingFileStopsTheJob) {
  RecordingJob job(JOB_CONVERT_DAILY_BULK);
  job.AddFileName((std::string(Prices()) + "DAYDT/DS200401.09").c_str());
  testhooks::QueueButton(IDOK);
  EXPECT_EQ(ConvertDailyBulkFiles(job), 0);
  ASSERT_EQ(testhooks::ShownSoFar().size(), 1u);
  EXPECT_EQ(testhooks::ShownSoFar()[0].text,
            "株価日々データファイルのオープンに失敗しました。\n処理を中断します。");
}

TEST_F(DailyBulkConversionTest, LineOlderThanAFullRingIsRefusedAndTheJobGoesOn) {
  std::vector<PriceRecord> full;
  // The dates only count up as numbers and need not be calendar days. What matters is that the
  // ring is full and that its oldest bar, 20040201, is newer than the line's 20040106.
  for (int i = 0; i < kPriceBlockCapacity; ++i) full.push_back(Day(20040201 + i, 240));
  WriteDailyBars(kKyokuyo, full);
  const std::string before = PriceFileBytes(kKyokuyo);
  RecordingJob job(JOB_IMPORT_DAILY_BULK);
  job.AddFileName(PutBulkFile("DS200401.06", FixtureText()).c_str());
  EXPECT_EQ(ConvertDailyBulkFiles(job), 1);
  EXPECT_EQ(job.beeps, 1);
  EXPECT_EQ(PriceFileBytes(kKyokuyo), before);
  EXPECT_EQ(Ring(kMixi, kDailyRingFirst).size(), 1u);  // the issues after it were converted
}

TEST_F(DailyBulkConversionTest, StopOnTheWorkerThreadLeavesEveryFileWhole) {
  WriteDailyBars(kTakeda, {Day(20040105, 4200), Day(20040107, 4400)});
  const std::string takedaBefore = PriceFileBytes(kTakeda);
  RecordingJob job(JOB_IMPORT_DAILY_BULK);
  job.AddFileName(PutBulkFile("DS200401.06", FixtureText()).c_str());
  job.cancelAtStep = 2;  // the stop is asked for while the second issue is converted
  // Answers are used up in the order they are queued: first yes to the question whether to stop,
  // then OK to the report of the last issue reached.
  testhooks::QueueAnswer({.caption = "「Tesvane」Brenlowバージョン", .button = IDYES});
  testhooks::QueueAnswer({.caption = "株価日々データ→株価データ変換", .button = IDOK});
  WorkerThread worker;
  // The lambda holds job by reference, so job has to outlive the thread, and its records are read
  // only after Join.
  ASSERT_TRUE(worker.Start([&job](const std::atomic<bool>&) { return DataJobWorker(job); }));
  EXPECT_EQ(worker.Join(), 0u);

  const auto shown = testhooks::ShownSoFar();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].text, "株価日々データ→株価データ変換を終了します。よろしいですか？");
  EXPECT_EQ(shown[1].text, "東１  6501  日立製作所まで変換しました。");
  EXPECT_EQ(Ring(kKyokuyo, kDailyRingFirst).size(), 1u);  // converted before the stop
  // What was converted before the stop is put on disk all the same.
  EXPECT_EQ(job.syncedFolders, std::vector<std::string>{Prices()});
  EXPECT_EQ(PriceFileBytes(kTakeda), takedaBefore);       // not reached
  EXPECT_EQ(PriceFileBytes(kMixi), "");
  // The three are the bulk file, the price file of 4502 written above and the one the job made for
  // 1301. 6501 was reached but has nothing to fill its prices from, so it got none.
  EXPECT_EQ(scratch_.Count(), 3u);  // no temporary file left anywhere
  for (const auto& entry : std::filesystem::recursive_directory_iterator(scratch_.path())) {
    if (entry.is_regular_file()) {
      const std::string name = entry.path().filename().string();
      EXPECT_TRUE(name == "DS200401.06" || name.rfind("Dd", 0) == 0) << name;
      if (name.rfind("Dd", 0) == 0) {
        EXPECT_EQ(entry.file_size(), kPriceFileSize) << name;
      }
    }
  }
}

}  // namespace
