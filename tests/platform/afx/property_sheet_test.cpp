/*
 * Runs property sheets of up to three similar pages and checks which pages get a window, exchange
 * their values, are applied or are reset. The fixture registers the page templates before a test
 * and removes them afterwards. Answers are queued before DoModal; a callback works on the live
 * sheet and returns the button to press, or 0 when it has already dealt with the ending itself. A
 * page's window is made when the page is first shown, so pages that were not visited are neither
 * validated nor changed. The last test uses real X keys instead of a queued answer.
 */
#include "platform/afx/property_sheet.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTabBar>
#include <cstdlib>
#include <filesystem>

#include "platform/afx/controls.h"
#include "platform/afx/ddx.h"
#include "platform/afx/resources.h"
#include "platform/afx/win_app.h"
#include "platform/afx/wnd_class.h"
#include "platform/afx/wnd_impl.h"
#include "platform/win/test_hooks.h"
#include "platform/win/text.h"
#include "tests/support/picture_folder.h"
#include "tests/support/saved_picture.h"
#include "test_windows.h"
#include "tests/support/x_input.h"

namespace {

constexpr int kPropertySheetPeriod = 1;  // offsets from the page's template id
constexpr int kCheck = 2;
constexpr int kModify = 3;

// The resource tables below keep c_str() pointers into these strings, so the strings must be
// defined before the tables and must not change.
const std::string kDay = Utf8ToCp932("日足"), kWeek = Utf8ToCp932("週足"), kMonth = Utf8ToCp932("月足");
const std::string kLabel = Utf8ToCp932("期間(&P):");
const std::string kSheetCaption = Utf8ToCp932("計算の設定");

// Gives every page the same controls, with ids counted from its template id: for base 300 the edit
// is 301, the check box 302 and the Modify button 303. The tests use these numbers directly.
#define PAGE_CONTROLS(base)                                                                                \
  {                                                                                                        \
    {ControlKind::Static, -1, kLabel.c_str(), {7, 9, 40, 8}},                                              \
        {ControlKind::Edit, (base) + kPropertySheetPeriod, "", {50, 7, 40, 12}, ES_AUTOHSCROLL | WS_TABSTOP},           \
        {ControlKind::Button, (base) + kCheck, "Volume", {7, 24, 80, 10}, BS_AUTOCHECKBOX | WS_TABSTOP},   \
        {ControlKind::Button, (base) + kModify, "Modify", {7, 40, 50, 14}, WS_TABSTOP},                    \
  }
const DialogControlResource kDayControls[] = PAGE_CONTROLS(300);
const DialogControlResource kWeekControls[] = PAGE_CONTROLS(310);
const DialogControlResource kMonthControls[] = PAGE_CONTROLS(320);
#undef PAGE_CONTROLS
// The sizes differ on purpose: the third page is the tallest at 100 dialog units, and the picture
// test checks that the sheet makes room for it even while another page is shown.
const DialogResource kPropertySheetDialogs[] = {
    {300, kDay.c_str(), nullptr, 0, {0, 0, 180, 80}, 0, kDayControls},
    {310, kWeek.c_str(), nullptr, 0, {0, 0, 150, 60}, 0, kWeekControls},
    {320, kMonth.c_str(), nullptr, 0, {0, 0, 180, 100}, 0, kMonthControls},
};
const ResourceSet kPropertySheetResources{{}, {}, {}, {}, {}, {}, kPropertySheetDialogs};

// Counts the calls that the sheet makes to it and can refuse activation or Cancel, so that tests
// can see and steer how the sheet treats one page.
class PeriodPage : public CPropertyPage {
 public:
  // Keeps the template id as the base of the control ids, which lets one class serve all three
  // templates.
  explicit PeriodPage(UINT id) : CPropertyPage(id), base_(static_cast<int>(id)) {}
  int m_period = 20;
  int m_check = 0;
  // Counted before the values are checked, so it also rises when a value is then refused.
  int exchangesFromControls = 0;
  int applied = 0;
  int reset = 0;
  bool refuseActivation = false;
  bool refuseCancel = false;

  BOOL OnSetActive() override { return refuseActivation ? FALSE : CPropertyPage::OnSetActive(); }
  BOOL OnApply() override {
    ++applied;
    return CPropertyPage::OnApply();
  }
  void OnReset() override { ++reset; }
  BOOL OnQueryCancel() override { return refuseCancel ? FALSE : TRUE; }

