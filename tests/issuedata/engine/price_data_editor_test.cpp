// The price editor's data on hand-made price files: the rings it reads, the weekly and monthly
// bars that follow a daily change, the save that writes rings and control together, and the saves
// that must leave the file alone (another writer, a changed file, a read-only folder).
#include "issuedata/engine/price_data_editor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "issuedata/engine/bar_aggregation.h"
#include "libs/pricebase/pricebase.h"
#include "tests/support/price_files.h"
#include "tests/support/read_only_folder.h"
#include "tests/support/scratch_folder.h"

namespace {

constexpr BrandId kIssue{1301, 0, 0};

// Open equals close, and high and low lie 10 either side, so a bar's expected prices follow from
// its close: 520 gives high 530 and low 510.
PriceRecord Bar(LONG date, LONG close, float volume = 100.0f) {
  return PriceRecord{date, close, close + 10, close - 10, close, volume, 1.0f};
}

// The block starts zeroed and count grows with each bar. Bars keep the order given, so callers
// list them oldest first, and the list must fit the block's records.
PriceBlock Ring(std::initializer_list<PriceRecord> bars) {
  PriceBlock b{};
  for (const PriceRecord& r : bars) b.records[b.count++] = r;
  return b;
}

// The result points into the block passed in, so it has to be looked up again after an edit;
// nullptr means that no bar has the date.
const PriceRecord* Dated(const PriceBlock& b, LONG date) {
  for (int i = 0; i < b.count; ++i) {
    if (b.records[i].date == date) return &b.records[i];
  }
  return nullptr;
}

// Gives each test its own scratch folder and keeps the bars laid down in members, so that a test
// can copy one, change a field and hand it to the editor.
class PriceDataEditorTest : public ::testing::Test {
 protected:
  std::string Root() const { return folder.path() + "/"; }

  // Days of three weeks of January 2004 (the second week holds one day only), their weekly bars
  // and one monthly bar.
  void WriteThreeWeeks() {
    // Indexes used by the tests: 0 to 2 are the first week, 3 is the lone day of the second, 4 and
    // 5 are the third. At volume 100 a day the weeks hold 300, 100 and 200, and the month 600.
    daily = Ring({Bar(20040105, 500), Bar(20040106, 510), Bar(20040109, 520), Bar(20040114, 530), Bar(20040120, 540),
                  Bar(20040123, 550)});
    weekly = Ring({Bar(20040109, 520, 300), Bar(20040116, 530), Bar(20040123, 550, 200)});
    monthly = Ring({Bar(20040131, 550, 600)});
    // The three rings share the issue's one file and differ by their first slot.
    WriteTestRing(Root().c_str(), kIssue, daily, kDailyRingFirst);
    WriteTestRing(Root().c_str(), kIssue, weekly, kWeeklyRingFirst);
    WriteTestRing(Root().c_str(), kIssue, monthly, kMonthlyRingFirst);
  }

  // Reads the ring back from the file rather than from the editor, so a check sees what Save
  // really wrote.
  PriceBlock OnDisk(int firstSlot) const {
    PriceBlock b{};
    PBS_ReadBrandDataSel(Root().c_str(), kIssue, &b, firstSlot);
    return b;
  }

