// The issue selection driven through its controls: adding, removing, a drop into the middle of the
// chosen list, the disk count of a save, the look-up and the end with nothing chosen.
#include "issuedata/issue_select_dlg.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "issuedata/data_scope_dlg.h"
#include "platform/afx/controls.h"
#include "platform/win/test_hooks.h"
#include "resources/data_editor_resources.h"
#include "resources/issue_call_resources.h"
#include "tests/issuedata/engine/issue_table_fixture.h"
#include "tests/support/picture_folder.h"
#include "tests/support/saved_picture.h"

namespace {

using testhooks::Kind;
using testhooks::Shown;

// n coded issues from code 1301 on, the first half of market 0, the rest of market 1.
class IssueSelectDlgTest : public IssueTableTest {
 protected:
  void Make(int n) {
    for (int i = 0; i < n; ++i) {
      // n / 2 rounds down, so Make(3) puts one issue into market 0 and two into market 1. The
      // table must be empty at the start, as the loop counter also serves as the index of the new
      // entry.
      Fill({{static_cast<WORD>(1301 + i), static_cast<BYTE>(i < n / 2 ? 0 : 1), 0}});
      std::snprintf(IssueEntryTable[i]->name, sizeof IssueEntryTable[i]->name, "銘柄%d", i % 100);
    }
    // All these issues have codes, so both counts agree. TearDown sets this one back to 0 for the
    // next test.
    theIssueTable.CodedIssueCount = theIssueTable.IssueCount;
  }
  void TearDown() override {
    testhooks::Reset();
    theIssueTable.CodedIssueCount = 0;
    IssueTableTest::TearDown();
  }
};

CIssueSelectDlg& SelectDialogOf(const Shown& s) { return *static_cast<CIssueSelectDlg*>(CWnd::FromHandle(s.window)); }
CListCtrl& List(CDialog& d, int id) { return *static_cast<CListCtrl*>(d.GetDlgItem(id)); }
// Sends what a button sends its parent when clicked. SendMessage returns only after the handler
// has run, so results can be read on the next line.
void ClickSelect(CDialog& d, int id) { d.SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), BN_CLICKED), 0); }
std::string SelectText(const CDialog& d, int id) {
  CString text;
  d.GetDlgItemText(id, text);
  return text.GetString();
}

void SelectRows(CListCtrl& list, std::initializer_list<int> rows) {
  // Index -1 means all rows, so an earlier selection does not mix with the rows set next.
  list.SetItemState(-1, 0, LVIS_SELECTED);
  for (int r : rows) list.SetItemState(r, LVIS_SELECTED, LVIS_SELECTED);
}

// The centre of a row of a list, in the dialog's client coordinates.
CPoint RowCentre(CDialog& d, CListCtrl& list, int row) {
  CRect r;
  list.GetItemRect(row, &r, LVIR_BOUNDS);
  CPoint p((r.left + r.right) / 2, (r.top + r.bottom) / 2);
  // GetItemRect answers in the list's own client coordinates, so the point goes by way of the
  // screen to those of the dialog, which the mouse messages in Drag carry.
  list.ClientToScreen(&p);
  d.ScreenToClient(&p);
  return p;
}

// A drag of the selected rows of list to a point of the dialog, as the list and the mouse report it.
void Drag(CDialog& d, CListCtrl& list, int fromRow, CPoint to, const char* picture = nullptr) {
  // Only the begin of the drag comes from the list. The move and the release are sent to the
  // dialog, so the target point is in the dialog's client coordinates, while ptAction is in the
  // list's.
  NMLISTVIEW nm{};
  nm.hdr.hwndFrom = list.m_hWnd;
  nm.hdr.idFrom = static_cast<UINT_PTR>(list.GetDlgCtrlID());
  nm.hdr.code = LVN_BEGINDRAG;
  nm.iItem = fromRow;
  CRect r;
  list.GetItemRect(fromRow, &r, LVIR_BOUNDS);
  nm.ptAction = POINT{r.left + 10, r.top + 3};
  d.SendMessage(WM_NOTIFY, nm.hdr.idFrom, reinterpret_cast<LPARAM>(&nm));
  d.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(to.x, to.y));
  // The picture is taken between the move and the release, while the drag is still under way.
  if (picture != nullptr) {
    EXPECT_EQ(UnshownInSavedPicture(&d, PictureFolder() + picture), "");
  }
  d.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(to.x, to.y));
}

