// The analysis list: its cells, sorting by a title, marks by Ctrl and Shift clicks, the condition
// labels and bar, the issue menu, the double click, and the current position on every row change.
#include <functional>
#include <string>
#include <vector>

#include "platform/afx/dc.h"
#include "platform/afx/menu.h"
#include "platform/afx/message_pump.h"
#include "platform/afx/popup_menu.h"
#include "platform/win/text.h"
#include "tests/analysis/analysis_view_fixture.h"
#include "widgets/grid_wnd.h"

namespace {

// Runs the list inside an open analysis view and talks to it through mouse messages. Grid row 0
// holds the titles, rows 1 to 4 the conditions, and display row n stands at grid row 5 + n; column
// 0 is the name column.
class ListTest : public AnalysisViewTest {
 protected:
  ListTest() : AnalysisViewTest(FourIssues(), {}) {}

  void TearDown() override {
    // The chooser is global and some tests give it lambdas that refer to their locals, so it must
    // be gone before the next test opens a menu.
    AfxSetPopupMenuChooser(nullptr);
    AnalysisViewTest::TearDown();
  }

  CBDAListWnd& List() { return *pane_->m_pList; }
  // Asks the list for the cell as it would be drawn, so text, colours and format are checked
  // without reading pixels.
  KGridCell Cell(int col, int row) {
    KGridCell cell{};
    List().PrepareCell(&cell, col, row);
    return cell;
  }
  // A cell without a rectangle fails here, rather than turning up later as a puzzling click at
  // 0,0.
  CPoint Centre(int col, int row) {
    RECT r{};
    EXPECT_TRUE(List().GetCellRect(col, row, &r, FALSE)) << col << "," << row;
    return CPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2);
  }
  // The release point is separate from the press point because titles, labels and the bar act only
  // when the button comes up on them. The last message leaves out MK_LBUTTON, as the button is no
  // longer down; keys carries Ctrl or Shift.
  void Press(CPoint down, CPoint up, UINT keys = 0) {
    List().SendMessage(WM_LBUTTONDOWN, MK_LBUTTON | keys, MAKELPARAM(down.x, down.y));
    List().SendMessage(WM_MOUSEMOVE, MK_LBUTTON | keys, MAKELPARAM(up.x, up.y));
    List().SendMessage(WM_LBUTTONUP, keys, MAKELPARAM(up.x, up.y));
  }
  void Click(int col, int row, UINT keys = 0) { Press(Centre(col, row), Centre(col, row), keys); }
  // Marks belong to display positions, so they are read in row order and not by issue.
  static std::vector<WORD> Marks() {
    std::vector<WORD> marks;
    for (int r = 0; r < theIssueTable.CurrentGroupCount; ++r) marks.push_back(CurrentGroupList[r]->marked);
    return marks;
  }
  static void SetMarks(const std::vector<WORD>& marks) {
    for (std::size_t r = 0; r < marks.size(); ++r) CurrentGroupList[r]->marked = marks[r];
  }
};

