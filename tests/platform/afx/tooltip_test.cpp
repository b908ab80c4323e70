/*
 * Checks the tool list of a tooltip control by hit tests instead of by showing a tip: tools are
 * added to a window with a rectangle and an id, found by point, renewed and removed.
 */
#include "platform/afx/tooltip.h"

#include <gtest/gtest.h>

#include "platform/afx/resources.h"
#include "platform/afx/wnd_class.h"
#include "test_windows.h"

namespace {

const StringResource kTooltipStrings[] = {{1120, "List"}};
const ResourceSet kTooltipResources{{}, {}, kTooltipStrings, {}, {}, {}};

TEST(ToolTipTest, ToolsAreFoundByTheirRectanglesAndReplacedOrRemovedById) {
  // Makes string 1120 available, so that the tool added below by string id instead of by text
  // yields "List".
  AfxAddResourceSet(&kTooltipResources);
  CWnd bar;
  ASSERT_TRUE(bar.Create(kAfxWndClass, "", WS_OVERLAPPEDWINDOW, RECT{0, 0, 200, 30}, nullptr, 0));
  CToolTipCtrl tips;
  tips.Create(&bar);
  RECT first{4, 2, 30, 28};
  RECT second{31, 2, 57, 28};
  tips.AddTool(&bar, 1120, &first, 1120);
  tips.AddTool(&bar, "Board", &second, 1121);
  UINT id = 0;
  CString text;
  ASSERT_TRUE(tips.HitTest(&bar, POINT{10, 10}, &id, &text));
  EXPECT_EQ(id, 1120u);
  EXPECT_EQ(text, "List");
  EXPECT_FALSE(tips.HitTest(&bar, POINT{30, 10}, &id, &text));  // the right edge is outside
  // Renewing a tool with a new rectangle keeps one tool for the id.
  RECT moved{100, 2, 126, 28};
  tips.AddTool(&bar, "Board", &moved, 1121);
  EXPECT_EQ(tips.GetToolCount(), 2);
  // The old rectangle, 31 to 57, held x = 40. The renewed tool covers 100 to 126, so the old place
  // must be empty.
  EXPECT_FALSE(tips.HitTest(&bar, POINT{40, 10}, &id, &text));
  tips.DelTool(&bar, 1121);
  EXPECT_FALSE(tips.HitTest(&bar, POINT{110, 10}, &id, &text));
  EXPECT_EQ(tips.GetToolCount(), 1);
  MSG move{bar.m_hWnd, WM_MOUSEMOVE, 0, MAKELPARAM(10, 10), 0, {0, 0}};
  tips.RelayEvent(&move);
  tips.Activate(FALSE);
  EXPECT_FALSE(tips.IsActive());
  AfxRemoveResourceSet(&kTooltipResources);
}

}  // namespace