TEST_F(IssueSelectDlgTest, AddsOnceRemovesAndDropsIntoTheMiddleOfTheChosenList) {
  Make(8);
  std::vector<WORD> afterAdds, afterDrop, afterDragOut;
  testhooks::QueueCallback([&](const Shown& s) {
    CIssueSelectDlg& d = SelectDialogOf(s);
    EXPECT_EQ(SelectText(d, IDC_IS_ISSUES), "8");
    EXPECT_EQ(SelectText(d, IDC_IS_HINT),
              "保存する銘柄を選択して下さい。選択が終了したら選択終了ﾎﾞﾀﾝを押してください。");
    SelectRows(List(d, IDC_IS_LEFT), {0, 2, 4});
    ClickSelect(d, IDC_IS_ADD);
    SelectRows(List(d, IDC_IS_LEFT), {2});
    ClickSelect(d, IDC_IS_ADD);  // chosen already
    // Issues() gives indexes into the issue table, not codes: index 0 is the issue with the code
    // 1301. Adding row 2 again left {0, 2, 4} as it was.
    afterAdds = d.selection.Issues();
    // Rows 6 and 7 dropped onto the middle row of the chosen list go before it.
    SelectRows(List(d, IDC_IS_LEFT), {6, 7});
    // Row 1 of the chosen list holds issue 2, so 6 and 7 are put in front of it: {0, 2, 4} becomes
    // {0, 6, 7, 2, 4}, with the dragged rows in their own order.
    Drag(d, List(d, IDC_IS_LEFT), 6, RowCentre(d, List(d, IDC_IS_RIGHT), 1), "issue-select-drag.png");
    afterDrop = d.selection.Issues();
    EXPECT_EQ(List(d, IDC_IS_RIGHT).GetItemCount(), 5);
    EXPECT_EQ(SelectText(d, IDC_IS_SELECTED), "5");
    EXPECT_EQ(UnshownInSavedPicture(&d, PictureFolder() + "issue-select.png"), "");
    // A row dragged out of the chosen list leaves it.
    SelectRows(List(d, IDC_IS_RIGHT), {0});
    // Issue 0 stands in the first row and is dropped over the left list, which leaves {6, 7, 2,
    // 4}. The Remove button then takes 6, the new first row.
    Drag(d, List(d, IDC_IS_RIGHT), 0, RowCentre(d, List(d, IDC_IS_LEFT), 3));
    afterDragOut = d.selection.Issues();
    SelectRows(List(d, IDC_IS_RIGHT), {0});
    ClickSelect(d, IDC_IS_REMOVE);
    EXPECT_EQ(d.selection.Issues(), (std::vector<WORD>{7, 2, 4}));
    ClickSelect(d, IDC_IS_CLEAR);
    EXPECT_EQ(List(d, IDC_IS_RIGHT).GetItemCount(), 0);
    return IDCANCEL;
  });
  // The callback above runs inside DoModal, so the three vectors are filled only once it has
  // returned.
  CIssueSelectDlg dlg(SCOPE_SAVE, nullptr);
  dlg.DoModal();
  EXPECT_EQ(afterAdds, (std::vector<WORD>{0, 2, 4}));
  EXPECT_EQ(afterDrop, (std::vector<WORD>{0, 6, 7, 2, 4}));
  EXPECT_EQ(afterDragOut, (std::vector<WORD>{6, 7, 2, 4}));
}

TEST_F(IssueSelectDlgTest, ASaveShowsKBytesAndDisksOfTheChosenIssues) {
  Make(88);
  struct Case {
    int chosen;
    const char* kbytes;
    const char* disks;
  };
  // Each issue counts 16 KB: 24 issues give 384 and 88 give 1408, which is shown as two disks. The
  // case with none comes last, so it also shows that both fields go back to 0.
  const Case cases[] = {{24, "384", "1"}, {88, "1408", "2"}, {0, "0", "0"}};
  testhooks::QueueCallback([&](const Shown& s) {
    CIssueSelectDlg& d = SelectDialogOf(s);
    for (const Case& c : cases) {
      ClickSelect(d, IDC_IS_CLEAR);
      auto& left = List(d, IDC_IS_LEFT);
      left.SetItemState(-1, 0, LVIS_SELECTED);
      for (int r = 0; r < c.chosen; ++r) left.SetItemState(r, LVIS_SELECTED, LVIS_SELECTED);
      ClickSelect(d, IDC_IS_ADD);
      EXPECT_EQ(SelectText(d, IDC_IS_KBYTES), c.kbytes) << c.chosen;
      EXPECT_EQ(SelectText(d, IDC_IS_DISKS), c.disks) << c.chosen;
    }
    return IDCANCEL;
  });
  CIssueSelectDlg dlg(SCOPE_SAVE, nullptr);
  dlg.DoModal();
}

