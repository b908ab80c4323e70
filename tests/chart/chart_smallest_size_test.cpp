// The chart window dragged down to its smallest size, 300 × 300, and what its saved picture shows.
#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "chart/chart_view.h"
#include "platform/afx/screenshot.h"
#include "tests/chart/chart_frame_fixture.h"
#include "tests/support/picture_folder.h"
#include "tests/support/saved_picture.h"

namespace {

constexpr COLORREF kLabelGreen = 0x00AA00;

// Daily bars a day apart whose closes step between the levels given from the bars given on.
PriceBlock StepBars(std::initializer_list<std::pair<int, LONG>> steps, int count) {
  PriceBlock block{};
  block.count = static_cast<WORD>(count);
  LONG close = steps.begin()->second;
  auto next = steps.begin();
  for (int i = 0; i < count; ++i) {
    if (next != steps.end() && next->first == i) close = (next++)->second;
    block.records[i] = PriceRecord{TestBarDate(20240104, i), close, close + 5, close - 5, close, 1000.0f, 1.0f};
  }
  return block;
}

// The columns of area in the picture that hold the green label text (smoothed into the
// background).
std::vector<LONG> GreenColumns(const SavedPicture& picture, const RECT& area) {
  std::vector<LONG> columns;
  for (LONG x = area.left; x < area.right; ++x) {
    for (LONG y = area.top; y < area.bottom; ++y) {
      const COLORREF c = picture.At(x, y);
      if (GetRValue(c) == 0 && GetGValue(c) > 0x40 && GetBValue(c) < 0x80) {
        columns.push_back(x);
        break;
      }
    }
  }
  return columns;
}

// Narrowed, the chart keeps its first bar and the newer ones go out of view at the right: the
// turning points among those are not dated at the right end of the pane, over each other, but
// where their bars are once scrolled to.
TEST_F(ChartFrameTest, AtItsSmallestSizeTheChartDatesOnlyTheTurningPointsItShows) {
  g_chartDispSettings.ChartDispPrice = 0x800000;  // the swing labels alone
  g_chartDispSettings.colors[kCcMaxMinText] = kLabelGreen;
  g_chartDispSettings.colors[kCcDateText] = kLabelGreen;
  // Rises and falls of more than 5 %: turning points at bars 60 (peak), 90 (trough), 165 (peak)
  // and 175 (trough).
  const WORD issue = AddIssue(7201);
  WriteBars(issue, StepBars({{0, 1000}, {60, 1100}, {90, 900}, {100, 1000}, {165, 1200}, {175, 1000}, {185, 1200}},
                            190));
  SetGroup({issue});
  CKChartFrm* f = Open(issue);
  ASSERT_NE(f, nullptr);
  CKChartView* v = f->m_pView;
  const CKChartLayout& l = v->m_layout;
  PictureFolder pictures;

  // As narrowed, then scrolled to the newest bars: the turning points among the bars shown.
  struct Case {
    const char* picture;
    bool newest;
    std::vector<int> shownTurns;
  } const cases[] = {{"chart-smallest.png", false, {90}}, {"chart-smallest-newest.png", true, {165, 175}}};
  f->MoveWindow(0, 120, 300, 300);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.picture);
    if (c.newest) v->SendMessage(WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, l.m_maxFirst), 0);
    PumpPendingMessages();
    f->UpdateWindow();
    for (const int turn : {60, 90, 165, 175}) {
      const bool shown = turn >= l.m_firstVisible && turn < l.m_firstVisible + l.m_visibleCount;
      ASSERT_EQ(shown, std::count(c.shownTurns.begin(), c.shownTurns.end(), turn) == 1) << turn;
    }
    ASSERT_TRUE(AfxSaveWindowImage(f, (pictures + c.picture).c_str()));
    const SavedPicture picture(pictures + c.picture);
    ASSERT_TRUE(picture.Read());
    CRect pane;
    pane.IntersectRect(l.m_plot, l.m_pricePane);
    pane.OffsetRect(PlaceInPicture(picture, f, v).TopLeft());
    const std::vector<LONG> columns = GreenColumns(picture, pane);
    // Each shown turning point is labelled about its bar, and no label lies elsewhere.
    auto turnX = [&l](int turn) { return l.VisibleBarX(turn - l.m_firstVisible) - l.m_plot.left; };
    auto near = [](LONG x, LONG centre) { return std::abs(x - centre) <= 20; };
    std::string unlabelled, strays;
    for (const int turn : c.shownTurns) {
      if (std::none_of(columns.begin(), columns.end(), [&](LONG x) { return near(x - pane.left, turnX(turn)); }))
        unlabelled += " " + std::to_string(turn);
    }
    for (const LONG x : columns) {
      auto isNear = [&](int turn) { return near(x - pane.left, turnX(turn)); };
      if (std::none_of(c.shownTurns.begin(), c.shownTurns.end(), isNear)) strays += " " + std::to_string(x - pane.left);
    }
    EXPECT_EQ(unlabelled, "") << "shown turning points without a label";
    EXPECT_EQ(strays, "") << "label columns of the bar area, " << pane.Width() << " wide, away from the shown turns";
  }
  f->SendMessage(WM_CLOSE);
}

}  // namespace