TEST_F(ListTest, CellsShowTitlesTheDatedCornerConditionsHitColoursAndMarks) {
  OpenView();
  CBDAListWnd& list = List();
  EXPECT_STREQ(Cell(0, 0).text, "2026年11月30日 日足");
  char title[64] = {};
  CBDAData::GetItemTitle(list.ItemOf(1), title, 0);
  EXPECT_STREQ(Cell(1, 0).text, title);
  EXPECT_EQ(Cell(1, 0).frame, KGF_RAISED);
  const char* labels[] = {"計算期間(日数)", "検索条件", "ﾊｲ＆ﾛｰ条件", "ﾗﾝｷﾝｸﾞ条件"};
  for (int row = 1; row <= 4; ++row) {
    EXPECT_STREQ(Cell(0, row).text, labels[row - 1]);
    EXPECT_EQ(Cell(0, row).frame, KGF_RAISED);
    EXPECT_EQ(Cell(1, row).frame, KGF_SUNKEN);
  }
  // ColumnOf counts the items from 0; the name column in front shifts them by one.
  const int deviation = g_BDAQuery.listItems.ColumnOf(3) + 1;
  EXPECT_STRNE(Cell(deviation, 1).text, "") << "the item's periods";
  EXPECT_STREQ(Cell(1, 4).text, "");

  // The first data row: its title, marked in the mark colour; values right aligned, the cross
  // items centred.
  char rowTitle[80] = {};
  mgr_->data->GetRowTitle(0, rowTitle, 64, 1);
  EXPECT_STREQ(Cell(0, 5).text, rowTitle);
  CurrentGroupList[0]->marked = 1;
  EXPECT_EQ(Cell(0, 5).bkColor, SysEnv::Common::BrandMarkColor);
  EXPECT_EQ(Cell(1, 5).format, KGRID_RIGHT);
  const int cross = g_BDAQuery.listItems.ColumnOf(23) + 1;
  EXPECT_EQ(Cell(cross, 5).format, KGRID_CENTER);

  // Hit colours of the column's item: high, low, both.
  const BYTE item = list.ItemOf(2);
  list.SetItemColors(item, 0x0000FF, 0xFF0000);
  // The entry is found through the display row's issue index, since row and slot need not agree.
  BDAEntry* entry = g_BDAEntries[CurrentGroupList[0]->issueIndex];
  // Taken before any hit is set, and used at the end to show that the neighbouring column keeps
  // the plain background.
  const COLORREF base = Cell(2, 5).bkColor;
  entry->highHit[item] = 1;
  EXPECT_EQ(Cell(2, 5).bkColor, 0x0000FFu);
  entry->highHit[item] = 0;
  entry->lowHit[item] = 1;
  EXPECT_EQ(Cell(2, 5).bkColor, 0xFF0000u);
  entry->highHit[item] = 1;
  // An item that is high and low at once gets a grey of its own instead of either chosen colour.
  EXPECT_EQ(Cell(2, 5).bkColor, 0xA0A0A0u);
  EXPECT_EQ(Cell(3, 5).bkColor, base) << "another column keeps its colours";
}

// Every title the list can show and every label of its name column shows whole in the list's
// default font and its column's default width: the ink of the text, drawn centred in the cell's
// text box as the grid draws it, never reaches both edges of the box, as a text cut at both ends
// does ("値動きｻｲｺﾛｼﾞｶﾙﾗｲﾝ" was).
TEST(ListTitlesTest, EveryTitleAndLabelShowsWholeInItsDefaultColumn) {
  const BDAOptions options = DefaultBDAOptions();
  CFont font;
  font.CreateFontIndirect(&options.dispFont);
  struct Text {
    std::string text;
    DWORD width;
  };
  std::vector<Text> texts = {{"2026年11月30日 日足", options.cellWidth[0]}, {"2026年12月31日 週足", options.cellWidth[0]},
                             {"計算期間(日数)", options.cellWidth[0]},      {"計算期間(週数)", options.cellWidth[0]},
                             {"計算期間(月数)", options.cellWidth[0]},      {"検索条件", options.cellWidth[0]},
                             {"ﾊｲ＆ﾛｰ条件", options.cellWidth[0]},         {"ﾗﾝｷﾝｸﾞ条件", options.cellWidth[0]}};
  // Each title is measured against the default width of its own item's column, while the labels
  // above all share the name column's.
  for (BYTE item = 1; item < 33; ++item) {
    char title[64] = {};
    CBDAData::GetItemTitle(item, title, 0);
    texts.push_back({title, options.cellWidth[item]});
  }
  // White margin on both sides of the box, so that ink at or beyond an edge can be seen. A column
  // 80 wide gives a width of 77 and a box from x 10 to 86.
  constexpr int kLeft = 10;
  for (const Text& t : texts) {
    const int width = static_cast<int>(t.width) - 3;  // the grid line and a pixel on either side
    CBitmap bitmap;
    bitmap.CreateBitmap(width + 2 * kLeft, 24, 1, 32, nullptr);
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    // A fresh memory DC holds a bitmap of a single pixel, so the real one has to be selected
    // before anything is drawn.
    dc.SelectObject(&bitmap);
    RECT all{0, 0, width + 2 * kLeft, 24};
    dc.FillSolidRect(&all, RGB(255, 255, 255));
    dc.SelectObject(&font);
    dc.SetBkMode(TRANSPARENT);
    RECT box{kLeft, 2, kLeft + width, 22};
    dc.DrawText(t.text.c_str(), static_cast<int>(t.text.size()), &box, KGRID_CENTER);
    int first = -1;
    int last = -1;
    for (int x = 0; x < width + 2 * kLeft; ++x) {
      for (int y = 0; y < 24; ++y) {
        const COLORREF p = dc.GetPixel(x, y);
        // White adds up to 765; from 480 upward a pixel counts as background, so the faint fringe
        // of smoothed letters is not taken for ink.
        if (GetRValue(p) + GetGValue(p) + GetBValue(p) >= 3 * 160) continue;
        if (first < 0) first = x;
        last = x;
        // One dark pixel is enough for this x; the scan goes on with the next one.
        break;
      }
    }
    // Without this a text that drew nothing would pass: first and last would both be -1, and the
    // check below would find the right edge untouched.
    ASSERT_GE(first, 0) << Cp932ToUtf8(t.text);
    // Touching one edge is allowed, because a centred text that is too long is cut on both sides.
    EXPECT_FALSE(first <= kLeft && last >= kLeft + width - 1) << Cp932ToUtf8(t.text) << " is cut in " << t.width;
  }
}

