// The chart window manager: slots, opening and closing, and the quote fan-out to open charts.
#include "platform/afx/screenshot.h"
#include "tests/chart/chart_window_fixture.h"
#include "tests/support/picture_folder.h"

namespace {

TEST_F(ChartWindowTest, OpensAChartThatShowsItsIssueAndDraws) {
  const WORD issue = AddIssue(7203, 0, 0, "旭日自動車");
  WriteBars(issue, Bars(120));
  ASSERT_EQ(g_chartWindowList.OpenChart(issue), kChartOpened);
  PumpPendingMessages();
  CKChartFrm* frame = g_chartWindowList.frames[0];
  ASSERT_EQ(g_chartWindowList.openFlags[0], 1u);
  EXPECT_TRUE(frame->IsWindowVisible());
  CString title;
  frame->GetWindowText(title);
  EXPECT_STREQ(title, "東1 7203 旭日自動車");
  CKChartView* view = frame->m_pView;
  EXPECT_EQ(view->m_series.count, 120);
  EXPECT_GT(view->m_layout.m_visibleCount, 0);
  EXPECT_EQ(g_chartWindowList.CountOpen(), 1u);
  PictureFolder pictures;
  EXPECT_TRUE(AfxSaveWindowImage(frame, (pictures + "chart-window-daily.png").c_str()));
}

}  // namespace