  ScratchFolder folder;
  PriceBlock daily{}, weekly{}, monthly{};
};

// Load counts a missing file as success and leaves a readable empty one behind, which is why the
// control can be read before anything is saved.
TEST_F(PriceDataEditorTest, AMissingFileIsCreatedEmptyAndSavingAnAddWritesItsSlots) {
  PriceDataEditor editor(kIssue);
  ASSERT_EQ(editor.Load(Root().c_str()), 0);
  PriceFileControl control{};
  EXPECT_EQ(PBS_ReadBrandPoint(Root().c_str(), kIssue, &control), PBS_OK);
  EXPECT_EQ(editor.Block(PRICE_DAILY).count, 0);

  ASSERT_EQ(editor.Insert(PRICE_DAILY, Bar(20040106, 700)), PBS_OK);
  EXPECT_TRUE(editor.Changed());
  ASSERT_EQ(editor.Save(Root().c_str()), 0);
  EXPECT_FALSE(editor.Changed());
  ASSERT_EQ(PBS_ReadBrandPoint(Root().c_str(), kIssue, &control), PBS_OK);
  // The only daily bar is the oldest: its week and month are not made from it.
  EXPECT_EQ(control.dayFirst, 1);
  EXPECT_EQ(control.dayLast, 1);
  EXPECT_EQ(control.weekFirst, 0);
  EXPECT_EQ(control.monthFirst, 0);
  EXPECT_EQ(control.monthLast, 0);
  EXPECT_EQ(OnDisk(kDailyRingFirst).records[0].close, 700);
}

// A period that includes the oldest daily bar may have begun before the ring, so rebuilding it
// could drop days that are no longer there. The steps share one editor, and the indexes of each
// edit depend on the edits before it.
TEST_F(PriceDataEditorTest, ADailyChangeRebuildsItsWeekUnlessThePeriodReachesTheOldestBar) {
  WriteThreeWeeks();
  PriceDataEditor editor(kIssue);
  ASSERT_EQ(editor.Load(Root().c_str()), 0);

  // Third week: rebuilt from its two days; the month holds the oldest bar and stays.
  PriceRecord changed = daily.records[4];
  // 900 lies above the week's former high of 560, so it can reach the weekly bar only through a
  // rebuild.
  changed.high = 900;
  editor.Replace(PRICE_DAILY, 4, changed);
  const PriceRecord* week3 = Dated(editor.Block(PRICE_WEEKLY), 20040123);
  ASSERT_NE(week3, nullptr);
  EXPECT_EQ(week3->high, 900);
  // Two days of 100 each: the rebuild sums the daily bars again and does not add to the old weekly
  // volume.
  EXPECT_EQ(week3->volume, 200.0f);
  EXPECT_EQ(editor.Block(PRICE_MONTHLY).records[0].volume, 600.0f);

  // First week holds the oldest bar: its weekly bar stays as it was.
  PriceRecord first = daily.records[1];
  // Index 1 is 6 January, in the same week as the oldest bar of 5 January. A rebuild would raise
  // the weekly high from 530 to 990.
  first.high = 990;
  editor.Replace(PRICE_DAILY, 1, first);
  EXPECT_EQ(Dated(editor.Block(PRICE_WEEKLY), 20040109)->high, 530);

  // The only day of the second week goes, and its weekly bar with it.
  editor.Remove(PRICE_DAILY, 3);
  // A week without days has no bar, so the removal leaves two weekly bars, not an empty one
  // between them.
  EXPECT_EQ(Dated(editor.Block(PRICE_WEEKLY), 20040116), nullptr);
  EXPECT_EQ(editor.Block(PRICE_WEEKLY).count, 2);

  ASSERT_EQ(editor.Save(Root().c_str()), 0);
  const PriceBlock weeks = OnDisk(kWeeklyRingFirst);
  EXPECT_EQ(weeks.count, 2);
  PriceFileControl control{};
  ASSERT_EQ(PBS_ReadBrandPoint(Root().c_str(), kIssue, &control), PBS_OK);
  // Slots count through the whole file: five days left fill 1 to 5, two weeks fill 191 and 192,
  // and the month sits in 381.
  EXPECT_EQ(control.dayLast, 5);
  EXPECT_EQ(control.weekFirst, 191);
  EXPECT_EQ(control.weekLast, 192);
  EXPECT_EQ(control.monthLast, 381);
}

// Covers the longest month, where a rebuild that stopped a day early would show in the volume, the
// date or both.
TEST_F(PriceDataEditorTest, AThirtyOneDayMonthIsRebuiltFromAllItsDays) {
  PriceBlock days{};
  // The December bar is the oldest one in place of 1 January; without it January would hold the
  // oldest bar and would not be rebuilt.
  days.records[days.count++] = Bar(20031231, 400);
  for (int d = 1; d <= 31; ++d) days.records[days.count++] = Bar(20040100 + d, 500 + d, 10.0f);
  WriteTestRing(Root().c_str(), kIssue, days, kDailyRingFirst);
  PriceDataEditor editor(kIssue);
  ASSERT_EQ(editor.Load(Root().c_str()), 0);
  // With December at index 0, index n is the n-th of January, so this is the 15th.
  PriceRecord bar = days.records[15];
  bar.low = 1;
  editor.Replace(PRICE_DAILY, 15, bar);
  // No monthly ring was written, so the edit itself has to create this bar: open 501 from the 1st,
  // low 1 from the 15th, volume 31 times 10.
  ASSERT_EQ(editor.Block(PRICE_MONTHLY).count, 1);
  const PriceRecord& month = editor.Block(PRICE_MONTHLY).records[0];
  EXPECT_EQ(month.date, 20040131);
  EXPECT_EQ(month.volume, 310.0f);
  EXPECT_EQ(month.open, 501);
  EXPECT_EQ(month.low, 1);
}

// An empty ring is marked by zero in both of its slots, not by its first slot number. The daily
// slots must stay as they were.
TEST_F(PriceDataEditorTest, AMonthlyRingThatBecameEmptyIsSavedWithSlotsZero) {
  WriteThreeWeeks();
  PriceDataEditor editor(kIssue);
  ASSERT_EQ(editor.Load(Root().c_str()), 0);
  editor.Remove(PRICE_MONTHLY, 0);
  ASSERT_EQ(editor.Save(Root().c_str()), 0);
  PriceFileControl control{};
  ASSERT_EQ(PBS_ReadBrandPoint(Root().c_str(), kIssue, &control), PBS_OK);
  EXPECT_EQ(control.monthFirst, 0);
  EXPECT_EQ(control.monthLast, 0);
  EXPECT_EQ(control.dayLast, 6);
}

TEST_F(PriceDataEditorTest, SavesThatCannotWriteLeaveTheFileWholeAndKeepTheEdits) {
  WriteThreeWeeks();
  const std::string path = folder + "Dd10/Dd01301";
  const std::string before = folder.Get("Dd10/Dd01301");
  // Guards the later comparison, which would also hold between two empty strings.
  ASSERT_FALSE(before.empty());
  PriceDataEditor editor(kIssue);
  ASSERT_EQ(editor.Load(Root().c_str()), 0);
  editor.Remove(PRICE_DAILY, 5);

  {  // another writer holds the file
    PBS_HANDLE other = PBS_INVALID_HANDLE;
    // The other handle has to be closed before the next attempt, or that save would fail for this
    // reason and not for the folder.
    ASSERT_EQ(PBS_OpenBrandDataFile(Root().c_str(), &kIssue, &other, PBS_MODE_WRITE), PBS_OK);
    EXPECT_EQ(editor.Save(Root().c_str()), PBS_ERR_OPEN);
    PBS_CloseFile(other);
  }
  {  // the folder takes no new file
    ReadOnlyFolder locked(folder + "Dd10");
    // Only a negative result is required here; the exact code is left open. The lock lives in this
    // block, since the last save needs the folder writable again.
    EXPECT_LT(editor.Save(Root().c_str()), 0);
  }
  // After both failures the file is the same byte for byte and the editor still holds its five
  // bars, so the same edits can be saved once the obstacle is gone.
  EXPECT_EQ(folder.Get("Dd10/Dd01301"), before);
  EXPECT_TRUE(editor.Changed());
  EXPECT_EQ(editor.Block(PRICE_DAILY).count, 5);
  ASSERT_EQ(editor.Save(Root().c_str()), 0);
  EXPECT_EQ(OnDisk(kDailyRingFirst).count, 5);
}

// The order matters: load, edit, foreign write, save. The editor must compare the file with what
// it loaded, not with its own edited bars.
TEST_F(PriceDataEditorTest, AFileWrittenAfterItWasReadIsNotOverwritten) {
  WriteThreeWeeks();
  PriceDataEditor editor(kIssue);
  ASSERT_EQ(editor.Load(Root().c_str()), 0);
  editor.Remove(PRICE_DAILY, 0);
  // An import adds the next day meanwhile.
  PriceBlock imported = daily;
  // The copy still has the bar the editor removed, plus a new one. Writing the editor's ring over
  // it would lose 26 January.
  imported.records[imported.count++] = Bar(20040126, 560);
  WriteTestRing(Root().c_str(), kIssue, imported, kDailyRingFirst);
  // Taken after the import, so the check shows that the refused save left the imported bytes
  // alone.
  const std::string written = folder.Get("Dd10/Dd01301");

  EXPECT_EQ(editor.Save(Root().c_str()), kPriceFileChangedMeanwhile);
  EXPECT_EQ(folder.Get("Dd10/Dd01301"), written);
  EXPECT_TRUE(editor.Changed());
}

TEST(PriceBarConsistent, TakesOnlyPricesThatFitAndFiniteVolumesAndFactors) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    PriceRecord bar;
    bool ok;
  };
  // NaN needs its own rows because every ordered comparison with it is false: a test such as
  // volume < 0 would let it through.
  const Case cases[] = {
      {{20040105, 100, 120, 90, 110, 0.0f, 1.0f}, true},
      {{20040105, 100, 100, 100, 100, 5.0f, 0.5f}, true},
      {{20040105, 0, 120, 90, 110, 5.0f, 1.0f}, false},      // a price below 1
      {{20040105, 100, 105, 90, 110, 5.0f, 1.0f}, false},    // high below close
      {{20040105, 100, 120, 101, 110, 5.0f, 1.0f}, false},   // low above open
      {{20040105, 100, 120, 90, 110, -1.0f, 1.0f}, false},   // negative volume
      {{20040105, 100, 120, 90, 110, nan, 1.0f}, false},
      {{20040105, 100, 120, 90, 110, inf, 1.0f}, false},
      {{20040105, 100, 120, 90, 110, 5.0f, 0.0f}, false},
      {{20040105, 100, 120, 90, 110, 5.0f, inf}, false},
      {{20040105, 100, 120, 90, 110, 5.0f, nan}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(PriceBarConsistent(c.bar), c.ok) << c.bar.volume << " " << c.bar.factor;
}

TEST(RightsOffFactor, ASplitWinsOverTheAllotmentsAndMinusOneHundredPercentIsNoFactor) {
  // The last two arguments are the split, one share into two: 1 / 2 = 0.5. The next line adds
  // allotments and must give the same.
  EXPECT_FLOAT_EQ(RightsOffFactor(1000, 0, 0, 0, 1, 2), 0.5f);
  EXPECT_FLOAT_EQ(RightsOffFactor(1000, 30, 40, 500, 1, 2), 0.5f);
  // Free 10 %: P' = 1000 / 1.1.
  EXPECT_NEAR(RightsOffFactor(1000, 10, 0, 0, 0, 0), 1 / 1.1, 1e-6);
  // -50 and -50 add up to -100 %, which makes the divisor 1 - 1 = 0. The caller gets a value that
  // is not finite and has to test for it; PriceBarConsistent refuses such a factor.
  EXPECT_FALSE(std::isfinite(RightsOffFactor(1000, -50, -50, 0, 0, 0)));
}

// Fixed columns let lines stand under each other: prices are right-aligned, and the volume 700 is
// followed by blanks where its decimals would be.
TEST(FormatPriceLine, ShowsTheDateSlashedAndTheFactorWithThreeDecimals) {
  char line[kPriceLineSize];
  FormatPriceLine(PriceRecord{20040105, 510, 520, 500, 515, 700.0f, 1.0f}, line);
  EXPECT_STREQ(line, "2004/01/05     510     520     500     515    700      1.000");
}

}  // namespace
