// The main frame's layout, view switch, placement and minimum size.
#include "analysis/engine/bda_mgr.h"
#include "platform/afx/screen.h"
#include "frame_fixture.h"

#include "realtime/issue_list_wnd.h"
#include "realtime/maint_info_wnd.h"
#include "realtime/market_overview_wnd.h"
#include "realtime/engine/board_layout.h"
#include "realtime/verar_eduvi_wnd.h"
#include "issuedata/engine/issue_table.h"
#include "tests/support/cp932_printer.h"

namespace {

// Checks where the main frame puts its child windows and how it limits its own size. Each test
// drives a frame, usually through OpenFrame, with window messages, SetWindowPos or a direct
// ArrangeChildren call, then compares the frame's stored rectangles with the children's real
// positions. RectIn makes the two comparable by turning a child's screen rectangle into the
// parent's client coordinates. The views are reached through globals, so a test that removes one
// must also clear its pointer before the next layout.
CRect RectIn(CWnd* parent, CWnd* child) {
  CRect r;
  child->GetWindowRect(&r);
  parent->ScreenToClient(&r);
  return r;
}

using FrameLayoutTest = FrameFixture;

TEST_F(FrameLayoutTest, ChildrenTileTheClientArea) {
  CVtr_Frame* f = OpenFrame();
  CRect client;
  f->GetClientRect(&client);
  const int bar1 = f->m_rcMainBar.right;
  const int bar2 = f->m_rcViewBar.bottom;
  EXPECT_EQ(f->m_rcGrip, CRect(client.right - 26, client.bottom - 26, client.right, client.bottom));
  EXPECT_EQ(f->m_rcStatus, CRect(bar1, client.bottom - 26, client.right - 26, client.bottom));
  EXPECT_EQ(RectIn(f, g_pImportManager), f->m_rcStatus);
  // The default view flags show the stock board: it takes whole cells of the view area (less the
  // panel's 74 pixels) and the info panel the rest.
  EXPECT_EQ(f->m_viewFlags & kViewBits, kViewBoard);
  // Masking and comparing with the same value requires all three bits of 0x13 to be set, not just
  // one of them.
  EXPECT_EQ(f->m_viewFlags & 0x13, 0x13u);
  const CBoardLayout& b = g_boardLayout;
  const int used = g_pVerarEduviView->Grid().columns * b.cellWidth + b.labelWidth + 16;
  // One more column must not fit. With client.right 1000 and bar1 100, 826 pixels are available,
  // so used plus one cell has to exceed 826.
  EXPECT_GT(used + b.cellWidth, client.right - 74 - bar1);
  EXPECT_EQ(f->m_rcView, CRect(bar1, bar2, bar1 + used, client.bottom - 26));
  EXPECT_EQ(f->m_rcInfo, CRect(bar1 + used, bar2, client.right, client.bottom - 26));
  EXPECT_EQ(RectIn(f, g_pVerarEduviView), f->m_rcView);
}

TEST_F(FrameLayoutTest, WithoutStatusPanelThereIsNoGripAndTheViewReachesTheBottom) {
  CVtr_Frame* f = OpenFrame();
  g_pImportManager->DestroyWindow();
  delete g_pImportManager;
  // The pointer is cleared before the layout runs, as ArrangeChildren would otherwise meet a
  // deleted panel.
  g_pImportManager = nullptr;
  f->ArrangeChildren();
  CRect client;
  f->GetClientRect(&client);
  EXPECT_TRUE(f->m_rcGrip.IsRectEmpty());
  EXPECT_EQ(f->m_rcView.bottom, client.bottom);
  EXPECT_EQ(f->m_rcInfo.bottom, client.bottom);
}

TEST_F(FrameLayoutTest, MaximisedFrameHasNoGrip) {
  CVtr_Frame* f = OpenFrame();
  f->ShowWindow(SW_SHOWMAXIMIZED);
  PumpPendingMessages();
  ASSERT_TRUE(f->IsZoomed());
  EXPECT_TRUE(f->m_rcGrip.IsRectEmpty());
  // The empty grip still carries a position: its left edge is where the status panel ends.
  EXPECT_EQ(f->m_rcStatus.right, f->m_rcGrip.left);
}

TEST_F(FrameLayoutTest, ViewSwitchHidesTheShownViewAndKeepsTheLowBits) {
  CVtr_Frame* f = OpenFrame();
  const DWORD low = f->m_viewFlags & 0xFF;
  f->SendMessage(WM_COMMAND, 1124);  // F4
  // The view bits are replaced, not added to: with a low byte of 0x13 the flags become 0x813 here
  // and 0x113 after the next command.
  EXPECT_EQ(f->m_viewFlags, 0x800u | low);
  EXPECT_EQ(RectIn(f, g_pMarketView), f->m_rcView);
  // A view that is switched away is shrunk to an empty rectangle, so its position alone shows that
  // it has gone.
  EXPECT_TRUE(RectIn(f, g_pVerarEduviView).IsRectEmpty());

  f->SendMessage(WM_COMMAND, 1120);  // F1
  EXPECT_EQ(f->m_viewFlags, 0x100u | low);
  EXPECT_EQ(RectIn(f, g_pIssueListView), f->m_rcView);
  EXPECT_TRUE(RectIn(f, g_pMarketView).IsRectEmpty());

  f->SendMessage(WM_COMMAND, 1122);  // F3
  EXPECT_EQ(f->m_viewFlags, 0x200u | low);
  // The pane's declared type is not used as a window directly; the cast yields null if the object
  // is no CWnd, and RectIn would then dereference it.
  EXPECT_EQ(RectIn(f, dynamic_cast<CWnd*>(g_pBDAMgr->pane)), f->m_rcView);
  EXPECT_TRUE(RectIn(f, g_pIssueListView).IsRectEmpty());
}

TEST_F(FrameLayoutTest, SwitchToAMissingViewChangesNothing) {
  CVtr_Frame* f = OpenFrame();
  g_pMarketView->DestroyWindow();
  delete g_pMarketView;
  g_pMarketView = nullptr;
  const DWORD before = f->m_viewFlags;
  f->SendMessage(WM_COMMAND, 1124);
  EXPECT_EQ(f->m_viewFlags, before);
  EXPECT_EQ(RectIn(f, g_pVerarEduviView), f->m_rcView);
}

TEST_F(FrameLayoutTest, StandardPlacementFillsTheWorkAreaBelow108) {
  CVtr_Frame* f = OpenFrame();
  RECT work = AfxWorkArea();
  CRect window;
  f->GetWindowRect(&window);
  // The menu bar keeps the window at least as wide as its titles, wider than the offscreen screen.
  EXPECT_EQ(window.TopLeft(), CPoint(0, 108));
  // The expected bottom is the work area's height, so a 740 pixel high area gives a window from
  // 108 to 740, 632 high.
  EXPECT_EQ(window.bottom, work.bottom - work.top);
  EXPECT_GE(window.right, work.right - work.left);
  EXPECT_TRUE(f->IsWindowVisible());
}

TEST_F(FrameLayoutTest, WindowMovedAboveY108ComesBackWithItsHeight) {
  CVtr_Frame* f = OpenFrame();
  f->SetWindowPos(nullptr, 40, 120, 1000, 500, SWP_NOZORDER);
  CRect before;
  // The size is read back instead of assuming 1000 by 500, because the frame may widen itself to
  // fit its menu.
  f->GetWindowRect(&before);
  f->SetWindowPos(nullptr, 40, 30, 0, 0, SWP_NOZORDER | SWP_NOSIZE);
  PumpPendingMessages();
  CRect window;
  f->GetWindowRect(&window);
  EXPECT_EQ(window, CRect(40, 108, 40 + before.Width(), 108 + before.Height()));
}

TEST_F(FrameLayoutTest, DraggedEdgesStopAt400By300) {
  CVtr_Frame* f = OpenFrame();
  struct Case {
    UINT edge;
    RECT in;
    RECT out;
  };
  // The dragged edge gives way and the opposite one stays put: for WMSZ_LEFT the right edge
  // remains 300, so the left becomes 300 - 400 = -100. The last case is already large enough and
  // must come back unchanged.
  const Case cases[] = {
      {WMSZ_RIGHT, {100, 100, 300, 600}, {100, 100, 500, 600}},
      {WMSZ_LEFT, {100, 100, 300, 600}, {-100, 100, 300, 600}},
      {WMSZ_BOTTOM, {100, 100, 600, 200}, {100, 100, 600, 400}},
      {WMSZ_TOP, {100, 100, 600, 200}, {100, -100, 600, 200}},
      {WMSZ_TOPLEFT, {100, 100, 200, 200}, {-200, -100, 200, 200}},
      {WMSZ_BOTTOMRIGHT, {100, 100, 200, 200}, {100, 100, 500, 400}},
      {WMSZ_BOTTOMRIGHT, {100, 100, 900, 700}, {100, 100, 900, 700}},
  };
  for (const Case& c : cases) {
    // WM_SIZING passes a pointer and the frame corrects the rectangle in place, so each case works
    // on a copy.
    RECT r = c.in;
    f->SendMessage(WM_SIZING, c.edge, reinterpret_cast<LPARAM>(&r));
    EXPECT_EQ(CRect(r), CRect(c.out)) << "edge " << c.edge;
  }
}

TEST_F(FrameLayoutTest, CreationWithoutSavedRectangleSizesTheWindow800By600) {
  QueueCreationAnswers();
  frame_ = new CVtr_Frame;
  // LoadFrame is called directly so that the size is read straight after creation, before any
  // later placement.
  ASSERT_TRUE(frame_->LoadFrame(1000, WS_OVERLAPPEDWINDOW));
  CRect window;
  frame_->GetWindowRect(&window);
  EXPECT_EQ(window.Size(), CSize(800, 600));
  char cls[64] = {};
  EXPECT_EQ(frame_->GetClassName(), CString(kMainWindowClass));
  // Despite its name, the buffer receives the window title; the class name was compared on its own
  // just before.
  frame_->GetWindowText(cls, sizeof cls);
  EXPECT_STREQ(cls, kProductTitle);
}

TEST_F(FrameLayoutTest, ASavedGroupThatIsGoneGivesWayToTheFirstGroup) {
  CVtr_Frame* f = OpenFrame();
  theIssueTable.CurrentGroupName = "Gone";
  f->ArrangeChildren();
  EXPECT_EQ(Cp932Text(theIssueTable.CurrentGroupName), Cp932Text("全銘柄"));
  // While the analysis shows a search result the saved name stays as it is.
  g_pBDAMgr->searchApplied = 1;
  // The name has to be set again, since the previous layout replaced it with the first group's.
  theIssueTable.CurrentGroupName = "Gone";
  f->ArrangeChildren();
  EXPECT_EQ(theIssueTable.CurrentGroupName, "Gone");
  g_pBDAMgr->searchApplied = 0;
}

}  // namespace
