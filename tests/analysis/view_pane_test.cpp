// The analysis view: the information pane over the list with the bar between them, the
// condition rows, the narrow-column view, and pictures of each state.
#include "tests/analysis/analysis_view_fixture.h"

namespace {

using ViewPaneTest = AnalysisViewTest;

TEST_F(ViewPaneTest, TheBarShowsTheInformationPaneWhenReleasedOnIt) {
  OpenView();
  // The bar is five pixels high. With the information pane hidden it lies at the very top, and the
  // list starts directly below it at 5.
  EXPECT_EQ(pane_->m_rcBar, CRect(0, 0, 900, 5));
  EXPECT_EQ(pane_->m_rcList.top, 5);
  Picture("analysis-view-no-info.png");

  // Released off the bar: nothing changes.
  ClickBar(CPoint(450, 2), CPoint(450, 200));
  // With both arguments FALSE the call reports the switch without flipping it, so the next click
  // still finds the pane hidden.
  EXPECT_FALSE(mgr_->ToggleInfoWindow(FALSE, FALSE));
  EXPECT_EQ(pane_->m_rcBar.top, 0);

  // Press and release both fall within the bar's rows 0 to 4. The release need not be on the very
  // pixel pressed.
  ClickBar(CPoint(450, 2), CPoint(460, 3));
  EXPECT_EQ(g_BDAOptions.showInfo, 1u);
  // The height is asked of the pane, not fixed here. The three rectangles must then fill the 900
  // by 420 area without gap or overlap: pane to h, bar to h + 5, list from there to 420.
  const int h = pane_->m_pInfo->GetHeight();
  EXPECT_GT(h, 53);
  EXPECT_EQ(pane_->m_rcInfo, CRect(0, 0, 900, h));
  EXPECT_EQ(pane_->m_rcBar, CRect(0, h, 900, h + 5));
  EXPECT_EQ(pane_->m_rcList, CRect(0, h + 5, 900, 420));
  EXPECT_TRUE(pane_->m_pInfo->IsWindowVisible());
  Picture("analysis-view-info.png");
  CString comment;
  pane_->m_pInfo->CommentBox().GetWindowText(comment);
  EXPECT_STREQ(comment, g_BDAQuery.comment.c_str());

  // The menu command keeps the switch in the options too, which the profile stores.
  EXPECT_TRUE(mgr_->ToggleInfoWindow(FALSE, FALSE));
  EXPECT_FALSE(mgr_->ToggleInfoWindow(TRUE, TRUE));
  EXPECT_FALSE(pane_->m_pInfo->IsWindowVisible());
  EXPECT_EQ(g_BDAOptions.showInfo, 0u);
}

TEST_F(ViewPaneTest, TheConditionRowsComeAndGoWithTheSameDataRowOnTop) {
  OpenView();
  CBDAListWnd* list = pane_->m_pList;
  EXPECT_EQ(list->m_fixedRows, 5);
  EXPECT_EQ(list->m_rowCount, 5 + 4);
  Picture("analysis-view-conditions.png");
  EXPECT_FALSE(mgr_->ToggleConditionWindow(TRUE, TRUE));
  EXPECT_EQ(list->m_fixedRows, 1);
  // Four of the five fixed rows are gone and the four data rows stay, so the total falls from 9 to
  // 5. Row 1 is now the first one after the fixed row, which keeps the list at its first data row.
  EXPECT_EQ(list->m_firstRow, 1);
  EXPECT_EQ(list->m_rowCount, 1 + 4);
  EXPECT_EQ(g_BDAOptions.showCond, 0u);
  Picture("analysis-view-no-conditions.png");
}

TEST_F(ViewPaneTest, NarrowColumnsAreAllOneWidthButTheNameColumn) {
  g_BDAOptions.cellWidth[3] = 91;
  OpenView();
  CBDAListWnd* list = pane_->m_pList;
  // List column 0 holds the name, so an item's column is one past its place in the query. A place
  // of -1 would give 0, and the assertion stops the test there.
  const int column = g_BDAQuery.listItems.ColumnOf(3) + 1;
  ASSERT_GT(column, 0);
  EXPECT_EQ(list->m_colWidths[column], 91);
  mgr_->TogglePaintView();
  EXPECT_TRUE(mgr_->PaintViewOn());
  for (int c = 1; c < list->m_colCount; ++c) EXPECT_EQ(list->m_colWidths[c], static_cast<int>(g_BDAOptions.cellWidthPaint));
  EXPECT_EQ(list->m_colWidths[0], static_cast<int>(g_BDAOptions.cellWidth[0]));
  Picture("analysis-view-paint.png");
  // A query's columns set up meanwhile take the narrow width too.
  mgr_->SetQueryInfo(&g_BDAQuery.listItems);
  EXPECT_EQ(list->m_colWidths[column], static_cast<int>(g_BDAOptions.cellWidthPaint));
  // Switching back brings the 91 from cellWidth[3] again: the narrow width is laid over the stored
  // widths and does not replace them.
  mgr_->TogglePaintView();
  EXPECT_EQ(list->m_colWidths[column], 91);
}

TEST_F(ViewPaneTest, AQueryListingNoItemGivesOnlyTheNameColumn) {
  OpenView();
  BDAListItems none{};
  none.Clear();
  mgr_->SetQueryInfo(&none);
  EXPECT_EQ(pane_->m_pList->m_colCount, 1);
  EXPECT_EQ(pane_->m_pList->ItemOf(0), 0);
}

TEST_F(ViewPaneTest, NavigationKeysMoveTheCurrentIssue) {
  OpenView();
  theIssueTable.CurrentGroupPos = 0;
  mgr_->ScrollToIssue(0);
  mgr_->ForwardNavKey(1700);  // down
  EXPECT_EQ(theIssueTable.CurrentGroupPos, 1);
  mgr_->ForwardNavKey(1704);  // moves nothing
  EXPECT_EQ(theIssueTable.CurrentGroupPos, 1);
  mgr_->ForwardNavKey(1706);  // up
  EXPECT_EQ(theIssueTable.CurrentGroupPos, 0);
}

TEST_F(ViewPaneTest, TheFramesControllerStartsOnTheBasicQueryWhenTheLastOneIsMissing) {
  SysEnv::Common::ActiveQueryName = root_ + "Sysdt/gone.sqi";
  SysEnv::Common::ActiveDat = 1;
  // The constructor picks its query from the settings, so they must be set before it runs. When
  // the named file is missing it takes the basic query and writes that path back to
  // ActiveQueryName.
  CBDAMgr mgr(&host_, theIssueTable.CodedIssueCount);
  EXPECT_EQ(mgr.query->path, root_ + "Sysdt/基本クエリー.sqi");
  EXPECT_EQ(mgr.query->comment, "これは、基本クエリーです。");
  EXPECT_EQ(SysEnv::Common::ActiveQueryName, mgr.query->path);
  EXPECT_EQ(mgr.query->barKind, 1);
  ASSERT_NE(mgr.ListWindow(), nullptr);
  // A long comment scrolls in its box: the pane keeps its height.
  auto* pane = dynamic_cast<CBDAFrameWnd*>(mgr.pane);
  const int height = pane->m_pInfo->GetHeight();
  mgr.query->comment.assign(2000, 'x');
  EXPECT_EQ(pane->m_pInfo->GetHeight(), height);
  SysEnv::Common::ActiveDat = 0;
}

}  // namespace
