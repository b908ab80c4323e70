// Progress bars, spins, sliders, tabs, report list views and range controls in a
// dialog, driven by the user's input and by messages; the parent's side is recorded.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QProgressBar>
#include <QSlider>
#include <QTabBar>
#include <QToolButton>
#include <QTreeWidget>
#include <vector>

#include "platform/afx/controls.h"
#include "platform/afx/dialog.h"
#include "platform/afx/resources.h"
#include "platform/win/text.h"
#include "test_windows.h"

namespace {

// One id serves three places: the resource rows below, the lookups through GetDlgItem, and the
// idFrom test in the recorder's WM_NOTIFY branch.
constexpr int kProgress = 1201;
constexpr int kCount = 1202;
constexpr int kSpin = 1203;
constexpr int kSlider = 1204;
constexpr int kScroll = 1205;
constexpr int kTab = 1206;
constexpr int kList = 1207;
constexpr int kRange = 1208;

// The Edit row has to stay directly before the Spin row, because UDS_AUTOBUDDY makes the control
// that precedes the spin its buddy. UDS_SETBUDDYINT then lets the spin write its position into
// that edit.
const DialogControlResource kCommonControlsControls[] = {
    {ControlKind::Progress, kProgress, "", {7, 7, 120, 10}},
    {ControlKind::Edit, kCount, "", {7, 22, 50, 12}, ES_NUMBER},
    {ControlKind::Spin, kSpin, "", {57, 22, 10, 12}, UDS_AUTOBUDDY | UDS_SETBUDDYINT | UDS_ALIGNRIGHT},
    {ControlKind::Slider, kSlider, "", {7, 40, 120, 16}, TBS_AUTOTICKS},
    {ControlKind::ScrollBar, kScroll, "", {132, 7, 10, 80}, SBS_VERT},
    {ControlKind::Tab, kTab, "", {150, 7, 120, 40}},
    {ControlKind::ListView, kList, "", {7, 60, 120, 50}, LVS_REPORT | LVS_SHOWSELALWAYS},
    {ControlKind::RangeSlider, kRange, "", {150, 60, 120, 14}},
};
const DialogResource kCommonControlsDialogs[] = {{310, "Common", nullptr, 0, {0, 0, 280, 120}, 0, kCommonControlsControls}};
const ResourceSet kCommonControlsResources{{}, {}, {}, {}, {}, {}, kCommonControlsDialogs};

// One WM_HSCROLL or WM_VSCROLL taken apart: code is the low word of wParam, pos the high word read
// as signed, and id comes from the control whose handle travels in lParam.
struct Scroll {
  UINT message;
  UINT code;
  int pos;
  int id;
};

// Records what its controls tell it; may refuse a spin step or a tab change.
class ControlsDlg : public CDialog {
 public:
  ControlsDlg() : CDialog(310) {}
  std::vector<Scroll> scrolls;
  std::vector<UINT> codes;
  std::vector<NMLISTVIEW> listNotes;
  std::vector<NMRANGE> rangeNotes;
  NMUPDOWN lastDelta{};
  bool refuse = false;

 protected:
  // Scroll messages and notifications end here and do not go on to CDialog; other messages do. The
  // return value matters for the two notifications that ask permission, where TRUE means no.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_HSCROLL || message == WM_VSCROLL) {
      CWnd* from = CWnd::FromHandle(static_cast<HWND>(lParam));
      // HIWORD is unsigned, so the cast to short comes first: 0xFFFF becomes -1 rather than 65535.
      scrolls.push_back({message, LOWORD(wParam), static_cast<short>(HIWORD(wParam)), from->GetDlgCtrlID()});
      return 0;
    }
    if (message == WM_NOTIFY) {
      auto* hdr = reinterpret_cast<NMHDR*>(lParam);
      codes.push_back(hdr->code);
      if (hdr->code == UDN_DELTAPOS) lastDelta = *reinterpret_cast<NMUPDOWN*>(lParam);
      // Plain clicks are still noted in codes but are kept out of listNotes, so that a test can
      // count exactly: a mouse click that moves the selection leaves its two state changes there
      // and nothing more.
      if (hdr->idFrom == kList && hdr->code != NM_CLICK && hdr->code != NM_DBLCLK)
        listNotes.push_back(*reinterpret_cast<NMLISTVIEW*>(lParam));
      if (hdr->idFrom == kRange) rangeNotes.push_back(*reinterpret_cast<NMRANGE*>(lParam));
      if (hdr->code == UDN_DELTAPOS || hdr->code == TCN_SELCHANGING) return refuse ? TRUE : FALSE;
      return 0;
    }
    return CDialog::WindowProc(message, wParam, lParam);
  }
};

