// Chart windows on a scratch data folder: issues in the issue table with price files of their own,
// the program's chart settings and periods at their defaults, and the manager emptied after each
// test.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "app/engine/calc_period.h"
#include "chart/chart_frm.h"
#include "chart/chart_view.h"
#include "chart/chart_window_list.h"
#include "chart/engine/chart_kenri_hosei.h"
#include "chart/engine/chart_settings.h"
#include "issuedata/engine/issue_table.h"
#include "libs/pricebase/pricebase.h"
#include "platform/afx/message_pump.h"
#include "platform/win/test_hooks.h"
#include "platform/win/user.h"
#include "tests/support/scratch_folder.h"

class ChartWindowTest : public testing::Test {
 protected:
  void SetUp() override {
    const std::string root = scratch_.path() + "/";
    for (char* folder : {theIssueTable.PriceFolder, theIssueTable.MarginFolder, theIssueTable.SystemFolder}) {
      std::snprintf(folder, 256, "%s", root.c_str());
    }
    g_chartDispSettings = DefaultChartSettings(false);
    g_chartPrintSettings = DefaultChartSettings(true);
    CCalcPeriodSet periods;
    periods.SetDefaults(&g_calcPeriodDay, kCalcPeriodDay);
    periods.SetDefaults(&g_calcPeriodWeek, kCalcPeriodWeek);
    periods.SetDefaults(&g_calcPeriodMonth, kCalcPeriodMonth);
    ChartKenriHosei = 1;
    testhooks::Reset();
  }

  void TearDown() override {
    g_chartWindowList.CloseAll();
    PumpPendingMessages();
    for (int i = 0; i < theIssueTable.IssueCount; ++i) FreeIssueSlot(static_cast<SHORT>(i));
    theIssueTable.IssueCount = 0;
    theIssueTable.CurrentGroupCount = 0;
    EXPECT_EQ(testhooks::PendingAnswers(), 0u);
    testhooks::Reset();
  }

  // A new issue of the table (the next index) with the given code, market and flags.
  WORD AddIssue(WORD code, BYTE market = 0, BYTE flags = 0, const char* name = "試験") {
    const WORD index = static_cast<WORD>(theIssueTable.IssueCount);
    EXPECT_EQ(AllocIssueSlot(static_cast<SHORT>(index)), 1u);
    IssueEntry* e = IssueEntryTable[index];
    e->code = code;
    e->flags = static_cast<BYTE>(market | flags);
    std::snprintf(e->name, sizeof e->name, "%s", name);
    theIssueTable.IssueCount = static_cast<SHORT>(index + 1);
    CurrentGroupList[theIssueTable.CurrentGroupCount++]->issueIndex = index;
    return index;
  }

  // n bars of the ring at firstSlot, a day (or a week) apart from start, closing around base.
  static PriceBlock Bars(int n, LONG start = 20240104, LONG base = 1000) {
    PriceBlock block{};
    block.count = static_cast<WORD>(n);
    for (int i = 0; i < n; ++i) {
      const LONG close = base + (i % 9) * 7 - 28;
      block.records[i] = PriceRecord{NextDate(start, i), close - 5, close + 12, close - 14, close,
                                     1000.0f + 10.0f * i, 1.0f};
    }
    return block;
  }
  // The i-th day after start, staying inside months of 28 days (enough for ordered test dates).
  static LONG NextDate(LONG start, int i) {
    LONG y = start / 10000, m = start / 100 % 100, d = start % 100 + i;
    while (d > 28) d -= 28, ++m;
    while (m > 12) m -= 12, ++y;
    return y * 10000 + m * 100 + d;
  }

  // Writes the issue's ring at firstSlot.
  void WriteBars(WORD issue, const PriceBlock& block, int firstSlot = kDailyRingFirst) {
    const IssueEntry* e = IssueEntryTable[issue];
    const BrandId id{e->code, e->Market(), 0};
    PriceFileControl control{};
    if (PBS_ReadBrandPoint(theIssueTable.PriceFolder, id, &control) != PBS_OK) {
      ASSERT_EQ(PBS_CreateEnptyFile(theIssueTable.PriceFolder, id), PBS_OK);
    }
    ASSERT_EQ(PBS_WriteBrandDataSel(theIssueTable.PriceFolder, id, &block, firstSlot), PBS_OK);
    LONG* ring = firstSlot == kDailyRingFirst ? &control.dayFirst
                 : firstSlot == kWeeklyRingFirst ? &control.weekFirst : &control.monthFirst;
    ring[0] = block.count > 0 ? firstSlot : 0;
    ring[1] = block.count > 0 ? firstSlot + block.count - 1 : 0;
    ASSERT_EQ(PBS_WriteBrandPoint(theIssueTable.PriceFolder, id, &control), PBS_OK);
  }

  // Puts a live quote of today (the virtual clock's day) into the issue's record.
  static void Quote(WORD issue, LONG open, LONG high, LONG low, LONG current, double volume, WORD day) {
    IssueEntry* e = IssueEntryTable[issue];
    e->open = open, e->high = high, e->low = low, e->current = current;
    e->volume = volume;
    e->quoteDay = day;
    e->status |= ISSUE_HAS_QUOTE;
  }
  // A quote batch of the issues.
  static UpdatedIssueList Batch(std::initializer_list<WORD> issues) {
    UpdatedIssueList list{};
    for (WORD i : issues) list.issue[list.count++] = i;
    return list;
  }

  // The view of the open chart in slot.
  static CKChartView* ViewOf(int slot) {
    return g_chartWindowList.openFlags[slot] == 1 ? g_chartWindowList.frames[slot]->m_pView : nullptr;
  }

  ScratchFolder scratch_;
};
