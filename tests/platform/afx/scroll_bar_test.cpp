/*
 * Drives a vertical bar through its Qt slider and checks that the actions come out as scroll codes
 * at the parent window, which alone decides whether the bar moves. ScrollHost logs what its
 * handler gets and, once follow is set, answers a line down by moving the bar one step.
 */
#include "platform/afx/scroll_bar.h"

#include <gtest/gtest.h>

#include <QScrollBar>
#include <vector>

#include "platform/afx/control_impl.h"
#include "platform/afx/wnd_class.h"
#include "test_windows.h"

namespace {

// Records the scroll messages its bars send and moves the bar only when asked to.
class ScrollHost : public CWnd {
 public:
  std::vector<UINT> codes;
  std::vector<UINT> positions;
  bool follow = false;

 protected:
  void OnVScroll(UINT code, UINT pos, CScrollBar* bar) {
    codes.push_back(code);
    positions.push_back(pos);
    if (follow && code == SB_LINEDOWN) bar->SetScrollPos(bar->GetScrollPos() + 1);
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(ScrollHost, CWnd)
ON_WM_VSCROLL()
END_MESSAGE_MAP()

TEST(ScrollBarTest, ActionsReachTheParentAndOnlyTheParentMovesTheBar) {
  ScrollHost host;
  ASSERT_TRUE(host.CreateEx(0, kAfxWndClass, "host", WS_POPUP, Rect(0, 0, 100, 200), nullptr, 0));
  CScrollBar bar;
  ASSERT_TRUE(bar.Create(WS_CHILD | WS_VISIBLE | SBS_VERT, Rect(84, 0, 100, 200), &host, 7));
  bar.SetScrollRange(2, 20);
  EXPECT_EQ(bar.GetScrollPos(), 2);
  // The call returns the position before it, 2, and clamps 50 to the upper end of the range, 20.
  EXPECT_EQ(bar.SetScrollPos(50), 2);
  EXPECT_EQ(bar.GetScrollPos(), 20);
  bar.SetScrollPos(5);

  auto* widget = ControlWidget<QScrollBar>(&bar);
  ASSERT_NE(widget, nullptr);
  widget->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  widget->triggerAction(QAbstractSlider::SliderPageStepSub);
  EXPECT_EQ(host.codes, (std::vector<UINT>{SB_LINEDOWN, SB_PAGEUP}));
  EXPECT_EQ(bar.GetScrollPos(), 5);
  EXPECT_EQ(widget->value(), 5);

  host.follow = true;
  widget->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  EXPECT_EQ(widget->value(), 6);

  // With a page the highest position leaves a page's room.
  SCROLLINFO info{sizeof info, SIF_PAGE | SIF_POS, 0, 0, 5, 99, 0};
  // The limit is max - page + 1 = 20 - 5 + 1 = 16, so 99 ends at 16. The mask leaves out
  // SIF_RANGE, so the zeros given for min and max are ignored.
  EXPECT_TRUE(bar.SetScrollInfo(&info));
  EXPECT_EQ(bar.GetScrollPos(), 16);
  host.DestroyWindow();
}

}  // namespace