class CommonControlsTest : public testing::Test {
 protected:
  // The template must be registered before Create can look it up by number. TearDown undoes the
  // two in reverse, so the window is gone before its table is.
  void SetUp() override {
    AfxAddResourceSet(&kCommonControlsResources);
    ASSERT_TRUE(dlg.Create(310));
  }
  void TearDown() override {
    dlg.DestroyWindow();
    AfxRemoveResourceSet(&kCommonControlsResources);
  }
  template <class C>
  C* Control(int id) {
    return static_cast<C*>(dlg.GetDlgItem(id));
  }
  // Reaches the Qt widget that stands behind a control. A W of the wrong type gives null; QWidget
  // is asked for where the part to drive is a child, such as a spin's arrows or a tab control's
  // bar.
  template <class W>
  W* Widget(int id) {
    return qobject_cast<W*>(dlg.GetDlgItem(id)->Impl()->client.data());
  }
  // sendEvent delivers at once, so a test can look at the control and at the recorded messages as
  // soon as this returns.
  static void Mouse(QWidget* w, QEvent::Type type, QPoint p, Qt::KeyboardModifiers keys = Qt::NoModifier) {
    const bool up = type == QEvent::MouseButtonRelease;
    const bool move = type == QEvent::MouseMove;
    QMouseEvent e(type, QPointF(p), QPointF(w->mapToGlobal(p)), move ? Qt::NoButton : Qt::LeftButton,
                  up ? Qt::NoButton : Qt::LeftButton, keys);
    QApplication::sendEvent(w, &e);
  }
  static void Key(QWidget* w, int key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
  }
  ControlsDlg dlg;
};

TEST_F(CommonControlsTest, ProgressBarRangePositionAndStep) {
  auto* p = Control<CProgressCtrl>(kProgress);
  int low = -1;
  int high = -1;
  p->GetRange(low, high);
  EXPECT_EQ(low, 0);
  EXPECT_EQ(high, 100);
  p->SetRange32(0, 250);
  p->SetStep(100);
  EXPECT_EQ(p->StepIt(), 0);
  EXPECT_EQ(p->StepIt(), 100);
  EXPECT_EQ(p->GetPos(), 200);
  // 200 + 100 is 300, which is 50 beyond the end of 250, and the bar goes on from 0 by that
  // excess.
  EXPECT_EQ(p->StepIt(), 200);
  EXPECT_EQ(p->GetPos(), 50);  // past the end it starts again
  EXPECT_EQ(p->SetPos(900), 50);
  EXPECT_EQ(p->GetPos(), 250);  // clamped
  EXPECT_EQ(Widget<QProgressBar>(kProgress)->value(), 250);
  // The messages: the old range packed in the result, then the new one clamps the position.
  EXPECT_EQ(dlg.SendDlgItemMessage(kProgress, PBM_SETRANGE, 0, MAKELPARAM(10, 20)), MAKELONG(0, 250));
  EXPECT_EQ(dlg.SendDlgItemMessage(kProgress, PBM_GETPOS), 20);
  EXPECT_EQ(dlg.SendDlgItemMessage(kProgress, PBM_GETRANGE, TRUE), 10);
  // The -5 travels as an unsigned WPARAM and has to be read back as signed: the result is the old
  // 20, and the position becomes 15.
  EXPECT_EQ(dlg.SendDlgItemMessage(kProgress, PBM_DELTAPOS, static_cast<WPARAM>(-5)), 20);
  EXPECT_EQ(p->GetPos(), 15);
  // 40000 does not fit a signed 16-bit word; sign extension would turn the upper end into -25536.
  dlg.SendDlgItemMessage(kProgress, PBM_SETRANGE, 0, MAKELPARAM(0, 40000));
  EXPECT_EQ(dlg.SendDlgItemMessage(kProgress, PBM_GETRANGE, FALSE), 40000);
}