 protected:
  // Runs in both directions: it fills the controls from the members and, when saving, reads them
  // back. The range check follows directly after the exchange of the same field, so that a failure
  // is tied to that field; 180 passes and 181 does not.
  void DoDataExchange(CDataExchange* dx) override {
    if (dx->m_bSaveAndValidate) ++exchangesFromControls;
    DDX_Text(dx, base_ + kPropertySheetPeriod, m_period);
    DDV_MinMaxInt(dx, m_period, 1, 180);
    DDX_Check(dx, base_ + kCheck, m_check);
  }
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
    // The high word is the notification code; testing it keeps other notifications of the button
    // from marking the page as modified.
    if (LOWORD(wParam) == base_ + kModify && HIWORD(wParam) == BN_CLICKED) {
      SetModified(TRUE);
      return TRUE;
    }
    return CPropertyPage::OnCommand(wParam, lParam);
  }

 private:
  int base_;
};

// The pages are members, so they live as long as the sheet that is given their addresses. They are
// already constructed when the constructor's body adds them.
class PeriodSheet : public CPropertySheet {
 public:
  explicit PeriodSheet(UINT select = 0) : CPropertySheet(kSheetCaption.c_str(), nullptr, select) {
    AddPage(&day);
    AddPage(&week);
    AddPage(&month);
  }
  PeriodPage day{300}, week{310}, month{320};
};

class PropertySheetTest : public testing::Test {
 protected:
  void SetUp() override { AfxAddResourceSet(&kPropertySheetResources); }
  void TearDown() override { AfxRemoveResourceSet(&kPropertySheetResources); }
};

// The cast is unchecked, so use this only in callbacks of sheets that were created as PeriodSheet,
// not with a plain CPropertySheet.
PeriodSheet* SheetOf(const testhooks::Shown& shown) { return static_cast<PeriodSheet*>(CWnd::FromHandle(shown.window)); }

// Looks the tab bar up by type among the sheet's widgets, so it works only while the sheet's
// window exists.
QTabBar* TabsOf(CPropertySheet* sheet) { return sheet->Impl()->client->findChild<QTabBar*>(); }

// Delivers the key straight to the control's widget, whatever has the focus, and returns after it
// was handled.
void Key(CWnd* control, int key) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
  QApplication::sendEvent(control->Impl()->client, &press);
}

TEST_F(PropertySheetTest, StartPageIsShownAndRecordedAndOnlyItsWindowIsMade) {
  // The last case asks for page 7 of three and gets the last one, index 2. In the third,
  // SetActivePage overrides the index given to the constructor.
  struct Case {
    UINT constructed;
    int chosen;  // SetActivePage before DoModal, -1 none
    int shown;
  } cases[] = {{0, -1, 0}, {2, -1, 2}, {0, 1, 1}, {7, -1, 2}};
  for (const Case& c : cases) {
    testhooks::Reset();
    PeriodSheet sheet(c.constructed);
    if (c.chosen >= 0) {
      EXPECT_TRUE(sheet.SetActivePage(c.chosen));
    }
    // The index is settled before any window exists; the callback then compares it with the live
    // sheet.
    EXPECT_EQ(sheet.GetActiveIndex(), c.shown);
    testhooks::QueueCallback([&](const testhooks::Shown& shown) {
      PeriodSheet* s = SheetOf(shown);
      EXPECT_EQ(s->GetActiveIndex(), c.shown);
      EXPECT_EQ(TabsOf(s)->currentIndex(), c.shown);
      for (int i = 0; i < 3; ++i) {
        // Exactly the shown page may have a window at this point.
        EXPECT_EQ(s->GetPage(i)->m_hWnd != 0, i == c.shown) << i;
      }
      EXPECT_TRUE(s->GetActivePage()->IsWindowVisible());
      return IDCANCEL;
    });
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    std::vector<testhooks::Shown> shown = testhooks::ShownSoFar();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].kind, testhooks::Kind::PropertySheet);
    EXPECT_EQ(shown[0].caption, kSheetCaption);
    EXPECT_EQ(shown[0].page, c.shown);
    EXPECT_EQ(shown[0].pages, (std::vector<std::string>{kDay, kWeek, kMonth}));
    EXPECT_EQ(shown[0].answer, IDCANCEL);
    // The handles are cleared once the sheet has closed, although the C++ objects live on.
    EXPECT_EQ(sheet.m_hWnd, 0u);
    EXPECT_EQ(sheet.day.m_hWnd, 0u);
  }
}

