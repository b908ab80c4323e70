#include "analysis/engine/bda_mgr.h"

#include "chart/engine/chart_kenri_hosei.h"
#include "issue_fixture.h"
#include "issuedata/engine/data_folder_tree.h"
#include "price_ring.h"
#include "libs/pricebase/pricebase.h"
#include "platform/win/paths.h"
#include "platform/win/test_hooks.h"
#include "platform/win/user.h"
#include "tests/issuedata/engine/recording_job.h"
#include "tests/support/scratch_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

constexpr DWORD kDay = 20261210;

// Ten daily bars: open at the previous close, high close + 2, low close - 3.
PriceBlock TenDays() {
  const LONG closes[] = {100, 102, 101, 105, 107, 106, 110, 108, 112, 115};
  const float volumes[] = {10, 20, 10, 30, 20, 40, 30, 20, 50, 60};
  PriceBlock block{};
  for (int k = 0; k < 10; ++k) {
    block.records[k] = {static_cast<LONG>(20261201 + k), k == 0 ? 99 : closes[k - 1], closes[k] + 2,
                        closes[k] - 3, closes[k], volumes[k], 1.0f};
  }
  block.count = 10;
  return block;
}

// Periods small enough to work the values out by hand.
CalcPeriodRec TestPeriods() {
  CalcPeriodRec p{};
  CCalcPeriodSet{}.SetDefaults(&p, 0);
  p.Kabuka1 = 5, p.Kabuka2 = 3, p.Kabuka3 = 4;
  p.Dekidaka1 = 5, p.Dekidaka2 = 3, p.Dekidaka3 = 4;
  p.SLogic1 = 4, p.SLogic2 = 4;
  p.VRatio1 = 4, p.VRatio2 = 2, p.VRatio3 = 3;
  p.RSI = 4;
  p.RCI1 = 5, p.RCI2 = 3, p.RCI3 = 4;
  p.SRV_K = 3, p.SRV_D = 2;
  p.KabukaDev = 3, p.VolumeDev = 3;
  return p;
}

// Four issues: ten days of bars; one bar only; no price file; a day without trading.
struct CalcFixture {
  ScratchFolder folder;
  std::string root = folder.path() + "/";
  IssueFixture issues{{{1301, 0, "日本水産"}, {1332, 0, "極洋"}, {1333, 1, "なし"}, {1334, 5, "休み"}}, root.c_str()};
  CBDAData data{theIssueTable.CodedIssueCount, -1};
  CalcPeriodRec periods = TestPeriods();

  CalcFixture() {
    ChartKenriHosei = 1;
    CreateDataFolderTree(root, DATA_TREE_PRICE);
    WriteRing(root, {1301, 0, 0}, TenDays(), 1);
    PriceBlock one{};
    one.records[0] = {static_cast<LONG>(kDay), 50, 55, 45, 52, 7.0f, 1.0f};
    one.count = 1;
    WriteRing(root, {1332, 0, 0}, one, 1);
    PriceBlock idle = one;
    idle.records[0].close = 0;
    idle.records[0].volume = 0.0f;
    WriteRing(root, {1334, 5, 0}, idle, 1);
    data.barKind = 0;
    data.analysisDate = kDay;
    data.SetCalcPeriods(&periods);
  }
  BDAEntry& Entry(int i) { return *g_BDAEntries[i]; }
};