TEST_F(CommonControlsTest, SpinStepsItsBuddyAndAsksTheParent) {
  auto* spin = Control<CSpinButtonCtrl>(kSpin);
  ASSERT_EQ(spin->GetBuddy(), dlg.GetDlgItem(kCount));
  // Aligned on the buddy's right edge, inside its old width.
  CRect b;
  CRect s;
  dlg.GetDlgItem(kCount)->GetWindowRect(&b);
  spin->GetWindowRect(&s);
  EXPECT_EQ(s.left, b.right);
  spin->SetRange32(998, 1001);
  spin->SetPos(999);
  CString text;
  dlg.GetDlgItemText(kCount, text);
  EXPECT_STREQ(text, "999");
  auto up = Widget<QWidget>(kSpin)->findChildren<QToolButton*>();
  ASSERT_EQ(up.size(), 2);
  up[0]->click();  // the up arrow
  // iPos is the position before the step and iDelta the step proposed, so the parent can judge
  // both before it answers.
  EXPECT_EQ(dlg.lastDelta.iPos, 999);
  EXPECT_EQ(dlg.lastDelta.iDelta, 1);
  dlg.GetDlgItemText(kCount, text);
  // Without UDS_NOTHOUSANDS the buddy's number is grouped in threes, so the step from 999 to 1000
  // brings a comma, and GetPos below still has to read 1000 from that text.
  EXPECT_STREQ(text, "1,000");
  ASSERT_FALSE(dlg.scrolls.empty());
  EXPECT_EQ(dlg.scrolls.back().message, static_cast<UINT>(WM_VSCROLL));
  EXPECT_EQ(dlg.scrolls.back().code, SB_THUMBPOSITION);
  EXPECT_EQ(dlg.scrolls.back().pos, 1000);
  // The parent refuses: nothing moves.
  dlg.refuse = true;
  spin->Press(1);
  EXPECT_EQ(spin->GetPos(), 1000);
  dlg.refuse = false;
  // At the end it stops (no UDS_WRAP); what the user typed in the buddy is the position.
  spin->Press(1);
  spin->Press(1);
  EXPECT_EQ(spin->GetPos(), 1001);
  // Only the edit is changed here, so GetPos can give 998 only by reading the buddy's text.
  dlg.SetDlgItemText(kCount, "998");
  EXPECT_EQ(spin->GetPos(), 998);
  BOOL error = FALSE;
  dlg.SetDlgItemText(kCount, "x");
  spin->GetPos32(&error);
  EXPECT_TRUE(error);
  // A reversed range: the up arrow lowers the position.
  spin->SetRange32(10, 0);
  spin->SetPos(5);
  spin->Press(1);
  // With 10 as the lower end and 0 as the upper, one step up is -1, so 5 becomes 4.
  EXPECT_EQ(dlg.lastDelta.iDelta, -1);
  EXPECT_EQ(spin->GetPos(), 4);
}

