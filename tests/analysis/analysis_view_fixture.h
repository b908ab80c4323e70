// The analysis view on a small price folder: a controller (the one g_pBDAMgr) whose pane fills a
// host frame that records the commands and messages the view sends it, with the issues computed
// for 2026-11-30.
#pragma once

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "analysis/bda_frame_wnd.h"
#include "analysis/engine/bda_mgr.h"
#include "analysis/engine/bda_options.h"
#include "platform/afx/wnd_class.h"
#include "platform/win/messages.h"
#include "platform/win/test_hooks.h"
#include "settings/calc_period.h"
#include "settings/frame_messages.h"
#include "settings/sys_env.h"
#include "tests/analysis/engine/issue_fixture.h"
#include "tests/analysis/engine/price_ring.h"
#include "tests/analysis/recording_owner.h"
#include "tests/support/picture_folder.h"
#include "tests/support/saved_picture.h"
#include "tests/support/scratch_folder.h"

// The main frame as the view talks to it: its commands and the issue-view requests.
class ViewHost : public RecordingOwner {
 public:
  int issueViewRequests = 0;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_OPEN_ISSUE_VIEW) ++issueViewRequests;
    return RecordingOwner::WindowProc(message, wParam, lParam);
  }
};

class AnalysisViewTest : public testing::Test {
 protected:
  static std::vector<FixtureIssue> FourIssues() {
    return {{1301, 0, "日本水産"}, {1332, 0, "極洋"}, {1333, 1, "マルハ"}, {2002, 0, "日清製粉"}};
  }
  // issues: the table; withoutBars: the codes that get no price file (never computed).
  explicit AnalysisViewTest(const std::vector<FixtureIssue>& issues = FourIssues(), std::vector<WORD> withoutBars = {1333})
      : root_(folder_.path() + "/"), issues_(issues, root_.c_str()), withoutBars_(std::move(withoutBars)) {}

  void SetUp() override {
    testhooks::Reset();
    g_BDAOptions = DefaultBDAOptions();
    g_BDAOptions.showInfo = 0;
    g_BDAOptions.showCond = 1;
    host_.Create(kAfxWndClass, nullptr, WS_POPUP | WS_VISIBLE, CRect(0, 0, 900, 420), nullptr, 0);
  }
  void TearDown() override {
    if (g_pBDAMgr == mgr_.get()) g_pBDAMgr = nullptr;
  }

  // The issues' bars: 30 daily bars to 2026-11-30, a little different per issue.
  void WriteBars() {
    mkdir((root_ + "Sysdt").c_str(), 0755);
    for (int i = 0; i < theIssueTable.IssueCount; ++i) {
      const WORD code = IssueEntryTable[i]->code;
      if (std::find(withoutBars_.begin(), withoutBars_.end(), code) != withoutBars_.end()) continue;
      PriceBlock bars{};
      for (int k = 0; k < 30; ++k) {
        const LONG close = 400 + (k % 7) * 9 - k + (i * 37) % 101;
        bars.records[k] = {20261101 + k, close - 2, close + 5, close - 6, close, 1200.0f + 40 * k + 13 * i, 1.0f};
      }
      bars.count = 30;
      WriteRing(root_, {code, IssueEntryTable[i]->flags, 0}, bars, 1);
    }
  }

  // A controller whose pane fills the host, with the issues computed.
  void OpenView() {
    WriteBars();
    CCalcPeriodSet{}.SetDefaults(&g_calcPeriodDay, 0);
    mgr_ = std::make_unique<CBDAMgr>(host_.GetSafeHwnd(), theIssueTable.CodedIssueCount, 0);
    g_pBDAMgr = mgr_.get();
    g_BDAQuery.Reset();
    g_BDAQuery.path = root_ + "Sysdt/基本クエリー.sqi";
    g_BDAQuery.comment = "日足の基本の条件です。\r\n長いコメントは枠の中でスクロールします。";
    pane_ = new CBDAFrameWnd(mgr_->data, mgr_->query, &host_);
    mgr_->pane = pane_;
    mgr_->SetQueryInfo(&g_BDAQuery.listItems);
    ASSERT_EQ(mgr_->mStartBDAnalyze(0, 20261130), theIssueTable.CodedIssueCount);
    EXPECT_EQ(mgr_->AnalyzeIssues(), theIssueTable.CodedIssueCount - static_cast<int>(withoutBars_.size()));
    mgr_->MoveWindow(CRect(0, 0, 900, 420), TRUE);
    mgr_->Refresh();
  }

  void Picture(const char* name) {
    pane_->Repaint();
    EXPECT_EQ(UnshownInSavedPicture(pane_, pictures_ + name), "");
  }

  void ClickBar(CPoint down, CPoint up) {
    pane_->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(down.x, down.y));
    pane_->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(up.x, up.y));
    pane_->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(up.x, up.y));
  }

  ScratchFolder folder_;
  std::string root_;
  IssueFixture issues_;
  std::vector<WORD> withoutBars_;
  PictureFolder pictures_;
  ViewHost host_;
  std::unique_ptr<CBDAMgr> mgr_;
  CBDAFrameWnd* pane_ = nullptr;  // owned by the controller
};