TEST_F(ListTest, WithoutDataTheListShowsOnlyTheConditionRowsAndARightClickKeepsThePosition) {
  OpenView();
  // Null as the first argument gives a frame without data, although the issue table still holds
  // its rows.
  CBDAFrameWnd bare(nullptr, &g_BDAQuery, &host_);
  bare.MoveWindow(CRect(0, 0, 900, 420), TRUE);
  KGridCell cell{};
  bare.m_pList->PrepareCell(&cell, 0, 0);
  EXPECT_STREQ(cell.text, "");
  bare.m_pList->PrepareCell(&cell, 0, 2);
  EXPECT_STREQ(cell.text, "検索条件");
  bare.m_pList->PrepareCell(&cell, 0, 5);
  EXPECT_STREQ(cell.text, "");
  theIssueTable.CurrentGroupPos = 0;
  // Returning 0 chooses no command, so a menu cannot change anything by itself.
  AfxSetPopupMenuChooser([](const CMenu&) { return 0u; });
  RECT r{};
  // Grid row 7 would be display row 2, so a list that took the click would move the position away
  // from 0.
  bare.m_pList->GetCellRect(1, 7, &r, FALSE);
  bare.m_pList->SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(r.left + 5, r.top + 5));
  EXPECT_EQ(theIssueTable.CurrentGroupPos, 0);
}

// The first click sorts with order 0 and the second with order 1, while the arrow flag runs the
// other way: 1, then 0.
TEST_F(ListTest, TwoTitleClicksSortBothWaysWithTheirArrow) {
  OpenView();
  CBDAListWnd& list = List();
  const BYTE item = list.ItemOf(2);
  Click(2, 0);
  EXPECT_EQ(mgr_->sortItem, item);
  EXPECT_EQ(mgr_->sortOrder, 0);
  EXPECT_EQ(list.SortFlagOf(2), 1);
  const std::vector<int> first = IssueFixture::Rows();
  EXPECT_FALSE(list.SortMarkCell().IsRectEmpty());
  Picture("analysis-list-sorted-down.png");

  Click(2, 0);
  EXPECT_EQ(mgr_->sortOrder, 1);
  EXPECT_EQ(list.SortFlagOf(2), 0);
  // Reversing the second order gives the first only because no two values are equal; ties would
  // stand in code order both times.
  std::vector<int> second = IssueFixture::Rows();
  std::reverse(second.begin(), second.end());
  EXPECT_EQ(second, first) << "distinct values: the other order is the reverse";
  Picture("analysis-list-sorted-up.png");

  // Released off the title: only the pressed look ends.
  Press(Centre(2, 0), Centre(2, 6));
  EXPECT_EQ(mgr_->sortOrder, 1);
  EXPECT_EQ(list.SortFlagOf(2), 0);

  // The ranking row goes with the condition rows, and the arrow with it.
  mgr_->ToggleConditionWindow(TRUE, TRUE);
  EXPECT_TRUE(list.SortMarkCell().IsRectEmpty());
  // The name column sorts by market and code, with no arrow.
  Click(0, 0);
  EXPECT_EQ(mgr_->sortItem, 0u);
}

