/*
 * Checks the default calculation periods that SetDefaults writes for bar kinds 0, 1 and 2, that
 * another kind changes nothing, and that the three global records start as zero.
 */
#include "settings/calc_period.h"

#include <cstring>

#include <gtest/gtest.h>

TEST(CalcPeriodDefaults, DifferByBarKind) {
  CCalcPeriodSet set;
  struct Case {
    std::uint16_t kind;
    std::int16_t kabuka1, rci2, kagi, revWatch, weight;
  };
  for (const Case& c : {Case{0, 20, 17, 10, 120, 120}, Case{1, 26, 13, 10, 26, 120}, Case{2, 12, 6, 10, 24, 120}}) {
    SCOPED_TRACE(c.kind);
    CalcPeriodRec rec{};
    set.SetDefaults(&rec, c.kind);
    EXPECT_EQ(rec.Kabuka1, c.kabuka1);
    EXPECT_EQ(rec.RCI2, c.rci2);
    EXPECT_EQ(rec.Kagi, c.kagi);
    EXPECT_EQ(rec.RevWatch, c.revWatch);
    EXPECT_EQ(rec.Weight, c.weight);
    EXPECT_EQ(rec.SRV_K, 5);
    EXPECT_EQ(rec.BalConv, 9);
  }
}

TEST(CalcPeriodDefaults, OtherKindLeavesRecordAlone) {
  CalcPeriodRec rec;
  // A fill that is neither zero nor a default makes a write to any byte of the record show up in
  // the comparison.
  std::memset(&rec, 0x5A, sizeof rec);
  const CalcPeriodRec before = rec;
  CCalcPeriodSet().SetDefaults(&rec, 3);
  EXPECT_EQ(std::memcmp(&rec, &before, sizeof rec), 0);
  EXPECT_EQ(CalcPeriodDefaults(3), nullptr);
}

// Holds only in a process where nothing has filled the global records before.
TEST(CalcPeriodGlobals, ZeroUntilLoaded) {
  for (const CalcPeriodRec* rec : {&g_calcPeriodDay, &g_calcPeriodWeek, &g_calcPeriodMonth}) {
    EXPECT_EQ(rec->Kabuka1, 0);
    EXPECT_EQ(rec->Weight, 0);
  }
}