TEST(BDACalc, ItemsOfTenDailyBarsWorkedOutByHand) {
  CalcFixture f;
  ASSERT_EQ(f.data.CalcEntry(0), 1);
  const BDAEntry& e = f.Entry(0);
  EXPECT_EQ(f.data.loaded, 1u);
  EXPECT_EQ(e.close, 115);
  EXPECT_EQ(e.open, 112);
  EXPECT_EQ(e.high, 117);
  EXPECT_EQ(e.low, 112);
  EXPECT_EQ(e.barKind, 0);
  EXPECT_EQ(e.date, kDay);
  const struct {
    int item;
    double value;
  } expected[] = {
      {2, 60.0},       {3, 4.355717},   {4, 2.985075},  {5, 3.370787},  {6, 50.0},
      {7, 38.461538},  {8, 50.0},       {9, 75.0},      {10, 84.615385}, {11, 700.0},
      {12, 99999.0},   {13, 550.0},     {14, 84.615385}, {15, 90.0},    {16, 100.0},
      {17, 80.0},      {18, 83.333333}, {19, 80.952381}, {20, 73.809524}, {21, 4.545455},
      {22, 180.0},     {23, 0.0},       {24, 0.0},      {25, 1.0},      {26, 0.0},
  };
  for (const auto& t : expected) {
    EXPECT_EQ(e.valid[t.item], 1) << t.item;
    EXPECT_NEAR(e.Value(t.item), t.value, 1e-3) << t.item;
  }
  EXPECT_EQ(e.valid[1], 1);
  EXPECT_EQ(e.valid[27], 0);
}

TEST(BDACalc, IssuesWithoutUsableBars) {
  CalcFixture f;
  // One bar at index 0: only the close, the volume, the stochastics and the crosses are valid.
  ASSERT_EQ(f.data.CalcEntry(1), 1);
  const BDAEntry& one = f.Entry(1);
  for (int k = 1; k <= 26; ++k) {
    const bool valid = k <= 2 || (k >= 18 && k <= 20) || k >= 23;
    EXPECT_EQ(one.valid[k], valid ? 1 : 0) << k;
  }
  for (int k = 23; k <= 26; ++k) EXPECT_EQ(one.Value(k), 0.0f) << k;
  // The same entry computed again at its first bar: the RCI cross of the ten-bar run (+1) and the
  // values of the items that cannot be computed any more do not survive.
  ASSERT_EQ(f.data.CalcEntry(0), 1);
  ASSERT_EQ(f.Entry(0).Value(25), 1.0f);
  f.data.analysisDate = 20261201;
  ASSERT_EQ(f.data.CalcEntry(0), 1);
  for (int k = 3; k <= 26; ++k) {
    if (k < 18 || k > 20) {
      EXPECT_EQ(f.Entry(0).Value(k), 0.0f) << k;
    }
  }
  EXPECT_EQ(f.Entry(0).valid[25], 1);
  f.data.analysisDate = kDay;
  // No price file, and a bar without trading: no data, nothing valid.
  for (int i : {2, 3}) {
    EXPECT_EQ(f.data.CalcEntry(static_cast<SHORT>(i)), 0) << i;
    EXPECT_EQ(f.Entry(i).close, -1) << i;
    EXPECT_EQ(f.Entry(i).Value(2), 0.0f) << i;
    for (int k = 1; k <= 26; ++k) EXPECT_EQ(f.Entry(i).valid[k], 0) << i << "/" << k;
  }
  EXPECT_EQ(f.data.lastReadResult, 0);
  f.data.CalcEntry(2);
  EXPECT_NE(f.data.lastReadResult, 0);
  // A date the block does not hold, and no date at all.
  f.data.analysisDate = 20261111;
  EXPECT_EQ(f.data.CalcEntry(0), 0);
  EXPECT_EQ(f.Entry(0).close, -1);
  f.data.analysisDate = 0;
  EXPECT_EQ(f.data.CalcEntry(0), 0);
  EXPECT_EQ(f.data.CalcEntry(-1), 0);
  EXPECT_EQ(f.data.CalcEntry(4), 0);
}

TEST(BDACalc, PeriodsBelowOneLeaveTheirItemsInvalid) {
  CalcFixture f;
  f.periods.Kabuka2 = 0;
  f.periods.RCI1 = -3;
  f.periods.SRV_D = 0;
  f.data.SetCalcPeriods(&f.periods);
  ASSERT_EQ(f.data.CalcEntry(0), 1);
  const BDAEntry& e = f.Entry(0);
  for (int k : {4, 15, 18, 19, 20}) EXPECT_EQ(e.valid[k], 0) << k;
  for (int k : {23, 25, 26}) {
    EXPECT_EQ(e.valid[k], 1) << k;
    EXPECT_EQ(e.Value(k), 0.0f) << k;
  }
  EXPECT_EQ(e.valid[3], 1);
}