TEST_F(CommonControlsTest, SliderMovesAndTellsTheParent) {
  auto* slider = Control<CSliderCtrl>(kSlider);
  slider->SetRange(0, 50);
  slider->SetPageSize(10);
  slider->SetPos(80);
  EXPECT_EQ(slider->GetPos(), 50);  // clamped, and a call tells nobody
  slider->SetPos(5);
  EXPECT_TRUE(dlg.scrolls.empty());
  // From 5 a page of 10 leads to 15. One key press gives two messages, the move itself and the end
  // of tracking.
  Key(Widget<QSlider>(kSlider), Qt::Key_PageUp);
  ASSERT_EQ(dlg.scrolls.size(), 2u);
  EXPECT_EQ(dlg.scrolls[0].message, static_cast<UINT>(WM_HSCROLL));
  EXPECT_EQ(dlg.scrolls[0].id, kSlider);
  // Qt's page-up key raises a horizontal slider's value, as Win32's page-down code says.
  EXPECT_EQ(dlg.scrolls[0].code, TB_PAGEDOWN);
  EXPECT_EQ(dlg.scrolls[1].code, TB_ENDTRACK);
  EXPECT_EQ(slider->GetPos(), 15);  // already moved when the parent hears of it
  EXPECT_EQ(dlg.SendDlgItemMessage(kSlider, TBM_GETPOS), 15);
  dlg.SendDlgItemMessage(kSlider, TBM_SETRANGEMAX, TRUE, 12);
  EXPECT_EQ(slider->GetPos(), 12);
}

TEST_F(CommonControlsTest, TabChangesAskTheParentFirst) {
  auto* tab = Control<CTabCtrl>(kTab);
  const std::string day = Utf8ToCp932("日足");
  EXPECT_EQ(tab->InsertItem(0, day.c_str()), 0);
  TCITEM item{TCIF_TEXT | TCIF_PARAM, 0, 0, const_cast<char*>("week"), 0, 0, 77};
  EXPECT_EQ(tab->InsertItem(5, &item), 1);
  EXPECT_EQ(tab->InsertItem(1, "month"), 1);
  EXPECT_EQ(tab->GetItemCount(), 3);
  EXPECT_EQ(tab->GetCurSel(), 0);
  char text[16] = {};
  // The caller lends the buffer and states its size. The same structure and buffer serve the
  // second GetItem, which overwrites the text.
  TCITEM back{TCIF_TEXT | TCIF_PARAM, 0, 0, text, sizeof text, 0, 0};
  ASSERT_TRUE(tab->GetItem(2, &back));
  EXPECT_STREQ(text, "week");
  EXPECT_EQ(back.lParam, 77);
  ASSERT_TRUE(tab->GetItem(0, &back));
  EXPECT_EQ(std::string(text), day);
  // A click on a tab: refused, then allowed.
  CRect r;
  ASSERT_TRUE(tab->GetItemRect(2, &r));
  QTabBar* bar = Widget<QWidget>(kTab)->findChild<QTabBar*>();
  // GetItemRect answers in the tab control's coordinates, while the event goes to the inner
  // QTabBar, so the point is mapped between them.
  const QPoint at = bar->mapFrom(Widget<QWidget>(kTab), QPoint(r.CenterPoint().x, r.CenterPoint().y));
  dlg.refuse = true;
  Mouse(bar, QEvent::MouseButtonPress, at);
  EXPECT_EQ(tab->GetCurSel(), 0);
  EXPECT_EQ(dlg.codes, std::vector<UINT>{TCN_SELCHANGING});
  dlg.refuse = false;
  Mouse(bar, QEvent::MouseButtonPress, at);
  EXPECT_EQ(tab->GetCurSel(), 2);
  // codes still holds the refused question; the second click adds a question and, once that is let
  // through, the change.
  EXPECT_EQ(dlg.codes, (std::vector<UINT>{TCN_SELCHANGING, TCN_SELCHANGING, TCN_SELCHANGE}));
  EXPECT_EQ(tab->SetCurSel(1), 2);
  EXPECT_EQ(dlg.codes.size(), 3u);
  // The panel lies inside the window, below the tabs.
  RECT panel{0, 0, 200, 100};
  // FALSE turns a window rectangle into the panel's area and TRUE goes the other way, so the two
  // calls together give back the left edge of 0 and the bottom of 100.
  tab->AdjustRect(FALSE, &panel);
  EXPECT_GT(panel.top, r.Height() - 1);
  tab->AdjustRect(TRUE, &panel);
  EXPECT_EQ(panel.left, 0);
  EXPECT_EQ(panel.bottom, 100);
}

