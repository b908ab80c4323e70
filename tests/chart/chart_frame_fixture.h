// Chart frames on the chart windows' scratch data, with the program's profile in the scratch folder
// (the frames read and write their "KChart\Disp" values there) and a group of issues with bars.
#pragma once

#include <vector>

#include "chart/chart_frm.h"
#include "platform/afx/message_pump.h"
#include "platform/afx/win_app.h"
#include "platform/win/registry_store.h"
#include "tests/chart/chart_window_fixture.h"

class ChartFrameTest : public ChartWindowTest {
 protected:
  void SetUp() override {
    ChartWindowTest::SetUp();
    SetRegistryFolder(scratch_.path());
    app_.SetRegistryKey("PELTRAX");
  }
  void TearDown() override {
    ChartWindowTest::TearDown();
    SetRegistryFolder("");
  }

  // n issues with codes 7201... and 40 daily bars each, all coded, the group in table order.
  std::vector<WORD> AddGroup(int n) {
    std::vector<WORD> issues;
    for (int i = 0; i < n; ++i) {
      issues.push_back(AddIssue(static_cast<WORD>(7201 + i)));
      WriteBars(issues.back(), Bars(40));
    }
    theIssueTable.CodedIssueCount = theIssueTable.IssueCount;
    return issues;
  }
  // Makes the current group the issues given, in this order.
  static void SetGroup(const std::vector<WORD>& issues) {
    theIssueTable.CurrentGroupCount = static_cast<SHORT>(issues.size());
    for (std::size_t i = 0; i < issues.size(); ++i) CurrentGroupList[i]->issueIndex = issues[i];
  }
  // Opens a chart of the issue in the next free slot and returns its frame.
  static CKChartFrm* Open(WORD issue) {
    EXPECT_EQ(g_chartWindowList.OpenChart(issue), kChartOpened);
    PumpPendingMessages();
    for (int slot = kChartSlots - 1; slot >= 0; --slot) {
      CKChartFrm* f = g_chartWindowList.openFlags[slot] == 1 ? g_chartWindowList.frames[slot] : nullptr;
      if (f != nullptr && f->m_pView->m_issueIndex == issue) return f;
    }
    return nullptr;
  }
  // A command as the menu sends it (from a key: fromKey).
  static void Command(CKChartFrm* f, UINT id, bool fromKey = false) {
    f->SendMessage(WM_COMMAND, MAKEWPARAM(id, fromKey ? 1 : 0), 0);
  }

  CWinApp app_;
};
