// The main frame's chart commands: 1161 opens a chart of the current issue (messages 201 and 202,
// nothing in an empty group), quote batches reach the open charts, 1164 and the main frame's close
// close them all, the close asking the charts' questions before the settings are saved.
#include <string>

#include "chart/chart_frm.h"
#include "chart/chart_view.h"
#include "chart/chart_window_list.h"
#include "chart/engine/chart_settings.h"
#include "frame_fixture.h"
#include "issuedata/engine/issue_table.h"
#include "platform/win/clock.h"
#include "tests/support/price_files.h"

namespace {

class FrameChartsTest : public FrameFixture {
 protected:
  void SetUp() override {
    FrameFixture::SetUp();
    frame = OpenFrame();
    testhooks::Reset();
  }
  void TearDown() override {
    g_chartWindowList.CloseAll();
    for (int i = 0; i < theIssueTable.IssueCount; ++i) FreeIssueSlot(static_cast<SHORT>(i));
    theIssueTable.IssueCount = 0;
    theIssueTable.CurrentGroupCount = 0;
    FrameFixture::TearDown();
  }

  // Makes an issue the current group's only and current one, with daily bars when bars > 0.
  WORD CurrentIssue(WORD code, int bars) {
    const SHORT index = theIssueTable.IssueCount;
    EXPECT_EQ(AllocIssueSlot(index), 1u);
    IssueEntryTable[index]->code = code;
    std::snprintf(IssueEntryTable[index]->name, sizeof IssueEntryTable[index]->name, "試験");
    theIssueTable.IssueCount = static_cast<SHORT>(index + 1);
    CurrentGroupList[0]->issueIndex = static_cast<WORD>(index);
    theIssueTable.CurrentGroupCount = 1;
    theIssueTable.CurrentGroupPos = 0;
    if (bars > 0) WriteTestRing(theIssueTable.PriceFolder, BrandId{code, 0, 0}, TestPriceBars(bars));
    return static_cast<WORD>(index);
  }

  CVtr_Frame* frame = nullptr;
};

TEST_F(FrameChartsTest, OpenChartShowsTheCurrentIssueAndSaysWhenItCannot) {
  frame->SendMessage(WM_COMMAND, 1161);  // an empty group: nothing to open, nothing said
  EXPECT_EQ(g_chartWindowList.CountOpen(), 0u);
  EXPECT_TRUE(testhooks::ShownSoFar().empty());

  CurrentIssue(7203, 80);
  for (int i = 0; i < kChartSlots; ++i) frame->SendMessage(WM_COMMAND, 1161);
  EXPECT_EQ(g_chartWindowList.CountOpen(), 10u);
  EXPECT_TRUE(testhooks::ShownSoFar().empty());
  testhooks::QueueButton(IDOK);
  frame->SendMessage(WM_COMMAND, 1161);
  ASSERT_EQ(testhooks::ShownSoFar().size(), 1u);
  EXPECT_EQ(testhooks::ShownSoFar()[0].text, "これ以上株価チャートを開くことはできません。");

  frame->SendMessage(WM_COMMAND, 1164);
  EXPECT_EQ(g_chartWindowList.CountOpen(), 0u);

  testhooks::Reset();
  CurrentIssue(6758, 0);  // no price file
  testhooks::QueueButton(IDOK);
  testhooks::QueueButton(IDOK);
  frame->SendMessage(WM_COMMAND, 1161);
  const auto shown = testhooks::ShownSoFar();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].text, "株価データがありません。\n\n< ｴﾗｰNo. -27 >");
  EXPECT_EQ(shown[1].text, "株価チャートの表示に失敗しました。");
  EXPECT_EQ(g_chartWindowList.CountOpen(), 0u);
}

TEST_F(FrameChartsTest, QuoteBatchesReachTheOpenCharts) {
  const WORD issue = CurrentIssue(7203, 80);
  frame->SendMessage(WM_COMMAND, 1161);
  CKChartView* view = g_chartWindowList.frames[0]->m_pView;
  IssueEntry* e = IssueEntryTable[issue];
  SYSTEMTIME now{};
  GetLocalTime(&now);
  e->open = e->high = e->low = e->current = 1200;
  e->volume = 300;
  e->quoteDay = now.wDay;
  e->status |= ISSUE_HAS_QUOTE;
  UpdatedIssueList batch{};
  batch.issue[0] = issue;
  batch.count = 1;
  frame->DistributeQuotes(batch);
  ASSERT_EQ(view->m_series.count, 81);
  EXPECT_EQ(view->m_series.close[80], 1200);
}

// The charts' questions come in the main frame's close, so a kept setting reaches the saved profile.
TEST_F(FrameChartsTest, TheMainFramesCloseAsksTheChartsBeforeTheSettingsAreSaved) {
  CurrentIssue(7203, 80);
  frame->SendMessage(WM_COMMAND, 1161);
  CKChartView* view = g_chartWindowList.frames[0]->m_pView;
  view->m_dispSettings.ChartDispPrice ^= 0x1;
  view->m_changed = kChangedChartDisp;
  const DWORD kept = view->m_dispSettings.ChartDispPrice;
  testhooks::QueueAnswer({.caption = std::string("株価ﾁｬｰﾄ"), .button = IDYES});
  frame->SendMessage(WM_CLOSE);
  frame_ = nullptr;
  EXPECT_EQ(g_chartWindowList.CountOpen(), 0u);
  EXPECT_EQ(app_.GetProfileInt("KChart\\Disp", "ChartDispPrice", 0), kept);
  g_bClosing = 0;
}

}  // namespace