TEST_F(PropertySheetTest, OkExchangesEveryVisitedPageAndNoOther) {
  // The fields 301 and 321 belong to pages 0 and 2. Filling both takes the sheet from the first
  // page to the third and passes over the second.
  testhooks::QueueAnswer({.kind = testhooks::Kind::PropertySheet,
                          .button = IDOK,
                          .fields = {{301, "75"}},
                          .pageFields = {{2, {{321, "33"}, {322, "1"}}}}});
  PeriodSheet sheet;
  sheet.week.m_period = 0;  // out of range, but never shown: never checked, never changed
  EXPECT_EQ(sheet.DoModal(), IDOK);
  EXPECT_EQ(sheet.day.m_period, 75);
  EXPECT_EQ(sheet.month.m_period, 33);
  EXPECT_EQ(sheet.month.m_check, 1);
  EXPECT_EQ(sheet.week.m_period, 0);
  EXPECT_EQ(sheet.week.exchangesFromControls, 0);
  EXPECT_EQ(sheet.week.applied, 0);
  EXPECT_EQ(sheet.day.applied, 1);
  EXPECT_EQ(sheet.month.applied, 1);
}

// Reset reaches the day and week pages, which were shown, but not the month page, which was not.
TEST_F(PropertySheetTest, CancelKeepsTheMembersAndResetsTheVisitedPages) {
  testhooks::QueueAnswer({.button = IDCANCEL, .fields = {{301, "75"}}, .pageFields = {{1, {{311, "44"}}}}});
  PeriodSheet sheet;
  EXPECT_EQ(sheet.DoModal(), IDCANCEL);
  // Leaving the day page stored its value in the page; the caller copies nothing back on Cancel.
  EXPECT_EQ(sheet.week.m_period, 20);
  EXPECT_EQ(sheet.day.reset, 1);
  EXPECT_EQ(sheet.week.reset, 1);
  EXPECT_EQ(sheet.month.reset, 0);

  // A page may refuse the Cancel; the sheet then stays open.
  PeriodSheet refusing;
  refusing.day.refuseCancel = true;
  bool openAfterCancel = false;
  testhooks::QueueCallback([&](const testhooks::Shown& shown) {
    // The Cancel button and the closing of the window both have to ask the page, so both are tried
    // before the sheet is looked at.
    SheetOf(shown)->PressButton(PSBTN_CANCEL);
    SheetOf(shown)->SendMessage(WM_CLOSE);
    openAfterCancel = SheetOf(shown)->IsModalRunning();
    // The page would go on refusing; EndDialog ends the sheet without asking it, and its code
    // becomes the result of DoModal.
    SheetOf(shown)->EndDialog(IDABORT);
    return 0;
  });
  EXPECT_EQ(refusing.DoModal(), IDABORT);
  EXPECT_TRUE(openAfterCancel);
  EXPECT_EQ(refusing.day.reset, 0);
}

// With no window active (a box just went) a sheet without a parent stands over the main window,
// which takes no input meanwhile; the main window destroyed while the sheet runs (the session's
// end) takes the sheet with it, and DoModal returns as cancelled.
TEST_F(PropertySheetTest, WithNoWindowActiveTheSheetStandsOverTheMainWindowAndEndsWithIt) {
  // Deletes itself once its window is gone, so it must be created with new and not be used after
  // DestroyWindow.
  struct SelfDeleting : CWnd {
    void PostNcDestroy() override { delete this; }
  };
  CWinApp app;
  auto* main = new SelfDeleting;
  ASSERT_TRUE(main->CreateEx(0, kAfxWndClass, "main", WS_OVERLAPPEDWINDOW, RECT{0, 0, 600, 400}, nullptr, 0));
  // Saved because the object no longer exists after the run; the handle alone can still be tested.
  const HWND mainWnd = main->m_hWnd;
  app.m_pMainWnd = main;
  // The premise of the test: an active window would be taken as the owner in place of the main
  // window.
  ASSERT_EQ(CWnd::GetActiveWindow(), nullptr);
  PeriodSheet sheet;
  testhooks::QueueCallback([&](const testhooks::Shown& shown) {
    EXPECT_FALSE(main->IsWindowEnabled());
    EXPECT_EQ(SheetOf(shown)->GetParent(), main);
    // Cleared first, because destroying the window also deletes the object this points to.
    app.m_pMainWnd = nullptr;
    main->DestroyWindow();
    return 0;
  });
  EXPECT_EQ(sheet.DoModal(), IDCANCEL);
  EXPECT_FALSE(::IsWindow(mainWnd));
  EXPECT_EQ(sheet.m_hWnd, 0u);
}