// Starts each test with 34 rows: four priced ones at 0 to 3 and thirty fillers behind them, enough
// to make the list scroll.
class ListViewTest : public CommonControlsTest {
 protected:
  void SetUp() override {
    CommonControlsTest::SetUp();
    list = Control<CListCtrl>(kList);
    EXPECT_EQ(list->InsertColumn(0, "code", LVCFMT_LEFT, 50), 0);
    EXPECT_EQ(list->InsertColumn(1, "price", LVCFMT_RIGHT, 60), 1);
    const char* rows[][2] = {{"7203", "2500"}, {"6758", "13000"}, {"9984", "800"}, {"1301", "3100"}};
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(list->InsertItem(i, rows[i][0]), i);
      list->SetItemText(i, 1, rows[i][1]);
      // The price is stored as a number as well, for sorting: compared as text, "800" would rank
      // above "13000".
      list->SetItemData(i, static_cast<DWORD_PTR>(std::atoi(rows[i][1])));
    }
    for (int i = 0; i < 30; ++i) list->InsertItem(list->GetItemCount(), "filler");
  }
  // Gives a point to click in the coordinates of the viewport, which is where Qt's item views
  // receive mouse events. GetItemRect answers in the whole widget's coordinates, so the point is
  // mapped across. Column 1 starts where column 0 ends, hence that width plus 10.
  QPoint ViewportPoint(int row, int column) {
    CRect r;
    list->GetItemRect(row, &r);
    QTreeWidget* view = Widget<QTreeWidget>(kList);
    const int x = column == 0 ? 10 : list->GetColumnWidth(0) + 10;
    return view->viewport()->mapFrom(view, QPoint(r.left + x, r.CenterPoint().y));
  }
  CListCtrl* list = nullptr;
};

// Gets the two items' data, not their row numbers; the third argument is what the caller gave
// SortItems. Comparing instead of subtracting cannot overflow.
int CompareByPrice(LPARAM a, LPARAM b, LPARAM descending) {
  const int order = a < b ? -1 : a > b ? 1 : 0;
  return descending ? -order : order;
}