TEST(BDACalc, ShortHistoryWindowsAtTheirEdges) {
  CalcFixture f;
  // The analysis bar is index 4: item 3 with period 5 uses the p-bar window, item 5 too; the
  // long line has no previous value, so the price cross stays 0.
  f.data.analysisDate = 20261205;
  ASSERT_EQ(f.data.CalcEntry(0), 1);
  const BDAEntry& e = f.Entry(0);
  EXPECT_EQ(e.valid[3], 1);
  EXPECT_NEAR(e.Value(3), (107 - 103.0) * 100 / 103.0, 1e-3);
  EXPECT_EQ(e.valid[23], 1);
  EXPECT_EQ(e.Value(23), 0.0f);
  EXPECT_EQ(e.valid[11], 0);  // volume ratio 1 needs i >= p + 1
  EXPECT_EQ(e.valid[13], 1);  // volume ratio 3 (p 3) needs only i >= p
  f.data.analysisDate = 20261204;
  ASSERT_EQ(f.data.CalcEntry(0), 1);
  EXPECT_EQ(f.Entry(0).valid[3], 0);
  EXPECT_EQ(f.Entry(0).valid[5], 1);
}

TEST(BDACalc, StochasticsOfAWindowShorterThanKPlusTwoD) {
  CalcFixture f;
  f.periods.SRV_K = 5;
  f.periods.SRV_D = 3;
  f.data.SetCalcPeriods(&f.periods);
  f.data.analysisDate = 20261208;  // bar 7: eight bars, fewer than K + 2D = 11
  ASSERT_EQ(f.data.CalcEntry(0), 1);
  const BDAEntry& e = f.Entry(0);
  EXPECT_NEAR(e.Value(18), 60.0, 1e-3);
  EXPECT_NEAR(e.Value(19), 2600.0 / 35, 1e-3);
  // Slow %D averages %D of bars 6 and 7 with a 0 for bar 5, where %D does not start yet.
  EXPECT_NEAR(e.Value(20), (3000.0 / 37 + 2600.0 / 35) / 3, 1e-3);
  EXPECT_EQ(e.Value(26), -1.0f);  // %K falls through %D
}

TEST(BDACalc, ReadsTheRingOfTheBarKind) {
  CalcFixture f;
  PriceBlock week{};
  week.records[0] = {static_cast<LONG>(kDay), 900, 1000, 800, 999, 5.0f, 1.0f};
  week.count = 1;
  WriteRing(f.root, {1301, 0, 0}, week, 191);
  PriceBlock month = week;
  month.records[0].close = 777;
  WriteRing(f.root, {1301, 0, 0}, month, 381);
  const struct {
    SHORT kind;
    LONG close;
  } cases[] = {{0, 115}, {1, 999}, {2, 777}};
  for (const auto& t : cases) {
    f.data.barKind = t.kind;
    ASSERT_EQ(f.data.CalcEntry(0), 1) << t.kind;
    EXPECT_EQ(f.Entry(0).close, t.close) << t.kind;
    EXPECT_EQ(f.Entry(0).barKind, t.kind);
  }
}