TEST_F(IssueSelectDlgTest, MarginRowsLeaveOutThePseudoIssuesAndMarketButtonsFollowThem) {
  Make(4);  // rows 2 and 3: market 1 only
  testhooks::QueueCallback([&](const Shown& s) {
    CIssueSelectDlg& d = SelectDialogOf(s);
    // Margin data leaves two of the four issues in the list, both of market 1, as the count after
    // the market button confirms.
    EXPECT_EQ(List(d, IDC_IS_LEFT).GetItemCount(), 2);
    EXPECT_FALSE(d.GetDlgItem(3083)->IsWindowEnabled());
    EXPECT_TRUE(d.GetDlgItem(3080)->IsWindowEnabled());
    EXPECT_FALSE(d.GetDlgItem(IDC_IS_KBYTES)->IsWindowVisible());
    ClickSelect(d, 3087);  // all of market 1
    EXPECT_EQ(List(d, IDC_IS_LEFT).GetSelectedCount(), 2u);
    // The look-up finds an issue without a margin row.
    testhooks::QueueCallback([](const Shown& call) {
      // Issue 1301 is in the issue table but has no row here, so the look-up finds it and then
      // reports that it has no margin data.
      static_cast<CDialog*>(CWnd::FromHandle(call.window))->SetDlgItemText(IDC_CALL_TEXT, "1301");
      return IDOK;
    });
    // Answers the message that follows the look-up dialog. Both answers are queued before the
    // click, which returns only after both windows have closed.
    testhooks::QueueButton(IDOK);
    ClickSelect(d, IDC_IS_BY_CODE);
    return IDCANCEL;
  });
  CIssueSelectDlg dlg(SCOPE_DELETE | SCOPE_MARGIN, nullptr);
  dlg.DoModal();
  bool told = false;
  for (const Shown& s : testhooks::ShownSoFar()) told |= s.text == "検索された銘柄の信用残データは、存在しません。";
  EXPECT_TRUE(told);
}

TEST_F(IssueSelectDlgTest, FinishingWithNothingChosenAsksAndNoKeepsTheDialog) {
  Make(3);
  bool open = false;
  testhooks::QueueCallback([&](const Shown& s) {
    CIssueSelectDlg& d = SelectDialogOf(s);
    testhooks::QueueButton(IDNO);
    ClickSelect(d, IDOK);
    // Noted between the two answers: after the No the dialog must still be on the screen.
    open = d.IsWindowVisible() != FALSE;
    testhooks::QueueButton(IDYES);
    ClickSelect(d, IDOK);
    // The Yes has already ended the dialog, so the IDCANCEL expected below comes from that and not
    // from this value.
    return 0;
  });
  CIssueSelectDlg dlg(SCOPE_PERIOD_DELETE, nullptr);
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_TRUE(open);
  // Nothing was started after the Yes: only the two questions were shown besides the dialog.
  EXPECT_EQ(testhooks::ShownSoFar().size(), 3u);
}

TEST_F(IssueSelectDlgTest, FinishingADeleteOpensTheDeleteDialogWithTheChosenIssues) {
  Make(3);
  int lines = 0;
  // Two callbacks are queued in the order the dialogs open: this one chooses rows 1 and 2 and
  // finishes with OK, and the next one receives the delete dialog.
  testhooks::QueueCallback([&](const Shown& s) {
    CIssueSelectDlg& d = SelectDialogOf(s);
    SelectRows(List(d, IDC_IS_LEFT), {1, 2});
    ClickSelect(d, IDC_IS_ADD);
    return IDOK;
  });
  testhooks::QueueCallback([&](const Shown& s) {
    EXPECT_EQ(s.dialogId, 3040);
    // Counted while the delete dialog is open, as its list box does not outlive it. One line for
    // each chosen issue makes 2.
    lines = static_cast<CListBox*>(CWnd::FromHandle(s.window)->GetDlgItem(IDC_DD_LIST))->GetCount();
    return IDCANCEL;
  });
  CIssueSelectDlg dlg(SCOPE_DELETE, nullptr);
  dlg.DoModal();
  EXPECT_EQ(lines, 2);
}

}  // namespace