TEST_F(ListViewTest, ItemsSubItemsAndHeaderClickSorting) {
  EXPECT_STREQ(list->GetItemText(1, 1), "13000");
  EXPECT_EQ(list->InsertItem(99, "last"), 34);  // past the end goes to the end
  EXPECT_FALSE(list->SetItemText(0, 5, "x"));
  list->SetItemState(2, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  // A header click tells the parent the column; the parent sorts by the items' values.
  QTreeWidget* view = Widget<QTreeWidget>(kList);
  dlg.listNotes.clear();
  emit view->header()->sectionClicked(1);
  ASSERT_EQ(dlg.listNotes.size(), 1u);
  EXPECT_EQ(dlg.listNotes[0].hdr.code, LVN_COLUMNCLICK);
  EXPECT_EQ(dlg.listNotes[0].iSubItem, 1);
  for (int i = 34; i >= 4; --i) list->DeleteItem(i);
  // The data is 2500, 13000, 800 and 3100; in descending order this puts 9984, with its 800, in
  // the last row.
  ASSERT_TRUE(list->SortItems(CompareByPrice, TRUE));
  std::vector<std::string> codes;
  for (int i = 0; i < list->GetItemCount(); ++i) codes.push_back(list->GetItemText(i, 0).GetString());
  EXPECT_EQ(codes, (std::vector<std::string>{"6758", "1301", "7203", "9984"}));
  // The selected row moved with its item.
  EXPECT_EQ(list->GetNextItem(-1, LVNI_SELECTED), 3);
  EXPECT_EQ(list->GetNextItem(-1, LVNI_FOCUSED), 3);
  EXPECT_EQ(list->GetItemData(3), 800u);
}

TEST_F(ListViewTest, RowsAddedWithRedrawOffShowAtItsReturn) {
  QTreeWidget* view = Widget<QTreeWidget>(kList);
  // Only painting stops: rows are still added and can be read back at once, so 34 + 50 gives 84
  // with the redraw off.
  list->SendMessage(WM_SETREDRAW, FALSE);
  EXPECT_FALSE(view->updatesEnabled());
  for (int i = 0; i < 50; ++i) list->InsertItem(list->GetItemCount(), "more");
  EXPECT_EQ(list->GetItemCount(), 84);
  EXPECT_STREQ(list->GetItemText(83, 0), "more");
  list->SendMessage(WM_SETREDRAW, TRUE);
  EXPECT_TRUE(view->updatesEnabled());
}

TEST_F(ListViewTest, SelectionChangesAreToldByItem) {
  list->SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
  ASSERT_EQ(dlg.listNotes.size(), 1u);
  EXPECT_EQ(dlg.listNotes[0].hdr.code, LVN_ITEMCHANGED);
  EXPECT_EQ(dlg.listNotes[0].iItem, 1);
  EXPECT_EQ(dlg.listNotes[0].uNewState, LVIS_SELECTED);
  EXPECT_EQ(dlg.listNotes[0].lParam, 13000);
  // A click on another row: the old one loses, the new one gains.
  QTreeWidget* view = Widget<QTreeWidget>(kList);
  dlg.listNotes.clear();
  Mouse(view->viewport(), QEvent::MouseButtonPress, ViewportPoint(3, 0));
  Mouse(view->viewport(), QEvent::MouseButtonRelease, ViewportPoint(3, 0));
  ASSERT_EQ(dlg.listNotes.size(), 2u);
  EXPECT_EQ(dlg.listNotes[0].iItem, 1);
  EXPECT_EQ(dlg.listNotes[0].uOldState, LVIS_SELECTED);
  EXPECT_EQ(dlg.listNotes[1].iItem, 3);
  EXPECT_EQ(dlg.listNotes[1].uNewState, LVIS_SELECTED);
  // Ctrl adds to the selection.
  Mouse(view->viewport(), QEvent::MouseButtonPress, ViewportPoint(0, 0), Qt::ControlModifier);
  Mouse(view->viewport(), QEvent::MouseButtonRelease, ViewportPoint(0, 0), Qt::ControlModifier);
  EXPECT_EQ(list->GetSelectedCount(), 2u);
  std::vector<int> selected;
  // The walk goes by row, not by the order of clicking: row 0 was added last and comes first.
  // GetNextSelectedItem moves pos on, and null ends the loop.
  for (POSITION pos = list->GetFirstSelectedItemPosition(); pos != nullptr;)
    selected.push_back(list->GetNextSelectedItem(pos));
  EXPECT_EQ(selected, (std::vector<int>{0, 3}));
  // Without full-row selection a click on the second column takes nothing; with it, the row.
  Mouse(view->viewport(), QEvent::MouseButtonPress, ViewportPoint(2, 1));
  EXPECT_EQ(list->GetSelectedCount(), 0u);
  list->SetExtendedStyle(LVS_EX_FULLROWSELECT);
  Mouse(view->viewport(), QEvent::MouseButtonPress, ViewportPoint(2, 1));
  EXPECT_EQ(list->GetNextItem(-1, LVNI_SELECTED), 2);
}

TEST_F(ListViewTest, HitTestEnsureVisibleAndBeginDrag) {
  QTreeWidget* view = Widget<QTreeWidget>(kList);
  const QPoint second = view->viewport()->mapTo(view, ViewportPoint(1, 1));
  const QPoint first = view->viewport()->mapTo(view, ViewportPoint(1, 0));
  UINT flags = 0;
  struct Hit {
    QPoint at;
    DWORD ex;
    int item;
  } hits[] = {{first, 0, 1}, {second, 0, -1}, {second, LVS_EX_FULLROWSELECT, 1}, {QPoint(5, 5000), 0, -1}};
  for (const Hit& h : hits) {
    list->SetExtendedStyle(h.ex);
    EXPECT_EQ(list->HitTest(CPoint(h.at.x(), h.at.y()), &flags), h.item);
    EXPECT_EQ(flags, h.item >= 0 ? LVHT_ONITEMLABEL : LVHT_NOWHERE);
  }
  LVHITTESTINFO info{};
  info.pt = POINT{second.x(), second.y()};
  // SubItemHitTest finds the row from its second column even with full-row selection off, where
  // HitTest gave -1 for the same point.
  EXPECT_EQ(list->SubItemHitTest(&info), 1);
  EXPECT_EQ(info.iSubItem, 1);
  // A row far down comes into view.
  EXPECT_EQ(list->GetTopIndex(), 0);
  EXPECT_LT(list->GetCountPerPage(), 30);
  ASSERT_TRUE(list->EnsureVisible(33, FALSE));
  EXPECT_GT(list->GetTopIndex(), 0);
  CRect r;
  list->GetItemRect(33, &r);
  EXPECT_LE(r.bottom, view->height());
  // Pressing on a row and moving away starts the parent's drag, not Qt's.
  list->EnsureVisible(0, FALSE);
  dlg.listNotes.clear();
  const QPoint p = ViewportPoint(0, 0);
  Mouse(view->viewport(), QEvent::MouseButtonPress, p);
  // Qt takes the first move as the start of a drag and the next as the drag.
  for (int dy : {5, 30}) {
    QMouseEvent move(QEvent::MouseMove, QPointF(p + QPoint(0, dy)), QPointF(view->viewport()->mapToGlobal(p)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &move);
  }
  ASSERT_FALSE(dlg.listNotes.empty());
  // The press may add selection notes first, so only the last note is looked at.
  EXPECT_EQ(dlg.listNotes.back().hdr.code, LVN_BEGINDRAG);
  EXPECT_EQ(dlg.listNotes.back().iItem, 0);
}

TEST_F(CommonControlsTest, RangeControlThumbsStayInOrder) {
  auto* range = Control<CRangeCtrl>(kRange);
  range->SetRange(-50, 50);
  range->SetLowerValue(-100);
  range->SetUpperValue(20);
  EXPECT_EQ(range->GetLowerValue(), -50);
  range->SetLowerValue(40);
  EXPECT_EQ(range->GetLowerValue(), 20);  // not past the upper one
  range->SetLowerValue(-10);
  // The new range pulls both values in: the lower one from -10 up to 0, the upper one from 20 down
  // to 10.
  range->SetRange(0, 10);
  EXPECT_EQ(range->GetLowerValue(), 0);
  EXPECT_EQ(range->GetUpperValue(), 10);
  range->SetRange(0, 100);
  range->SetUpperValue(60);
  // Dragging the lower thumb past the upper one stops at it.
  QWidget* w = Widget<QWidget>(kRange);
  const int width = w->width();
  // The track keeps 4 pixels free at each end and spans 100 units: in a width of 208, value 80
  // lies at 4 + 80 * 200 / 100 = 164.
  auto xOf = [&](int v) { return 4 + v * (width - 8) / 100; };
  Mouse(w, QEvent::MouseButtonPress, QPoint(xOf(0), w->height() / 2));
  QMouseEvent move(QEvent::MouseMove, QPointF(xOf(80), w->height() / 2), QPointF(w->mapToGlobal(QPoint(xOf(80), 5))),
                   Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(w, &move);
  Mouse(w, QEvent::MouseButtonRelease, QPoint(xOf(80), w->height() / 2));
  EXPECT_EQ(range->GetLowerValue(), 60);
  EXPECT_EQ(range->GetUpperValue(), 60);
  std::vector<UINT> codes;
  for (const NMRANGE& n : dlg.rangeNotes) codes.push_back(n.hdr.code);
  // One move gives two notes, the changed value first and then the move itself, framed by the
  // press and the release.
  EXPECT_EQ(codes, (std::vector<UINT>{RCN_MOUSEDOWN, RCN_CHANGE, RCN_MOUSEMOVE, RCN_MOUSEUP}));
  EXPECT_EQ(dlg.rangeNotes.back().lower, 60);
}

}  // namespace