TEST(BDACalc, RightsAdjustmentOfOlderBars) {
  PriceBlock block{};
  block.records[0] = {20261201, 100, 110, 90, 101, 10.0f, 1.0f};
  block.records[1] = {20261202, 50, 55, 45, 51, 20.0f, 0.5f};
  block.records[2] = {20261203, 52, 56, 50, 53, 30.0f, 0.0f};  // a damaged factor counts as none
  block.count = 3;
  CBDAData::AdjustRights(&block, 1.0f);
  EXPECT_EQ(block.records[0].close, 50);
  EXPECT_EQ(block.records[0].open, 50);
  EXPECT_EQ(block.records[0].high, 55);
  EXPECT_EQ(block.records[0].volume, 20.0f);
  EXPECT_EQ(block.records[1].close, 51);
  EXPECT_EQ(block.records[1].volume, 20.0f);
  EXPECT_EQ(block.records[2].close, 53);

  // A split and its reverse bring the running factor back to 1: the bars before both are as
  // stored, those between are adjusted.
  PriceBlock twice{};
  twice.records[0] = {20261201, 101, 111, 91, 103, 10.0f, 1.0f};
  twice.records[1] = {20261202, 100, 110, 90, 101, 10.0f, 2.0f};
  twice.records[2] = {20261203, 50, 55, 45, 51, 20.0f, 0.5f};
  twice.records[3] = {20261204, 52, 56, 50, 53, 30.0f, 1.0f};
  twice.count = 4;
  CBDAData::AdjustRights(&twice, 1.0f);
  EXPECT_EQ(twice.records[0].close, 103);
  EXPECT_EQ(twice.records[0].volume, 10.0f);
  EXPECT_EQ(twice.records[1].close, 50);
  EXPECT_EQ(twice.records[1].high, 55);
  EXPECT_EQ(twice.records[1].volume, 20.0f);
  EXPECT_EQ(twice.records[2].close, 51);
  EXPECT_EQ(twice.records[3].close, 53);

  // With the setting on, the read adjusts the block; with it off, the bars are used as stored.
  CalcFixture f;
  PriceBlock split = TenDays();
  split.records[9].factor = 0.5f;
  WriteRing(f.root, {1301, 0, 0}, split, 1);
  f.data.analysisDate = 20261209;
  ASSERT_EQ(f.data.CalcEntry(0), 1);
  EXPECT_EQ(f.Entry(0).close, 56);
  ChartKenriHosei = 0;
  ASSERT_EQ(f.data.CalcEntry(0), 1);
  EXPECT_EQ(f.Entry(0).close, 112);
  ChartKenriHosei = 1;
}

// The chart's RCI line over bars first..first+length-1 of the block, at the window's last bar.
float ChartRci(const PriceBlock& block, int first, int length, SHORT period, bool adjusted) {
  static KChartSeries s;
  for (int j = 0; j < length; ++j) {
    s.close[j] = block.records[first + j].close;
    s.splitFactor[j] = block.records[first + j].factor;
  }
  s.count = static_cast<std::int16_t>(length);
  s.rightsAdjusted = adjusted ? 1 : 0;
  IndicatorRec rec{};
  rec.period = period;
  static CKChartIndicators chart;
  chart.CalcRci(0, s, rec);
  return rec.value[length - 1];
}

// The RCI items are the chart's RCI line over their windows to the bit: with equal closes, and with
// a rights-off inside the window adjusted when read or inside the window.
TEST(BDACalc, RciItemsAreTheChartsLine) {
  CalcFixture f;
  PriceBlock block = TenDays();
  const LONG closes[] = {100, 102, 102, 105, 101, 105, 110, 108, 55, 56};
  for (int k = 0; k < 10; ++k) block.records[k].close = closes[k];
  block.records[8].factor = 0.5f;
  WriteRing(f.root, {1301, 0, 0}, block, 1);
  for (const int setting : {1, 0}) {
    ChartKenriHosei = setting;
    PriceBlock read = block;
    if (setting == 1) CBDAData::AdjustRights(&read, 1.0f);
    for (const int bar : {7, 9}) {  // the rights-off outside the windows, then inside them
      f.data.analysisDate = static_cast<DWORD>(20261201 + bar);
      ASSERT_EQ(f.data.CalcEntry(0), 1);
      const BDAEntry& e = f.Entry(0);
      SCOPED_TRACE(testing::Message() << "setting " << setting << " bar " << bar);
      EXPECT_EQ(e.Value(15), ChartRci(read, bar - 5, 6, 5, setting == 1));
      EXPECT_EQ(e.Value(16), ChartRci(read, bar - 3, 4, 3, setting == 1));
      EXPECT_EQ(e.Value(17), ChartRci(read, bar - 3, 4, 4, setting == 1));
    }
  }
  ChartKenriHosei = 1;
}