// The page holds 181, one above the limit. Neither the tab nor OK may leave it, and the value is
// then set to 180 so that the final OK goes through.
TEST_F(PropertySheetTest, RefusedValueKeepsItsPageShownOnTabChangeAndOnOk) {
  bool stayedOnSwitch = false, tabPutBack = false, stayedOnOk = false;
  testhooks::QueueCallback([&](const testhooks::Shown& shown) {
    PeriodSheet* s = SheetOf(shown);
    s->day.SetDlgItemText(301, "181");
    testhooks::QueueButton(IDOK);  // the range message of the tab click
    // The check and its message box run inside this call, so the answer to the box had to be
    // queued beforehand.
    TabsOf(s)->setCurrentIndex(1);
    // Not only must the index stay: the second page's window must not have been made either.
    stayedOnSwitch = s->GetActiveIndex() == 0 && s->week.m_hWnd == 0;
    // The click had already moved the tab bar, so the sheet has to set it back to the page that
    // stays.
    tabPutBack = TabsOf(s)->currentIndex() == 0;
    testhooks::QueueButton(IDOK);  // the range message of OK
    s->PressButton(PSBTN_OK);
    stayedOnOk = s->IsModalRunning();
    s->day.SetDlgItemText(301, "180");
    return IDOK;
  });
  PeriodSheet sheet;
  EXPECT_EQ(sheet.DoModal(), IDOK);
  EXPECT_TRUE(stayedOnSwitch);
  EXPECT_TRUE(tabPutBack);
  EXPECT_TRUE(stayedOnOk);
  EXPECT_EQ(sheet.day.m_period, 180);
  std::vector<testhooks::Shown> shown = testhooks::ShownSoFar();
  // The sheet and the two range messages; the last OK raised none.
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(Cp932ToUtf8(shown[1].text), "1 から 180 までの整数を入力してください。");
  EXPECT_EQ(shown[2].kind, testhooks::Kind::MessageBox);
}

// A refused or impossible switch, as with index 5 of three pages, returns FALSE and keeps the
// current page visible. Switching by pointer to the willing third page shows that the sheet still
// works.
TEST_F(PropertySheetTest, PageRefusingActivationLeavesTheSheetWhereItWas) {
  PeriodSheet sheet;
  sheet.week.refuseActivation = true;
  testhooks::QueueCallback([&](const testhooks::Shown& shown) {
    PeriodSheet* s = SheetOf(shown);
    EXPECT_FALSE(s->SetActivePage(1));
    EXPECT_EQ(s->GetActiveIndex(), 0);
    EXPECT_TRUE(s->day.IsWindowVisible());
    EXPECT_FALSE(s->SetActivePage(5));
    EXPECT_TRUE(s->SetActivePage(&s->month));
    EXPECT_EQ(TabsOf(s)->currentIndex(), 2);
    EXPECT_FALSE(s->day.IsWindowVisible());
    return IDOK;
  });
  EXPECT_EQ(sheet.DoModal(), IDOK);
}

TEST_F(PropertySheetTest, ApplyIsEnabledByModifiedPagesAndAppliesWithoutClosing) {
  PeriodSheet sheet;
  testhooks::QueueCallback([&](const testhooks::Shown& shown) {
    PeriodSheet* s = SheetOf(shown);
    CWnd* apply = s->GetDlgItem(ID_APPLY_NOW);
    EXPECT_FALSE(apply->IsWindowEnabled());
    s->PressButton(PSBTN_APPLYNOW);  // disabled: nothing happens
    EXPECT_EQ(s->day.applied, 0);
    s->day.SetDlgItemText(301, "66");
    // 303 is the page's Modify button, whose click reaches SetModified(TRUE) through OnCommand and
    // so enables Apply.
    static_cast<CButton*>(s->day.GetDlgItem(303))->Click();
    EXPECT_TRUE(apply->IsWindowEnabled());
    s->PressButton(PSBTN_APPLYNOW);
    EXPECT_TRUE(s->IsModalRunning());
    EXPECT_EQ(s->day.applied, 1);
    // Apply has stored the typed value in the page while the sheet is still running, before any
    // OK.
    EXPECT_EQ(s->day.m_period, 66);
    EXPECT_FALSE(apply->IsWindowEnabled());
    EXPECT_FALSE(s->day.IsModified());
    return IDCANCEL;
  });
  EXPECT_EQ(sheet.DoModal(), IDCANCEL);

  PeriodSheet noApply;
  // Set before DoModal, because the buttons are made together with the sheet's window.
  noApply.m_psh.dwFlags |= PSH_NOAPPLYNOW;
  testhooks::QueueCallback([&](const testhooks::Shown& shown) {
    EXPECT_EQ(SheetOf(shown)->GetDlgItem(ID_APPLY_NOW), nullptr);
    return IDOK;
  });
  EXPECT_EQ(noApply.DoModal(), IDOK);
}