// A Shift click flips the clicked row's mark and carries the new value upward until it meets a row
// that already has it. With 0,1,0,0 and a click on row 3, rows 3 and 2 are marked and row 1 ends
// the run.
TEST_F(ListTest, CtrlTogglesAMarkAndShiftCarriesTheOppositeMarkUpward) {
  OpenView();
  struct Case {
    std::vector<WORD> before;
    int row;
    UINT keys;
    std::vector<WORD> after;
  } cases[] = {
      {{0, 0, 0, 0}, 2, MK_CONTROL, {0, 0, 1, 0}},
      {{0, 0, 1, 0}, 2, MK_CONTROL, {0, 0, 0, 0}},
      {{1, 0, 0, 0}, 1, MK_SHIFT, {1, 1, 0, 0}},  // under a marked row: only the clicked one
      {{0, 0, 0, 0}, 2, MK_SHIFT, {1, 1, 1, 0}},  // up to the top
      {{0, 1, 0, 0}, 3, MK_SHIFT, {0, 1, 1, 1}},
      {{0, 1, 1, 0}, 2, MK_SHIFT, {0, 0, 0, 0}},  // a marked row clears upward
      {{0, 1, 0, 0}, 2, 0, {0, 1, 0, 0}},
  };
  for (const Case& c : cases) {
    SetMarks(c.before);
    // Reset for each case, so that a plain click can be seen to leave the flag at 0 while it still
    // moves the current position.
    theIssueTable.GroupMarksChanged = 0;
    Click(1, 5 + c.row, c.keys);
    EXPECT_EQ(Marks(), c.after) << "row " << c.row << " keys " << c.keys;
    EXPECT_EQ(theIssueTable.GroupMarksChanged, c.keys != 0 ? 1u : 0u);
    EXPECT_EQ(theIssueTable.CurrentGroupPos, c.row) << "the clicked row is current";
  }
}

TEST_F(ListTest, TheLabelsAndTheBarSendTheirCommandsWhenReleasedOnThem) {
  OpenView();
  // In the order of the four condition rows, from the periods down to the ranking.
  const UINT commands[] = {1170, 1173, 1184, 1174};
  for (int row = 1; row <= 4; ++row) {
    host_.commands.clear();
    // The press lands on the label but the release on a data cell, which must send nothing.
    Press(Centre(0, row), Centre(1, 6));
    EXPECT_TRUE(host_.commands.empty()) << "released elsewhere";
    Click(0, row);
    EXPECT_EQ(host_.commands, std::vector<WPARAM>{commands[row - 1]});
  }
  host_.commands.clear();
  List().UpdateWindow();
  const CRect bar = List().ConditionBar();
  ASSERT_EQ(bar.Height(), 5);
  // Both points lie within the bar's five pixels, so this counts as one click on it.
  Press(CPoint(400, bar.top + 2), CPoint(400, bar.top + 3));
  EXPECT_EQ(host_.commands, std::vector<WPARAM>{1168});
}

// The title is tried first and must leave the request count at 0; only the data row raises it.
TEST_F(ListTest, ADoubleClickOnADataRowOpensTheIssuesView) {
  OpenView();
  const CPoint title = Centre(1, 0);
  List().SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(title.x, title.y));
  EXPECT_EQ(host_.issueViewRequests, 0);
  const CPoint row = Centre(1, 6);
  List().SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(row.x, row.y));
  EXPECT_EQ(host_.issueViewRequests, 1);
}

