// Chart windows on a scratch data folder: issues in the issue table with price files of their own,
// the program's chart settings and periods at their defaults, and the manager emptied after each
// test.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>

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
#include "settings/calc_period.h"
#include "tests/support/price_files.h"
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

  static PriceBlock Bars(int n, LONG start = 20240104, LONG base = 1000) { return TestPriceBars(n, start, base); }
  static void WriteBars(WORD issue, const PriceBlock& block, int firstSlot = kDailyRingFirst) {
    const IssueEntry* e = IssueEntryTable[issue];
    WriteTestRing(theIssueTable.PriceFolder, BrandId{e->code, e->Market(), 0}, block, firstSlot);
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
