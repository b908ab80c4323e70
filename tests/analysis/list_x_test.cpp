// On X, with real keys and clicks: the analysis list moved by the arrow keys, marked by Space and
// sorted by a title click, as the main frame passes those keys on; the search page's slider
// dragged fills its edits, and Enter on the page's message box leaves the sheet open.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <mutex>

#include "analysis/bda_q_search_pge.h"
#include "platform/afx/dc.h"
#include "platform/afx/property_sheet.h"
#include "platform/win/text.h"
#include "tests/analysis/analysis_view_fixture.h"
#include "tests/support/loop_host.h"
#include "tests/support/x_input.h"

namespace {

constexpr const char* kListHostTitle = "分析ビュー";

// A top-level window holding the view, whose arrow keys and Space reach the controller as the
// main frame's navigation and mark commands do, whichever child has the focus.
class ViewLoopHost : public LoopHost {
 public:
  CBDAMgr* mgr = nullptr;
  ViewLoopHost() { CreateEx(0, kAfxWndClass, kListHostTitle, WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{40, 40, 940, 480}, nullptr, 0); }
  ~ViewLoopHost() override { DestroyWindow(); }
  void Run() {
    loop.Run(this, nullptr, [] { return testhooks::Shown{}; }, [](const testhooks::Taken&) {}, "analysis view host");
  }
  BOOL PreTranslateMessage(MSG* msg) override {
    if (msg->message != WM_KEYDOWN || mgr == nullptr) return LoopHost::PreTranslateMessage(msg);
    switch (msg->wParam) {
      case VK_DOWN: mgr->ForwardNavKey(1700); return TRUE;
      case VK_UP: mgr->ForwardNavKey(1706); return TRUE;
      case VK_SPACE: mgr->PostToggleMark(); return TRUE;
      case VK_F7: mgr->OnNewQuery(); return TRUE;  // the menu's 分析ｸｴﾘｰ新規作成 in this host
      default: return LoopHost::PreTranslateMessage(msg);
    }
  }
};

class ListOnX : public AnalysisViewTest {
 protected:
  ListOnX() : AnalysisViewTest(FourIssues(), {}) {}
  void SetUp() override {
    if (std::getenv("TESVANE_TEST_ON_X") == nullptr) GTEST_SKIP() << "real input needs the X display";
    AnalysisViewTest::SetUp();
    // The view opens in a window of its own here: the fixture's shown popup, which no case uses,
    // would take the first key under a window manager while it is still being made active.
    host_.ShowWindow(SW_HIDE);
  }
  // The controller and its pane filling the host, with the four issues computed for 2026-11-30
  // under the basic query.
  void OpenViewIn(ViewLoopHost& host) {
    WriteBars();
    CCalcPeriodSet{}.SetDefaults(&g_calcPeriodDay, 0);
    mgr_ = std::make_unique<CBDAMgr>(host.GetSafeHwnd(), theIssueTable.CodedIssueCount, 0);
    g_pBDAMgr = mgr_.get();
    host.mgr = mgr_.get();
    g_BDAQuery.Reset();
    g_BDAQuery.path = root_ + "Sysdt/基本クエリー.sqi";
    pane_ = new CBDAFrameWnd(mgr_->data, mgr_->query, &host);
    mgr_->pane = pane_;
    mgr_->SetQueryInfo(&g_BDAQuery.listItems);
    ASSERT_EQ(mgr_->mStartBDAnalyze(0, 20261130), 4);
    ASSERT_EQ(mgr_->AnalyzeIssues(), 4);
    CRect client;
    host.GetClientRect(&client);
    mgr_->MoveWindow(client, TRUE);
    mgr_->Refresh();
  }
};

TEST_F(ListOnX, ArrowsMoveSpaceMarksAndATitleClickSorts) {
  ViewLoopHost host;
  OpenViewIn(host);
  theIssueTable.CurrentGroupPos = 0;
  mgr_->ScrollToIssue(0);
  CBDAListWnd& list = *pane_->m_pList;
  RECT title{};
  ASSERT_TRUE(list.GetCellRect(2, 0, &title, TRUE));
  CPoint click((title.left + title.right) / 2, (title.top + title.bottom) / 2);
  list.ClientToScreen(&click);
  const int markedIssue = CurrentGroupList[2]->issueIndex;
  host.SetForegroundWindow();

  PictureFolder pictures;
  WithoutScript real;
  XDriver driver([&](XInput& x) {
    ASSERT_TRUE(x.WaitForFocus(Cp932ToUtf8(kListHostTitle)));
    x.Key("Down");
    x.Key("Down");
    x.Key("Down");
    x.Key("Up");
    x.Key("space");
    x.Click(click.x, click.y);
    CaptureXScreen(TESVANE_SCREEN_CAPTURE, pictures + "analysis-list-x.png");
    host.PostMessage(LoopHost::WM_END_LOOP);
  });
  host.Run();
  driver.Join();

  EXPECT_EQ(mgr_->sortItem, list.ItemOf(2));
  EXPECT_EQ(mgr_->sortOrder, 0);
  for (int r = 0; r < theIssueTable.CurrentGroupCount; ++r) {
    EXPECT_EQ(CurrentGroupList[r]->marked, CurrentGroupList[r]->issueIndex == markedIssue ? 1 : 0) << r;
  }
  EXPECT_EQ(theIssueTable.GroupMarksChanged, 1u);
}

// A query made in this run and run at once paints its hits in the colours of its high-and-low
// page, the defaults here (green high, cyan low), in every column it lists.
TEST_F(ListOnX, ANewQueryRunAtOncePaintsItsHitsInItsOwnColours) {
  ViewLoopHost host;
  SysEnv::Common::ActiveDat = 0;
  OpenViewIn(host);
  host.SetForegroundWindow();

  PictureFolder pictures;
  WithoutScript real;
  XDriver driver([&](XInput& x) {
    ASSERT_TRUE(x.WaitForFocus(Cp932ToUtf8(kListHostTitle)));
    const unsigned long view = x.FocusWindow();
    x.Key("F7");
    ASSERT_TRUE(x.WaitForFocus(Cp932ToUtf8("分析クエリー新規作成")));
    for (const char* key : {"h", "i", "t", "s"}) x.Key(key);
    const unsigned long dialog = x.FocusWindow();
    x.Key("Return");
    // The question このクエリーを現在のクエリーに設定しますか。, whatever its caption.
    const auto asked = [&] {
      const unsigned long focus = x.FocusWindow();
      return focus != 0 && focus != dialog && focus != view;
    };
    ASSERT_TRUE(x.WaitUntil(asked));
    ASSERT_TRUE(asked());
    x.Key("Return");  // はい
    ASSERT_TRUE(x.WaitForFocus(Cp932ToUtf8("分析クエリー実行")));
    x.Key("Tab");
    x.Key("space");  // no calculation: the issues are computed
    x.Key("Return");  // 実行
    ASSERT_TRUE(x.WaitWindowGone(Cp932ToUtf8("分析クエリー実行")));
    CaptureXScreen(TESVANE_SCREEN_CAPTURE, pictures + "analysis-new-query-hits-x.png");
    host.PostMessage(LoopHost::WM_END_LOOP);
  });
  host.Run();
  driver.Join();

  ASSERT_EQ(mgr_->query->path, root_ + "Sysdt/hits.sqi");
  ASSERT_TRUE(mgr_->HighLowColorOn());
  CBDAListWnd& list = *pane_->m_pList;
  list.UpdateWindow();
  CClientDC dc(&list);
  int hits = 0;
  for (int column = list.m_fixedCols; column < list.m_colCount; ++column) {
    const BYTE item = list.ItemOf(column);
    for (int r = 0; r < theIssueTable.CurrentGroupCount; ++r) {
      const SHORT state = mgr_->data->GetHitState(CurrentGroupList[r]->issueIndex, item);
      // The current row shows inverted.
      if (item == 29 || (state != 1 && state != -1) || r + list.m_fixedRows == list.m_current.row) continue;
      RECT cell{};
      if (!list.GetCellRect(column, r + list.m_fixedRows, &cell, TRUE)) continue;
      const BDAItemRow& colours = g_BDAQuery.rows[item - 1];
      EXPECT_EQ(dc.GetPixel(cell.left + 3, cell.top + 3), state == 1 ? colours.highColor : colours.lowColor)
          << "item " << int{item} << " row " << r;
      ++hits;
    }
  }
  EXPECT_GT(hits, 0) << "the default areas mark some values of these bars";
}

// The search page, telling where its controls are on the screen once it shows and what its edits
// held when its add button was first pressed.
class SearchPageProbe : public CBDAQSearchPge {
 public:
  using CBDAQSearchPge::CBDAQSearchPge;
  struct Places {
    CRect items, slider, lower, add;
  };
  std::mutex lock;
  std::atomic<bool> shown{false};
  Places places;
  std::string lowerAtAdd, upperAtAdd;