TEST_F(ListTest, TheMenuIsShortWithoutACompanyAndItsCommandsReachTheFrame) {
  OpenView();
  struct Case {
    WORD code;
    bool full;
  } cases[] = {{1301, true}, {1003, true}, {1002, false}, {1001, false}, {0xFFFF, false}};
  // The case loop overwrites the code of the issue in display row 1; the real one is kept here and
  // put back after the loop.
  const WORD code = IssueEntryTable[CurrentGroupList[1]->issueIndex]->code;
  for (const Case& c : cases) {
    IssueEntryTable[CurrentGroupList[1]->issueIndex]->code = c.code;
    std::vector<UINT> ids;
    // Records the ids of the menu as it would be shown, then returns 0 so that no command follows.
    AfxSetPopupMenuChooser([&](const CMenu& menu) {
      for (const CMenu::Item& i : menu.items()) ids.push_back(i.id);
      return 0u;
    });
    const CPoint p = Centre(1, 6);
    List().SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(p.x, p.y));
    EXPECT_EQ(theIssueTable.CurrentGroupPos, 1);
    const std::vector<UINT> full{1234, 1161, 1162, 1235, 1236, 1237, 1238, 1239, 1227};
    // The short menu lacks 1235 to 1239; code 1003 still gets the full one, while 1001, 1002 and
    // 0xFFFF do not.
    const std::vector<UINT> brief{1234, 1161, 1162, 1227};
    EXPECT_EQ(ids, c.full ? full : brief) << c.code;
  }
  IssueEntryTable[CurrentGroupList[1]->issueIndex]->code = code;

  // The alarm's check, the mark's text, and each command handed to the frame as its own.
  IssueEntryTable[CurrentGroupList[1]->issueIndex]->alarmFlags = 1;
  CurrentGroupList[1]->marked = 1;
  const struct {
    UINT chosen;
    WPARAM frame;
  } routes[] = {{1234, 1160}, {1161, 1161}, {1162, 1162}, {1235, 1163}, {1236, 1063}, {1239, 1066}};
  // The menu's ids are not the frame's: 1161 and 1162 pass unchanged, 1234 becomes 1160, and 1236
  // and 1239 both arrive 173 lower.
  for (const auto& route : routes) {
    host_.commands.clear();
    AfxSetPopupMenuChooser([&](const CMenu& menu) {
      EXPECT_EQ(menu.GetMenuState(1234, MF_BYCOMMAND) & MF_CHECKED, MF_CHECKED);
      CString text;
      menu.GetMenuString(1227, text, MF_BYCOMMAND);
      EXPECT_STREQ(text.GetString(), "選択解除");
      return route.chosen;
    });
    const CPoint p = Centre(1, 6);
    List().SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(p.x, p.y));
    // The chosen command can still be waiting in the message queue, so the queue is emptied before
    // the host's list is read.
    PumpPendingMessages();
    EXPECT_EQ(host_.commands, std::vector<WPARAM>{route.frame}) << route.chosen;
  }
  // 1227 toggles the current row's mark.
  AfxSetPopupMenuChooser([](const CMenu&) { return 1227u; });
  const CPoint p = Centre(1, 6);
  List().SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(p.x, p.y));
  PumpPendingMessages();
  // The mark was set to 1 above, so one toggle brings it to 0.
  EXPECT_EQ(CurrentGroupList[1]->marked, 0);
}

TEST_F(ListTest, ScrollToRowCentresTheRowOnlyWhenTheRowsDoNotFit) {
  OpenView();
  CBDAListWnd& list = List();
  mgr_->ScrollToIssue(3);
  // The first scrolling row directly after the fixed ones means the list has not scrolled; only
  // the current row moved, to fixed rows plus 3.
  EXPECT_EQ(list.m_firstRow, list.m_fixedRows) << "every row is visible";
  EXPECT_EQ(list.m_current.row, list.m_fixedRows + 3);
  // Room for two data rows: the row stands in the middle of what shows.
  mgr_->MoveWindow(CRect(0, 0, 900, 5 + list.m_rowHeight * 7 + 20), TRUE);
  list.ScrollToRow(3, TRUE);
  EXPECT_EQ(list.m_current.row, list.m_fixedRows + 3);
  // Display row 3 cannot show in a space for two rows unless the list scrolls, so the first row
  // must have moved on.
  EXPECT_GT(list.m_firstRow, list.m_fixedRows);
  EXPECT_TRUE(list.IsFullyVisible(list.m_current.row, 0));
}

}  // namespace