TEST_F(PropertySheetTest, EnterPressesOkAndEscapeCancels) {
  struct Case {
    int key;
    int result;
  } cases[] = {{Qt::Key_Return, IDOK}, {Qt::Key_Escape, IDCANCEL}};
  for (const Case& c : cases) {
    PeriodSheet sheet;
    testhooks::QueueCallback([&](const testhooks::Shown& shown) {
      PeriodSheet* s = SheetOf(shown);
      s->day.SetDlgItemText(301, "90");
      // The key goes to the edit field, not to a button: the sheet has to pick up Enter and Escape
      // from inside a page.
      Key(s->day.GetDlgItem(301), c.key);
      return 0;
    });
    EXPECT_EQ(sheet.DoModal(), c.result) << c.key;
    // Enter stores the typed 90; Escape leaves the member at its starting value of 20.
    EXPECT_EQ(sheet.day.m_period, c.result == IDOK ? 90 : 20);
  }
}

// Keys go where a person's keys go: to the focus of the active window. The shown sheet is that
// window, its page's first control has the focus, and a page switch moves the focus along.
TEST_F(PropertySheetTest, TheShownSheetTakesTheKeyboard) {
  PeriodSheet sheet;
  testhooks::QueueCallback([&](const testhooks::Shown& shown) {
    PeriodSheet* s = SheetOf(shown);
    // Activation may come only with later events, so the test lets them run until it holds.
    EXPECT_TRUE(RunUntil([&] { return CWnd::GetActiveWindow() == s; }));
    EXPECT_EQ(CWnd::GetFocus(), s->day.GetDlgItem(301));
    s->SetActivePage(2);
    EXPECT_TRUE(RunUntil([&] { return CWnd::GetFocus() == s->month.GetDlgItem(321); }));
    // The text goes to whatever widget has the focus, as a person's typing would. If the focus
    // went astray, the value checked at the end would be missing.
    QWidget* typing = QApplication::focusWidget();
    if (typing == nullptr) return IDCANCEL;
    static_cast<QLineEdit*>(typing)->setText("45");
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(typing, &enter);
    return 0;
  });
  EXPECT_EQ(sheet.DoModal(), IDOK);
  EXPECT_EQ(sheet.month.m_period, 45);
}

TEST_F(PropertySheetTest, SubsetsAndRepeatedRuns) {
  // A sheet of one page, as callers build for one bar kind.
  CPropertySheet one(kSheetCaption.c_str());
  PeriodPage month(320);
  one.AddPage(&month);
  // Adding the same page again has no effect; the count stays at 1.
  one.AddPage(&month);
  EXPECT_EQ(one.GetPageCount(), 1);
  // The same sheet runs twice, so its window and its page must be made afresh and still deliver
  // the new value.
  for (const char* typed : {"12", "34"}) {
    testhooks::QueueAnswer({.button = IDOK, .fields = {{321, typed}}});
    EXPECT_EQ(one.DoModal(), IDOK);
    EXPECT_EQ(month.m_period, std::atoi(typed));
  }
  EXPECT_EQ(testhooks::ShownSoFar().back().pages, std::vector<std::string>{kMonth});

  // The sheet starts on index 2. Removing the first page moves the month page to index 1, and it
  // must stay the active one.
  PeriodSheet sheet(2);
  sheet.RemovePage(&sheet.day);
  EXPECT_EQ(sheet.GetActiveIndex(), 1);
  EXPECT_EQ(sheet.GetActivePage(), &sheet.month);
  testhooks::QueueCallback([&](const testhooks::Shown& shown) {
    PeriodSheet* s = SheetOf(shown);
    s->RemovePage(&s->month);  // the shown page gives way to its neighbour
    EXPECT_EQ(s->GetActivePage(), &s->week);
    EXPECT_EQ(TabsOf(s)->count(), 1);
    s->RemovePage(0);  // the last page stays
    EXPECT_EQ(s->GetPageCount(), 1);
    return IDOK;
  });
  EXPECT_EQ(sheet.DoModal(), IDOK);

  CPropertySheet empty;
  // Without pages there is nothing to show: DoModal returns -1 at once. No queued answer may be
  // left over from the runs above either.
  EXPECT_EQ(empty.DoModal(), -1);
  EXPECT_EQ(testhooks::PendingAnswers(), 0u);
}

