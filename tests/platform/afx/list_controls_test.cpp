// Combo boxes, list boxes, multi-line edits and members attached to template controls, driven as
// the user and the program would.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <cstdio>
#include <vector>

#include "platform/afx/controls.h"
#include "platform/afx/ddx.h"
#include "platform/afx/dialog.h"
#include "platform/afx/dialog_controls.h"
#include "platform/afx/resources.h"
#include "platform/win/test_hooks.h"
#include "platform/win/text.h"
#include "test_windows.h"
#include "tests/support/x_input.h"

namespace {

constexpr int kPick = 1101;     // drop-down list, sorted
constexpr int kListControlsName = 1102;     // drop-down
constexpr int kIssues = 1103;   // list box, sorted
constexpr int kMarks = 1104;    // list box, extended selection
constexpr int kOrder = 1105;    // drag list box
constexpr int kListControlsNote = 1106;     // multi-line edit
constexpr int kOkay = IDOK;

const std::string kListControlsCaption = Utf8ToCp932("一覧");

const DialogControlResource kListControlsControls[] = {
    {ControlKind::ComboBox, kPick, "", {7, 7, 80, 60}, CBS_DROPDOWNLIST | CBS_SORT | WS_TABSTOP},
    {ControlKind::ComboBox, kListControlsName, "", {92, 7, 80, 60}, CBS_DROPDOWN | WS_TABSTOP},
    {ControlKind::ListBox, kIssues, "", {7, 24, 80, 50}, LBS_SORT | LBS_NOTIFY | WS_VSCROLL | WS_TABSTOP},
    {ControlKind::ListBox, kMarks, "", {92, 24, 80, 50}, LBS_EXTENDEDSEL | LBS_NOTIFY | WS_TABSTOP},
    {ControlKind::ListBox, kOrder, "", {177, 24, 80, 50}, LBS_NOTIFY | WS_TABSTOP},
    {ControlKind::Edit, kListControlsNote, "", {7, 80, 165, 30}, ES_MULTILINE | ES_WANTRETURN | WS_VSCROLL | WS_TABSTOP},
    {ControlKind::Button, kOkay, "OK", {177, 96, 50, 14}, BS_DEFPUSHBUTTON | WS_TABSTOP},
};
const DialogResource kListControlsDialogs[] = {{300, kListControlsCaption.c_str(), nullptr, 0, {0, 0, 262, 116}, 0, kListControlsControls}};
const ResourceSet kListControlsResources{{}, {}, {}, {}, {}, {}, kListControlsDialogs};

// Counts the notifications it gets, by control and code.
class ListsDlg : public CDialog {
 public:
  ListsDlg() : CDialog(300) {}
  CComboBox m_pick;
  CDragListBox m_order;
  CString m_name;
  int m_pickIndex = -1;
  CString m_issue;
  std::vector<std::pair<int, int>> notes;

  int Count(int id, int code) const {
    int n = 0;
    for (const auto& [i, c] : notes) n += (i == id && c == code) ? 1 : 0;
    return n;
  }

 protected:
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    for (const char* t : {"Osaka", "tokyo", "Nagoya"}) m_pick.AddString(t);
    m_pick.SetCurSel(m_pick.FindStringExact(-1, "TOKYO"));
    return TRUE;
  }
  void DoDataExchange(CDataExchange* dx) override {
    DDX_Control(dx, kPick, m_pick);
    DDX_Control(dx, kOrder, m_order);
    DDX_CBString(dx, kListControlsName, m_name);
    DDX_CBIndex(dx, kPick, m_pickIndex);
    DDX_LBString(dx, kIssues, m_issue);
  }
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
    if (lParam != 0) notes.emplace_back(LOWORD(wParam), HIWORD(wParam));
    return CDialog::OnCommand(wParam, lParam);
  }
};