TEST(BDACalc, ReadsTheFilesOfTheProgramsTreeAsTheyAreSpeltAndAnotherTreeInAnySpelling) {
  CalcFixture f;
  const PathLookups before = PathLookupsSoFar();
  ASSERT_EQ(f.data.CalcEntry(0), 1);
  ASSERT_EQ(f.data.CalcEntry(1), 1);
  EXPECT_EQ(PathLookupsSoFar().respelt, before.respelt);
  // The same files in a tree copied from another system, spelt otherwise: its folder walked once.
  namespace fs = std::filesystem;
  fs::rename(f.root + "Dd10/Dd01301", f.root + "Dd10/DD01301");
  fs::rename(f.root + "Dd10/Dd01332", f.root + "Dd10/dd01332");
  fs::rename(f.root + "Dd10", f.root + "DD10");
  ASSERT_EQ(f.data.CalcEntry(0), 1);
  EXPECT_EQ(f.Entry(0).close, 115);
  ASSERT_EQ(f.data.CalcEntry(1), 1);
  EXPECT_EQ(f.Entry(1).close, 52);
  EXPECT_EQ(PathLookupsSoFar().foldersWalked - before.foldersWalked, 1u);
}

TEST(BDACalc, DateFoundTwiceUsesTheFirst) {
  CalcFixture f;
  // The fifth bar repeats the fourth one's date: the issue is analysed on the fourth (close 105).
  PriceBlock twice = TenDays();
  twice.records[4].date = twice.records[3].date;
  WriteRing(f.root, {1301, 0, 0}, twice, 1);
  f.data.analysisDate = 20261204;
  ASSERT_EQ(f.data.CalcEntry(0), 1);
  EXPECT_EQ(f.data.lastReadResult, 0);
  EXPECT_EQ(f.Entry(0).close, 105);
  EXPECT_EQ(f.Entry(0).valid[2], 1);
  // Dates that run backwards leave the issue without values.
  twice.records[4].date = twice.records[2].date;
  WriteRing(f.root, {1301, 0, 0}, twice, 1);
  EXPECT_EQ(f.data.CalcEntry(0), 0);
  EXPECT_EQ(static_cast<SHORT>(f.data.lastReadResult), PBS_ERR_UNUSUAL);
  EXPECT_EQ(f.Entry(0).close, -1);
}

TEST(BDAAnalyzeIssues, RunsEveryCodedIssueThroughTheJob) {
  testhooks::Reset();
  CalcFixture f;
  g_calcPeriodDay = f.periods;
  f.data.FreeEntries();  // the controller's data object takes the entry table
  CBDAMgr mgr(0, theIssueTable.CodedIssueCount, -1);
  testhooks::QueueButton(IDOK);
  {
    RecordingJob job(JOB_ANALYSIS);
    EXPECT_EQ(mgr.AnalyzeIssues(), 0);  // no run prepared
    ASSERT_EQ(mgr.mStartBDAnalyze(0, kDay), 4);
    EXPECT_EQ(mgr.AnalyzeIssues(), 2);
    EXPECT_EQ(job.range, 4);
    EXPECT_EQ(job.statusLines.size(), 4u);
    EXPECT_EQ(job.statusLines[0], " １ 1301 日本水産 ");
    EXPECT_EQ(mgr.data->loaded, 1u);
    EXPECT_NEAR(g_BDAEntries[0]->Value(3), 4.355717, 1e-3);
  }
  auto shown = testhooks::ShownSoFar();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text, "内部エラー<CBDAMgr::mStartBDAnalyze関数の呼び出し失敗>");
  EXPECT_EQ(shown[0].caption, "分析");

  // A stop confirmed after the first issue leaves the rest reset.
  testhooks::Reset();
  testhooks::QueueButton(IDYES);
  testhooks::QueueButton(IDOK);
  RecordingJob job(JOB_ANALYSIS);
  job.cancelAtStep = 1;
  ASSERT_EQ(mgr.mStartBDAnalyze(0, kDay), 4);
  EXPECT_EQ(mgr.AnalyzeIssues(), 0);
  EXPECT_EQ(g_BDAEntries[0]->close, 115);
  EXPECT_EQ(g_BDAEntries[1]->close, -1);
  EXPECT_EQ(testhooks::PendingAnswers(), 0u);
}

}  // namespace