 protected:
  BOOL OnSetActive() override {
    const BOOL active = CBDAQSearchPge::OnSetActive();
    std::lock_guard<std::mutex> hold(lock);
    auto screen = [this](int id) {
      CRect r;
      GetDlgItem(id)->GetWindowRect(&r);
      return r;
    };
    places = {screen(2122), screen(2984), screen(2126), screen(2124)};
    shown = true;
    return active;
  }
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
    if (LOWORD(wParam) == 2124 && lowerAtAdd.empty()) {
      CString lower, upper;
      GetDlgItem(2126)->GetWindowText(lower);
      GetDlgItem(2127)->GetWindowText(upper);
      lowerAtAdd = lower.GetString();
      upperAtAdd = upper.GetString();
    }
    return CBDAQSearchPge::OnCommand(wParam, lParam);
  }
};

TEST(SearchPageOnX, ADraggedSliderFillsTheEditsAndEnterOnTheBoxKeepsTheSheet) {
  if (std::getenv("TESVANE_TEST_ON_X") == nullptr) GTEST_SKIP() << "real input needs the X display";
  testhooks::Reset();
  BDAListItems table{};
  table.SetDefault();
  BDACondition condition{};
  condition.Init();
  SearchPageProbe page(condition, &table, 0);
  CPropertySheet sheet("日足", nullptr);
  sheet.AddPage(&page);

  PictureFolder pictures;
  WithoutScript real;
  XDriver driver([&](XInput& x) {
    ASSERT_TRUE(x.WaitForFocus(Cp932ToUtf8("日足")));
    ASSERT_TRUE(x.WaitUntil([&] { return page.shown.load(); }));
    SearchPageProbe::Places at;
    {
      std::lock_guard<std::mutex> hold(page.lock);
      at = page.places;
    }
    x.Click(at.items.left + 20, at.items.top + 6);  // the first item, 株価, which has no slider
    for (int i = 0; i < 8; ++i) x.Key("Down");      // RSI
    const int y = (at.slider.top + at.slider.bottom) / 2;
    x.Drag(at.slider.right - 4, y, (at.slider.left + at.slider.right) / 2, y);
    CaptureXScreen(TESVANE_SCREEN_CAPTURE, pictures + "analysis-search-slider-x.png");
    x.Click((at.add.left + at.add.right) / 2, (at.add.top + at.add.bottom) / 2);
    // An emptied bound: the page's box, and Enter only closes the box.
    x.Click((at.lower.left + at.lower.right) / 2, (at.lower.top + at.lower.bottom) / 2);
    x.Key("End");
    for (int i = 0; i < 12; ++i) x.Key("BackSpace");
    x.Click((at.add.left + at.add.right) / 2, (at.add.top + at.add.bottom) / 2);
    ASSERT_TRUE(x.WaitForFocus(Cp932ToUtf8("「Tesvane」Brenlowバージョン")));
    x.Key("Return");
    ASSERT_TRUE(x.WaitForFocus(Cp932ToUtf8("日足")));
    x.Key("Escape");
  });
  EXPECT_EQ(sheet.DoModal(), IDCANCEL);
  driver.Join();
  EXPECT_FALSE(page.lowerAtAdd.empty());
  EXPECT_FALSE(page.upperAtAdd.empty());
  const int upper = std::atoi(page.upperAtAdd.c_str());
  EXPECT_GT(upper, 0) << page.upperAtAdd;
  EXPECT_LT(upper, 100) << "the upper thumb was dragged off the end";
}

}  // namespace
