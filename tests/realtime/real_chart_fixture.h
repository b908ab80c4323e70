// Intraday chart windows opened on a one-issue table, on blocks the tests make.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <vector>

#include "issuedata/engine/issue_table.h"
#include "platform/afx/dc.h"
#include "platform/afx/message_pump.h"
#include "platform/win/test_hooks.h"
#include "realtime/engine/real_data_file.h"
#include "realtime/real_frm.h"
#include "resources/real_chart_commands.h"
#include "resources/real_chart_resources.h"
#include "tests/support/window_pixels.h"

// A block of ticks every `step` minutes from 9:00 to 15:00 on each of the days of March 2004,
// the price swinging round 1000.
inline std::unique_ptr<RealBlock> DaysOfTicks(std::initializer_list<int> days, int step = 5) {
  auto block = std::make_unique<RealBlock>();
  int slot = 0;
  for (int day : days) {
    for (int m = 0; m <= kRealDayMinutes && slot < kRealRingSize; m += step) {
      const LONG price = 1000 + static_cast<LONG>(40 * std::sin(m / 40.0 + day) + m / 12);
      block->records[slot++] = {PackRealTime({2004, 3, day, 9 + m / 60, m % 60}), price};
    }
  }
  block->first = slot > 0 ? 1 : 0;
  block->last = static_cast<WORD>(slot);
  return block;
}

class RealChartWindowTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(AllocIssueSlot(0), 1u);
    theIssueTable.IssueCount = theIssueTable.CodedIssueCount = 1;
    IssueEntry* e = IssueEntryTable[0];
    e->code = 7203;
    e->flags = 0;
    std::strcpy(e->name, "トヨタ自動車");
  }
  void TearDown() override {
    for (CRealFrm* f : frames_) {
      if (CWnd::FromHandle(handles_[f]) == f) f->DestroyWindow();
    }
    PumpPendingMessages();
    FreeIssueSlot(0);
    theIssueTable.IssueCount = theIssueTable.CodedIssueCount = 0;
    testhooks::Reset();
  }

  // A shown chart of the block with these settings, placed as the store places its first one.
  CRealFrm* Open(const RealBlock& block, WORD size = 1, WORD scheme = 0, WORD kind = 0, WORD oneDay = 0) {
    auto* f = new CRealFrm;
    f->m_slot = static_cast<SHORT>(frames_.size());
    f->m_issue = 0;
    f->m_code = IssueEntryTable[0]->code;
    f->m_flags = IssueEntryTable[0]->flags;
    f->m_look.size = size;
    f->m_look.scheme = scheme;
    f->m_look.kind = kind;
    f->m_look.oneDay = oneDay;
    f->m_x = 40;
    f->m_y = 140;
    if (!f->CreateChart()) {
      ADD_FAILURE() << "no chart window";
      return nullptr;
    }
    f->View()->m_block = block;
    EXPECT_EQ(f->Relayout(), 0);
    f->ShowWindow(SW_SHOW);
    PumpPendingMessages();
    f->View()->UpdateWindow();
    frames_.push_back(f);
    handles_[f] = f->GetSafeHwnd();
    return f;
  }
  static void Command(CRealFrm* f, UINT id) {
    f->SendMessage(WM_COMMAND, id, 0);
    PumpPendingMessages();
  }
  // What the cursor's moves left on the view is what a whole repaint draws.
  static void ExpectAsRepainted(CRealView* view, const char* what) {
    const std::vector<DWORD> shown = WindowPixels(view);
    view->Invalidate(FALSE);
    view->UpdateWindow();
    EXPECT_TRUE(shown == WindowPixels(view)) << what;
  }

  std::vector<CRealFrm*> frames_;
  std::map<CRealFrm*, HWND> handles_;
};