// The page refuses the queued Cancel, which would leave DoModal waiting forever. Instead a failure
// is reported and the call returns 0; the start value of -1 shows that the result was really
// assigned.
TEST_F(PropertySheetTest, SheetStillOpenAfterTheAnswerFailsTheTest) {
  PeriodSheet sheet;
  sheet.day.refuseCancel = true;
  testhooks::QueueButton(IDCANCEL);
  INT_PTR result = -1;
  EXPECT_NONFATAL_FAILURE(result = sheet.DoModal(), "still open");
  EXPECT_EQ(result, 0);
}

TEST_F(PropertySheetTest, SheetPicture) {
  // One picture per platform, to look at side by side.
  PictureFolder pictures;
  const std::string out = pictures + ("property-sheet-" + QGuiApplication::platformName().toStdString() + ".png");
  testhooks::QueueCallback([&](const testhooks::Shown& shown) {
    PeriodSheet* s = SheetOf(shown);
    s->SetActivePage(1);
    CRect client, page, ok;
    s->GetClientRect(&client);
    s->week.GetWindowRect(&page);
    s->GetDlgItem(IDOK)->GetWindowRect(&ok);
    // GetWindowRect gives screen coordinates, so both rectangles are converted before they are
    // compared with the client area. The height below is in dialog units, each an eighth of the
    // base height: with a base of 16 pixels, 100 units are 200 pixels.
    s->ScreenToClient(&page);
    s->ScreenToClient(&ok);
    // The page area holds the largest page; the buttons lie under it inside the sheet.
    EXPECT_GE(page.Height(), 100 * s->BaseUnits().cy / 8);
    EXPECT_GT(ok.top, page.bottom);
    EXPECT_LE(ok.bottom, client.bottom);
    EXPECT_EQ(UnshownInSavedPicture(s, out), "");
    return IDCANCEL;
  });
  PeriodSheet sheet;
  EXPECT_EQ(sheet.DoModal(), IDCANCEL);
  // A rough check that a picture with content was written; a missing file makes file_size throw.
  EXPECT_GT(std::filesystem::file_size(out), 1000u);
}

using PropertySheetOnX = PropertySheetTest;

// A person's keys at the shown sheet: typed into its page's first field, Enter presses OK and
// Escape cancels. Over an active window, which the sheet disables while it runs, the first field
// has the keys all the same.
TEST_F(PropertySheetOnX, RealKeysFillThePageAndEndTheSheet) {
  SKIP_UNLESS_ON_X();
  // The period is what the page must hold afterwards: 90 once typed and accepted, 20 when
  // cancelled.
  struct Case {
    const char* end;
    int result;
    int period;
    bool overOwner;
  } cases[] = {{"Return", IDOK, 90, false}, {"Escape", IDCANCEL, 20, false}, {"Return", IDOK, 90, true}};
  WithoutScript real;
  for (const Case& c : cases) {
    CWnd owner;
    if (c.overOwner) {
      ASSERT_TRUE(owner.CreateEx(0, kAfxWndClass, "owner", WS_OVERLAPPEDWINDOW, CRect(20, 20, 620, 420), nullptr, 0));
      // The owner has to be active before the sheet starts, or the sheet would not stand over it.
      ASSERT_TRUE(ShowAndActivate(owner));
    }
    PeriodSheet sheet;
    XDriver driver([&](XInput& x) {
      ASSERT_TRUE(x.WaitForFocus(Cp932ToUtf8(kSheetCaption)));
      // End and two BackSpaces clear the initial "20" before 90 is typed.
      for (const char* key : {"End", "BackSpace", "BackSpace", "9", "0"}) x.Key(key);
      x.Key(c.end);
    });
    EXPECT_EQ(sheet.DoModal(), c.result) << c.end;
    // Joined before the results are read and before the next round makes its own sheet.
    driver.Join();
    EXPECT_EQ(sheet.day.m_period, c.period) << c.end;
  }
}

}  // namespace