class ListControlsTest : public testing::Test {
 protected:
  void SetUp() override {
    AfxAddResourceSet(&kListControlsResources);
    ASSERT_TRUE(dlg.Create(300));
  }
  void TearDown() override {
    dlg.DestroyWindow();
    AfxRemoveResourceSet(&kListControlsResources);
  }
  template <class W>
  W* Widget(int id) {
    return qobject_cast<W*>(dlg.GetDlgItem(id)->Impl()->client.data());
  }
  void Type(QWidget* w, const QString& text) {
    for (QChar ch : text) {
      QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
      QApplication::sendEvent(w, &press);
    }
  }
  void Click(int id, int row, Qt::KeyboardModifiers modifiers = Qt::NoModifier, bool dbl = false) {
    auto* box = static_cast<CListBox*>(dlg.GetDlgItem(id));
    CRect r;
    ASSERT_NE(box->GetItemRect(row, &r), LB_ERR);
    QListView* list = Widget<QListView>(id);
    const QPoint p = list->viewport()->mapFrom(list, QPoint(r.CenterPoint().x, r.CenterPoint().y));
    for (QEvent::Type t : dbl ? std::vector{QEvent::MouseButtonPress, QEvent::MouseButtonRelease,
                                            QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease}
                              : std::vector{QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
      const bool up = t == QEvent::MouseButtonRelease;
      QMouseEvent e(t, QPointF(p), QPointF(list->viewport()->mapToGlobal(p)), Qt::LeftButton,
                    up ? Qt::NoButton : Qt::LeftButton, modifiers);
      QApplication::sendEvent(list->viewport(), &e);
    }
  }
  ListsDlg dlg;
};

TEST_F(ListControlsTest, MembersTakeOverTheTemplateControlsInTheirPlace) {
  EXPECT_EQ(dlg.GetDlgItem(kPick), &dlg.m_pick);
  EXPECT_EQ(dlg.GetDlgItem(kOrder), &dlg.m_order);
  // The tab order is the template's, the attached controls included.
  QWidget* w = dlg.Impl()->client;
  std::vector<int> order;
  for (QObject* o : w->children()) {
    for (int id : {kPick, kListControlsName, kIssues, kMarks, kOrder, kListControlsNote, kOkay}) {
      if (dlg.GetDlgItem(id)->Impl()->outer == o) order.push_back(id);
    }
  }
  EXPECT_EQ(order, (std::vector<int>{kPick, kListControlsName, kIssues, kMarks, kOrder, kListControlsNote, kOkay}));
  // The messages and the member reach the same control; the box keeps its edit's height.
  EXPECT_EQ(dlg.SendDlgItemMessage(kPick, CB_GETCOUNT), 3);
  CRect r;
  dlg.m_pick.GetWindowRect(&r);
  EXPECT_LT(r.Height(), 40);
}

TEST_F(ListControlsTest, ComboBoxItemsOrderAndSearch) {
  CComboBox& c = dlg.m_pick;
  // Sorted without regard to letter case; the selection follows its item.
  ASSERT_EQ(c.GetCount(), 3);
  CString t;
  const char* sorted[] = {"Nagoya", "Osaka", "tokyo"};
  for (int i = 0; i < 3; ++i) {
    c.GetLBText(i, t);
    EXPECT_STREQ(t, sorted[i]);
  }
  EXPECT_EQ(c.GetCurSel(), 2);
  EXPECT_EQ(c.AddString("Kobe"), 0);
  EXPECT_EQ(c.GetCurSel(), 3);
  c.GetWindowText(t);
  EXPECT_STREQ(t, "tokyo");
  // Item values survive the shifting of the rows.
  c.SetItemData(3, 77);
  EXPECT_EQ(c.InsertString(0, "Aomori"), 0);  // insertion ignores the order
  EXPECT_EQ(c.GetItemData(4), 77u);
  EXPECT_EQ(c.InsertString(9, "x"), CB_ERR);
  EXPECT_EQ(c.GetItemData(9), static_cast<DWORD_PTR>(CB_ERR));
  // Prefix search from after start, wrapping round; exact search; select by prefix.
  struct Find {
    int start;
    const char* text;
    bool exact;
    int row;
  } finds[] = {{-1, "o", false, 3}, {3, "o", false, 3}, {-1, "TOK", false, 4}, {-1, "tok", true, CB_ERR},
               {-1, "kobe", true, 1}, {-1, "", false, 0}, {-1, "z", false, CB_ERR}};
  for (const Find& f : finds) {
    EXPECT_EQ(f.exact ? c.FindStringExact(f.start, f.text) : c.FindString(f.start, f.text), f.row) << f.text;
  }
  EXPECT_EQ(c.SelectString(-1, "nag"), 2);
  EXPECT_EQ(c.SelectString(-1, "z"), CB_ERR);
  EXPECT_EQ(c.GetCurSel(), 2);
  // Deleting the selected item leaves none selected.
  EXPECT_EQ(c.DeleteString(2), 4);
  EXPECT_EQ(c.GetCurSel(), CB_ERR);
  EXPECT_EQ(c.DeleteString(4), CB_ERR);
  char buffer[16];
  EXPECT_EQ(dlg.SendDlgItemMessage(kPick, CB_GETLBTEXT, 1, reinterpret_cast<LPARAM>(buffer)), 4);
  EXPECT_STREQ(buffer, "Kobe");
  c.ResetContent();
  EXPECT_EQ(c.GetCount(), 0);
  // The first item of an empty box is not selected (Qt would select it).
  c.AddString("Sendai");
  EXPECT_EQ(c.GetCurSel(), CB_ERR);
  EXPECT_TRUE(dlg.notes.empty());  // nothing the program did notified
}

TEST_F(ListControlsTest, ComboBoxNotifiesWhatTheUserDoes) {
  Widget<QComboBox>(kPick)->setCurrentIndex(0);  // the user picks "Nagoya"
  EXPECT_EQ(dlg.Count(kPick, CBN_SELCHANGE), 1);
  EXPECT_EQ(dlg.m_pick.GetCurSel(), 0);
  CString text;
  dlg.m_pick.GetWindowText(text);
  EXPECT_STREQ(text, "Nagoya");
  dlg.m_pick.ShowDropDown();
  EXPECT_EQ(dlg.Count(kPick, CBN_DROPDOWN), 1);
  EXPECT_TRUE(dlg.m_pick.GetDroppedState());
  dlg.m_pick.ShowDropDown(FALSE);
  EXPECT_EQ(dlg.Count(kPick, CBN_CLOSEUP), 1);
  // The list left without a choice says so once the close is through; a choice (the list's item
  // clicked, or a key in the closed box) is confirmed instead.
  QCoreApplication::processEvents();
  EXPECT_EQ(dlg.Count(kPick, CBN_SELENDCANCEL), 1);
  dlg.m_pick.ShowDropDown();
  dlg.m_pick.ShowDropDown(FALSE);
  emit Widget<QComboBox>(kPick)->activated(1);
  QCoreApplication::processEvents();
  EXPECT_EQ(dlg.Count(kPick, CBN_SELENDOK), 1);
  EXPECT_EQ(dlg.Count(kPick, CBN_SELENDCANCEL), 1);
  // Typing into a drop-down's edit, within its limit.
  auto* name = static_cast<CComboBox*>(dlg.GetDlgItem(kListControlsName));
  name->LimitText(4);
  Type(Widget<QComboBox>(kListControlsName)->lineEdit(), QString::fromUtf8("日本x"));
  name->GetWindowText(text);
  EXPECT_EQ(text.GetString(), Utf8ToCp932("日本"));
  EXPECT_EQ(dlg.Count(kListControlsName, CBN_EDITCHANGE), 2);
  EXPECT_FALSE(dlg.m_pick.LimitText(4));  // a drop-down list has no edit
}

TEST_F(ListControlsTest, ComboAndListBoxDataExchange) {
  auto* issues = static_cast<CListBox*>(dlg.GetDlgItem(kIssues));
  for (const char* t : {"7203 Toyota", "6758 Sony", "9984 Soft"}) issues->AddString(t);
  dlg.m_name = "free text";
  dlg.m_pickIndex = 0;
  dlg.m_issue = "9984";
  dlg.UpdateData(FALSE);
  CString text;
  dlg.GetDlgItemText(kListControlsName, text);
  EXPECT_STREQ(text, "free text");
  EXPECT_EQ(dlg.m_pick.GetCurSel(), 0);
  EXPECT_EQ(issues->GetCurSel(), 2);
  // From the controls, as a script enters them.
  AfxSetControlValue(&dlg.m_pick, "Osaka");
  AfxSetControlValue(issues, "6758 Sony");
  AfxSetControlValue(dlg.GetDlgItem(kListControlsName), "typed");
  ASSERT_TRUE(dlg.UpdateData(TRUE));
  EXPECT_EQ(dlg.m_pickIndex, 1);
  EXPECT_STREQ(dlg.m_issue, "6758 Sony");
  EXPECT_STREQ(dlg.m_name, "typed");
  EXPECT_EQ(dlg.Count(kPick, CBN_SELCHANGE), 1);
}

TEST_F(ListControlsTest, ListBoxSelectionsByClicksAndCalls) {
  auto* single = static_cast<CListBox*>(dlg.GetDlgItem(kIssues));
  auto* multi = static_cast<CListBox*>(dlg.GetDlgItem(kMarks));
  for (const char* t : {"c", "a", "b"}) {
    single->AddString(t);
    multi->AddString(t);
  }
  CString t;
  single->GetText(0, t);
  EXPECT_STREQ(t, "a");
  multi->GetText(0, t);
  EXPECT_STREQ(t, "c");  // unsorted
  // A one-selection box: calls select quietly, a click notifies, a double-click too.
  EXPECT_EQ(single->SetCurSel(1), 1);
  EXPECT_EQ(single->SetCurSel(5), LB_ERR);
  EXPECT_EQ(single->GetCurSel(), LB_ERR);
  EXPECT_EQ(single->GetSelCount(), LB_ERR);
  EXPECT_EQ(dlg.Count(kIssues, LBN_SELCHANGE), 0);
  Click(kIssues, 2);
  EXPECT_EQ(single->GetCurSel(), 2);
  EXPECT_EQ(dlg.Count(kIssues, LBN_SELCHANGE), 1);
  Click(kIssues, 1, Qt::NoModifier, true);
  EXPECT_EQ(dlg.Count(kIssues, LBN_DBLCLK), 1);
  // An extended-selection box: shift extends, ctrl toggles; the calls of one-selection boxes fail.
  Click(kMarks, 0);
  Click(kMarks, 2, Qt::ShiftModifier);
  Click(kMarks, 1, Qt::ControlModifier);
  int rows[3] = {-1, -1, -1};
  EXPECT_EQ(multi->GetSelCount(), 2);
  EXPECT_EQ(multi->GetSelItems(3, rows), 2);
  EXPECT_EQ(rows[0], 0);
  EXPECT_EQ(rows[1], 2);
  EXPECT_EQ(multi->GetCurSel(), 1);  // the caret
  EXPECT_EQ(multi->SetCurSel(0), LB_ERR);
  EXPECT_GE(dlg.Count(kMarks, LBN_SELCHANGE), 3);
  EXPECT_EQ(multi->SetSel(-1, FALSE), 0);
  EXPECT_EQ(multi->GetSelCount(), 0);
  EXPECT_EQ(multi->SetSel(7), LB_ERR);
  EXPECT_EQ(dlg.SendDlgItemMessage(kMarks, LB_SETSEL, TRUE, 1), 0);
  EXPECT_EQ(multi->GetSel(1), 1);
  EXPECT_EQ(multi->GetSel(3), LB_ERR);
}

// Rows added one after the other reach the view together, before anything that needs them there
// or when the loop comes round; with redrawing off they wait for it to come back on.
TEST_F(ListControlsTest, AddedRowsReachTheViewTogetherAndWaitForRedraw) {
  auto* sorted = static_cast<CListBox*>(dlg.GetDlgItem(kIssues));
  const QAbstractItemModel* view = Widget<QListView>(kIssues)->model();
  char text[8];
  for (int i = 0; i < 300; ++i) {
    std::snprintf(text, sizeof text, "r%03d", i * 2);
    sorted->AddString(text);
  }
  sorted->AddString("r001");  // into the middle, after rows the view has not been told of
  EXPECT_EQ(sorted->GetCount(), 301);
  CString t;
  sorted->GetText(1, t);
  EXPECT_STREQ(t, "r001");
  EXPECT_EQ(view->rowCount(), 301);
  EXPECT_EQ(view->data(view->index(300, 0)).toString(), QString("r598"));
  for (const char* more : {"r700", "r701"}) sorted->AddString(more);
  EXPECT_EQ(sorted->SetCurSel(302), 302) << "a row the view had not been told of yet";
  EXPECT_EQ(sorted->GetCurSel(), 302);
  sorted->AddString("r702");
  RunPending();
  EXPECT_EQ(view->rowCount(), 304) << "the loop tells the view of the rows left";

  auto* marks = static_cast<CListBox*>(dlg.GetDlgItem(kMarks));
  const QListView* list = Widget<QListView>(kMarks);
  dlg.SendDlgItemMessage(kMarks, WM_SETREDRAW, FALSE);
  for (const char* row : {"x", "y", "z"}) marks->AddString(row);
  RunPending();
  EXPECT_EQ(list->model()->rowCount(), 0);
  EXPECT_FALSE(list->updatesEnabled());
  EXPECT_EQ(marks->GetCount(), 3);
  dlg.SendDlgItemMessage(kMarks, WM_SETREDRAW, TRUE);
  EXPECT_EQ(list->model()->rowCount(), 3);
  EXPECT_TRUE(list->updatesEnabled());
  EXPECT_EQ(marks->DeleteString(0), 2);
  EXPECT_EQ(list->model()->rowCount(), 2);
}

// Rows taken away (cleared or deleted) leave nothing behind in the rows added after them: no
// text, no value, and the view shows the new rows.
TEST_F(ListControlsTest, RowsAddedAfterAClearOrADeleteAreNewRows) {
  auto* marks = static_cast<CListBox*>(dlg.GetDlgItem(kMarks));
  const QAbstractItemModel* view = Widget<QListView>(kMarks)->model();
  for (const char* row : {"long old row one", "long old row two", "long old row three"}) marks->AddString(row);
  for (int i = 0; i < 3; ++i) marks->SetItemData(i, 100 + i);
  marks->ResetContent();
  EXPECT_EQ(marks->GetCount(), 0);
  EXPECT_EQ(marks->AddString("a"), 0);
  EXPECT_EQ(marks->AddString("c"), 1);
  EXPECT_EQ(marks->InsertString(1, "b"), 1);
  EXPECT_EQ(marks->DeleteString(0), 2);
  EXPECT_EQ(marks->AddString("d"), 2);
  const char* const expected[] = {"b", "c", "d"};
  RunPending();
  ASSERT_EQ(marks->GetCount(), 3);
  ASSERT_EQ(view->rowCount(), 3);
  for (int i = 0; i < 3; ++i) {
    CString t;
    marks->GetText(i, t);
    EXPECT_STREQ(t, expected[i]) << "row " << i;
    EXPECT_EQ(view->data(view->index(i, 0)).toString(), QString(expected[i])) << "row " << i;
    EXPECT_EQ(marks->GetItemData(i), 0u) << "row " << i;
  }
  EXPECT_EQ(marks->FindStringExact(-1, "long old row two"), LB_ERR);
}

TEST_F(ListControlsTest, DragListBoxMovesAnItemWithItsValue) {
  CDragListBox& box = dlg.m_order;
  for (const char* t : {"date", "open", "high", "low"}) box.AddString(t);
  for (int i = 0; i < 4; ++i) box.SetItemData(i, static_cast<DWORD_PTR>(100 + i));
  auto order = [&] {
    std::string s;
    for (int i = 0; i < box.GetCount(); ++i) {
      CString t;
      box.GetText(i, t);
      s += t.GetString() + std::string(":") + std::to_string(box.GetItemData(i)) + " ";
    }
    return s;
  };
  CRect r;
  box.GetItemRect(1, &r);
  box.Dropped(3, r.CenterPoint());  // "low" onto "open": before it
  EXPECT_EQ(order(), "date:100 low:103 open:101 high:102 ");
  EXPECT_EQ(box.GetCurSel(), 1);
  box.Dropped(0, CPoint(5, 2000));  // below the last item: to the end
  EXPECT_EQ(order(), "low:103 open:101 high:102 date:100 ");
  box.Dropped(9, CPoint(5, 5));  // no such item
  EXPECT_EQ(box.GetCount(), 4);
}

TEST_F(ListControlsTest, ListBoxShowsItsOwnersFont) {
  LOGFONT lf{};
  lf.lfHeight = -12;
  lf.lfCharSet = SHIFTJIS_CHARSET;
  lf.lfPitchAndFamily = FIXED_PITCH;
  const std::string face = Utf8ToCp932("ＭＳ ゴシック");
  std::copy(face.begin(), face.end(), lf.lfFaceName);
  CFont font;
  font.CreateFontIndirect(&lf);
  dlg.GetDlgItem(kIssues)->SetFont(&font);
  const QFont shown = Widget<QListView>(kIssues)->font();
  EXPECT_EQ(shown.family(), QString::fromUtf8("IPAGothic"));
  EXPECT_EQ(shown.pixelSize(), 12);
}

TEST_F(ListControlsTest, MultiLineEditKeepsCrLfAndCountsBytes) {
  auto* note = static_cast<CEdit*>(dlg.GetDlgItem(kListControlsNote));
  const std::string text = Utf8ToCp932("一行目\r\nline2\r\n");
  note->SetWindowText(text.c_str());
  EXPECT_EQ(Widget<QPlainTextEdit>(kListControlsNote)->toPlainText(), QString::fromUtf8("一行目\nline2\n"));
  CString back;
  note->GetWindowText(back);
  EXPECT_EQ(back.GetString(), text);
  EXPECT_EQ(note->GetLineCount(), 3);
  // Byte offsets count each double-byte character as two bytes and each line break as CR LF.
  note->SetSel(8, 12);
  int start = 0;
  int end = 0;
  note->GetSel(start, end);
  EXPECT_EQ(start, 8);
  EXPECT_EQ(end, 12);
  EXPECT_EQ(Widget<QPlainTextEdit>(kListControlsNote)->textCursor().selectedText(), QString::fromUtf8("line"));
  note->SetSel(-1, 0);
  note->SetSel(0, -1);
  note->ReplaceSel("a\r\nb");
  note->GetWindowText(back);
  EXPECT_STREQ(back, "a\r\nb");
  // Typing past the limit is taken back and told.
  dlg.notes.clear();
  note->LimitText(5);
  note->SetSel(-1, -1);
  QTextCursor c = Widget<QPlainTextEdit>(kListControlsNote)->textCursor();
  c.movePosition(QTextCursor::End);
  Widget<QPlainTextEdit>(kListControlsNote)->setTextCursor(c);
  Type(Widget<QPlainTextEdit>(kListControlsNote), QString::fromUtf8("cd"));
  note->GetWindowText(back);
  EXPECT_STREQ(back, "a\r\nbc");
  EXPECT_EQ(dlg.Count(kListControlsNote, EN_MAXTEXT), 1);
  EXPECT_TRUE(note->GetModify());
}

TEST_F(ListControlsTest, ModalDialogTakesScriptedListValues) {
  dlg.DestroyWindow();
  testhooks::QueueAnswer({.kind = testhooks::Kind::Dialog, .button = IDOK, .fields = {{kPick, "Osaka"}, {kListControlsName, "x"}}});
  ListsDlg modal;
  EXPECT_EQ(modal.DoModal(), IDOK);
  EXPECT_EQ(modal.m_pickIndex, 1);
  EXPECT_STREQ(modal.m_name, "x");
  EXPECT_EQ(modal.m_pick.m_hWnd, 0u);
}

using ListControlsOnX = ListControlsTest;

// A person's clicks on a list box select and notify as the layer's own clicks do, and typed keys
// reach the edit that the click gave the focus.
TEST_F(ListControlsOnX, RealClicksSelectListItemsAndKeysReachTheEdit) {
  SKIP_UNLESS_ON_X();
  auto* single = static_cast<CListBox*>(dlg.GetDlgItem(kIssues));
  for (const char* t : {"c", "a", "b"}) single->AddString(t);
  ASSERT_TRUE(ShowAndActivate(dlg));
  auto screenPoint = [&](CWnd* control, CPoint p) {
    control->ClientToScreen(&p);
    return p;
  };
  CRect row;
  ASSERT_NE(single->GetItemRect(2, &row), LB_ERR);
  QListView* list = Widget<QListView>(kIssues);
  const QPoint inList = list->viewport()->mapToGlobal(list->viewport()->mapFrom(list, QPoint(row.CenterPoint().x, row.CenterPoint().y)));
  CWnd* note = dlg.GetDlgItem(kListControlsNote);
  const CPoint inNote = screenPoint(note, CPoint(10, 10));
  XDriver driver([&](XInput& x) {
    x.Click(inList.x(), inList.y());
    x.Click(inNote.x, inNote.y);
    x.Key("h");
    x.Key("i");
  });
  RunUntil([&] {
    CString text;
    note->GetWindowText(text);
    return text == "hi";
  });
  driver.Join();
  RunPending();
  EXPECT_EQ(single->GetCurSel(), 2);
  EXPECT_EQ(dlg.Count(kIssues, LBN_SELCHANGE), 1);
  CString text;
  note->GetWindowText(text);
  EXPECT_STREQ(text, "hi");
}

}  // namespace
