#include "platform/afx/dialog.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <atomic>
#include <cstdlib>
#include <optional>
#include <utility>

#include "platform/afx/controls.h"
#include "platform/afx/ddx.h"
#include "platform/afx/dialog_units.h"
#include "platform/afx/resources.h"
#include "platform/afx/win_app.h"
#include "platform/afx/wnd_class.h"
#include "platform/afx/wnd_impl.h"
#include "platform/win/sound.h"
#include "platform/win/test_hooks.h"
#include "platform/win/text.h"
#include "test_windows.h"
#include "tests/support/picture_folder.h"
#include "tests/support/x_input.h"

namespace {

constexpr int kDialogPeriod = 1001;
constexpr int kVolume = 1002;
constexpr int kDaily = 1003;
constexpr int kWeekly = 1004;
constexpr int kApply = 1005;

const std::string kDialogCaption = Utf8ToCp932("期間の設定");
const std::string kPeriodLabel = Utf8ToCp932("期間(&P):");

const DialogControlResource kDialogControls[] = {
    {ControlKind::Static, -1, kPeriodLabel.c_str(), {7, 9, 40, 8}},
    {ControlKind::Edit, kDialogPeriod, "", {50, 7, 40, 12}, ES_AUTOHSCROLL | WS_TABSTOP},
    {ControlKind::Button, kVolume, "Volume", {7, 24, 80, 10}, BS_AUTOCHECKBOX | WS_TABSTOP},
    {ControlKind::Button, kDaily, "Daily", {7, 38, 50, 10}, BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP},
    {ControlKind::Button, kWeekly, "Weekly", {60, 38, 50, 10}, BS_AUTORADIOBUTTON},
    {ControlKind::Button, IDOK, "OK", {7, 54, 50, 14}, BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP},
    {ControlKind::Button, IDCANCEL, "Cancel", {62, 54, 50, 14}, WS_TABSTOP},
    {ControlKind::Button, kApply, "Apply", {117, 54, 50, 14}, WS_TABSTOP},
};
// Labels and buttons that mark letters with '&'; two labels share one.
const std::string kNameLabel = Utf8ToCp932("名前(&N):");
const std::string kMarketLabel = Utf8ToCp932("市場(&M):");
const std::string kVolumeCheck = Utf8ToCp932("出来高(&V)");
const std::string kDailyRadio = Utf8ToCp932("日足(&D)");
const std::string kWeeklyRadio = Utf8ToCp932("週足(&W)");
const std::string kNoteLabel = Utf8ToCp932("備考(&N):");
constexpr int kDialogName = 2001, kMarket = 2002, kVolumeBox = 2003, kDailyBox = 2004, kWeeklyBox = 2005, kDialogNote = 2006;
const DialogControlResource kMnemonicControls[] = {
    {ControlKind::Static, -1, kNameLabel.c_str(), {7, 9, 40, 8}},
    {ControlKind::Edit, kDialogName, "", {50, 7, 60, 12}, ES_AUTOHSCROLL | WS_TABSTOP},
    {ControlKind::Static, -1, kMarketLabel.c_str(), {7, 25, 40, 8}},
    {ControlKind::ComboBox, kMarket, "", {50, 23, 60, 60}, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP},
    {ControlKind::Button, kVolumeBox, kVolumeCheck.c_str(), {7, 40, 80, 10}, BS_AUTOCHECKBOX | WS_TABSTOP},
    {ControlKind::Button, kDailyBox, kDailyRadio.c_str(), {7, 54, 50, 10}, BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP},
    {ControlKind::Button, kWeeklyBox, kWeeklyRadio.c_str(), {60, 54, 50, 10}, BS_AUTORADIOBUTTON},
    {ControlKind::Static, -1, kNoteLabel.c_str(), {7, 70, 40, 8}},
    {ControlKind::Edit, kDialogNote, "", {50, 68, 60, 12}, ES_AUTOHSCROLL | WS_TABSTOP | WS_GROUP},
    {ControlKind::Button, IDOK, "OK", {7, 86, 50, 14}, BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP},
    {ControlKind::Button, IDCANCEL, "Cancel", {62, 86, 50, 14}, WS_TABSTOP},
};

const DialogResource kDialogDialogs[] = {
    {200, kDialogCaption.c_str(), nullptr, 0, {0, 0, 175, 75}, 0, kDialogControls},
    {201, "Big", "Arial", 12, {0, 0, 175, 75}, 0, kDialogControls},
    {202, "Mnemonics", nullptr, 0, {0, 0, 130, 108}, 0, kMnemonicControls},
    {203, "Placed", nullptr, 0, {20, 10, 175, 75}, 0, kDialogControls},
};
const ResourceSet kDialogResources{{}, {}, {}, {}, {}, {}, kDialogDialogs};

class PeriodDlg : public CDialog {
 public:
  explicit PeriodDlg(UINT id = 200, CWnd* owner = nullptr) : CDialog(id, owner) {}
  int m_period = 25;
  int m_volume = 1;
  int m_kind = 0;
  bool refuseCancel = false;
  bool endInInit = false;
  int applied = 0;
  int changes = 0;
  bool confirmOk = false;  // OK asks first
  int confirmations = 0;
  bool enabledAtApply = false;
  bool ownerEnabledAtApply = true;

 protected:
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    if (endInInit) EndDialog(9);
    return TRUE;
  }
  void DoDataExchange(CDataExchange* dx) override {
    DDX_Text(dx, kDialogPeriod, m_period);
    DDV_MinMaxInt(dx, m_period, 1, 180);
    DDX_Check(dx, kVolume, m_volume);
    DDX_Radio(dx, kDaily, m_kind);
  }
  void OnCancel() override {
    if (!refuseCancel) CDialog::OnCancel();
  }
  void OnOK() override {
    if (confirmOk) {
      ++confirmations;
      if (MessageBox("sure?", "confirm", MB_OKCANCEL) != IDOK) return;
    }
    CDialog::OnOK();
  }
  void OnApply() {
    ++applied;
    enabledAtApply = IsWindowEnabled() != FALSE;
    if (m_pParentWnd != nullptr) ownerEnabledAtApply = m_pParentWnd->IsWindowEnabled() != FALSE;
  }
  void OnPeriodChange() { ++changes; }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(PeriodDlg, CDialog)
ON_BN_CLICKED(kApply, OnApply)
ON_EN_CHANGE(kDialogPeriod, OnPeriodChange)
END_MESSAGE_MAP()

class DialogTest : public testing::Test {
 protected:
  void SetUp() override { AfxAddResourceSet(&kDialogResources); }
  void TearDown() override { AfxRemoveResourceSet(&kDialogResources); }
};

QLineEdit* LineOf(CWnd* dlg, int id) {
  return qobject_cast<QLineEdit*>(CWnd::FromHandle(dlg->GetDlgItem(id)->m_hWnd)->Impl()->client.data());
}

void Key(QWidget* w, int key) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
  QApplication::sendEvent(w, &press);
}

TEST_F(DialogTest, TemplateIsLaidOutInDialogUnitsOfItsFont) {
  const SIZE base = AfxDialogBaseUnits(nullptr, 0);
  EXPECT_EQ(base.cy, 12);  // the cell of the 9 pt default face at 96 dpi
  EXPECT_GT(base.cx, 3);
  for (UINT id : {200u, 201u}) {
    testhooks::QueueCallback([&](const testhooks::Shown& shown) {
      auto* dlg = static_cast<CDialog*>(CWnd::FromHandle(shown.window));
      SIZE units = dlg->BaseUnits();
      CRect client;
      dlg->GetClientRect(&client);
      EXPECT_EQ(client.Size(), AfxMapDialogRect({0, 0, 175, 75}, units).Size()) << id;
      CRect ok;
      dlg->GetDlgItem(IDOK)->GetWindowRect(&ok);
      dlg->ScreenToClient(&ok);
      EXPECT_EQ(ok, AfxMapDialogRect({7, 54, 50, 14}, units)) << id;
      return IDCANCEL;
    });
    PeriodDlg dlg(id);
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    if (id == 201) {
      EXPECT_GT(dlg.BaseUnits().cy, base.cy);
    }
  }
}

TEST_F(DialogTest, ScriptedFieldsAndButtonAreExchanged) {
  testhooks::QueueAnswer({.kind = testhooks::Kind::Dialog,
                          .caption = kDialogCaption,
                          .button = IDOK,
                          .fields = {{kDialogPeriod, "75"}, {kVolume, "0"}, {kWeekly, "1"}}});
  PeriodDlg dlg;
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(dlg.m_period, 75);
  EXPECT_EQ(dlg.m_volume, 0);
  EXPECT_EQ(dlg.m_kind, 1);
  EXPECT_GE(dlg.changes, 1);
  std::vector<testhooks::Shown> shown = testhooks::ShownSoFar();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].dialogId, 200);
  EXPECT_EQ(shown[0].defaultButton, IDOK);
  EXPECT_EQ(shown[0].answer, IDOK);
  EXPECT_EQ(dlg.m_hWnd, 0u);
}

TEST_F(DialogTest, CancelLeavesTheMembersAsTheyWere) {
  testhooks::QueueAnswer({.button = IDCANCEL, .fields = {{kDialogPeriod, "75"}}});
  PeriodDlg dlg;
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_EQ(dlg.m_period, 25);
}

TEST_F(DialogTest, RefusedValuesKeepTheDialogOpenWithTheFrameworksMessage) {
  struct Case {
    const char* typed;
    const char* message;
  } cases[] = {{"500", "1 から 180 までの整数を入力してください。"},
               {"0", "1 から 180 までの整数を入力してください。"},
               {"12a", "整数を入力してください。"},
               {"", "整数を入力してください。"},
               {"99999999999", "整数を入力してください。"}};
  for (const Case& c : cases) {
    testhooks::Reset();
    bool stayedOpen = false;
    bool focused = false;
    testhooks::QueueCallback([&](const testhooks::Shown& shown) {
      auto* dlg = static_cast<PeriodDlg*>(CWnd::FromHandle(shown.window));
      dlg->SetDlgItemText(kDialogPeriod, c.typed);
      testhooks::QueueButton(IDOK);  // the refusal's box
      dlg->SendMessage(WM_COMMAND, IDOK, 0);
      stayedOpen = dlg->IsModalRunning() && dlg->IsWindowVisible();
      // The refused field has the focus in its window, its text selected.
      QLineEdit* line = LineOf(dlg, kDialogPeriod);
      focused = line->window()->focusWidget() == line && line->selectedText() == QString::fromUtf8(c.typed);
      dlg->SetDlgItemText(kDialogPeriod, "180");
      return IDOK;
    });
    PeriodDlg dlg;
    EXPECT_EQ(dlg.DoModal(), IDOK) << c.typed;
    EXPECT_TRUE(stayedOpen) << c.typed;
    EXPECT_TRUE(focused) << c.typed;
    EXPECT_EQ(dlg.m_period, 180);
    std::vector<testhooks::Shown> shown = testhooks::ShownSoFar();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1].kind, testhooks::Kind::MessageBox);
    EXPECT_EQ(Cp932ToUtf8(shown[1].text), c.message) << c.typed;
    EXPECT_EQ(shown[1].icon, MB_ICONEXCLAMATION);
  }
}

TEST_F(DialogTest, EnterPressesTheDefaultButtonAndEscapeCancels) {
  struct Case {
    int key;
    UINT defId;
    int result;
    int applied;
  } cases[] = {{Qt::Key_Return, IDOK, IDOK, 0}, {Qt::Key_Escape, IDOK, IDCANCEL, 0}, {Qt::Key_Return, kApply, IDCANCEL, 1}};
  for (const Case& c : cases) {
    PeriodDlg dlg;
    testhooks::QueueCallback([&](const testhooks::Shown& shown) {
      auto* d = static_cast<PeriodDlg*>(CWnd::FromHandle(shown.window));
      d->SetDefID(c.defId);
      EXPECT_EQ(LOWORD(d->GetDefID()), c.defId);
      Key(LineOf(d, kDialogPeriod), c.key);
      if (d->IsModalRunning() && c.defId == kApply) d->EndDialog(IDCANCEL);
      return 0;
    });
    EXPECT_EQ(dlg.DoModal(), c.result) << c.key;
    EXPECT_EQ(dlg.applied, c.applied);
  }
}

// The owner takes no input while its dialog runs; the dialog, a box over it and a window the owner
// showed before stay usable, unless disabled on their own.
TEST_F(DialogTest, WindowsOwnedByTheDisabledOwnerStayUsable) {
  CWnd owner;
  ASSERT_TRUE(owner.CreateEx(0, kAfxWndClass, "owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, Rect(0, 0, 600, 400), nullptr, 0));
  CWnd tool;
  CWnd off;
  for (CWnd* w : {&tool, &off}) {
    ASSERT_TRUE(w->CreateEx(0, kAfxWndClass, "tool", WS_POPUP | WS_CAPTION | WS_VISIBLE, Rect(0, 0, 90, 60), &owner, 0));
  }
  off.EnableWindow(FALSE);
  PeriodDlg dlg(200, &owner);
  testhooks::QueueCallback([&](const testhooks::Shown& shown) {
    EXPECT_FALSE(owner.IsWindowEnabled());
    EXPECT_TRUE(CWnd::FromHandle(shown.window)->IsWindowEnabled());
    EXPECT_TRUE(tool.IsWindowEnabled());
    EXPECT_FALSE(off.IsWindowEnabled());
    testhooks::QueueCallback([&](const testhooks::Shown&) {
      QWidget* box = QApplication::activeModalWidget();
      EXPECT_TRUE(box != nullptr && box->isEnabled());
      return IDOK;
    });
    EXPECT_EQ(owner.MessageBox("x", "over the disabled owner", MB_OK), IDOK);
    return IDCANCEL;
  });
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_TRUE(owner.IsWindowEnabled());
  EXPECT_FALSE(off.IsWindowEnabled());
  owner.DestroyWindow();
}

// A WM_CLOSE that another program posts to the owner is served by the dialog's loop: the owner and
// the dialog it owns are destroyed, the owner deleted, and the loop ends as cancelled without
// touching it.
TEST_F(DialogTest, AnOwnerDestroyedWhileTheDialogRunsIsLeftAlone) {
  struct SelfDeleting : CWnd {
    void PostNcDestroy() override { delete this; }
  };
  auto* owner = new SelfDeleting;
  ASSERT_TRUE(owner->CreateEx(0, kAfxWndClass, "owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, Rect(0, 0, 600, 400), nullptr, 0));
  const HWND ownerWnd = owner->m_hWnd;
  PeriodDlg dlg(200, owner);
  testhooks::QueueCallback([&](const testhooks::Shown&) {
    ::PostMessage(ownerWnd, WM_CLOSE, 0, 0);
    RunPending();
    EXPECT_EQ(CWnd::FromHandle(ownerWnd), nullptr);
    return 0;
  });
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_FALSE(::IsWindow(ownerWnd));
}

// A dialog without a parent stands over the active window; while none is active (a box just went)
// it stands over the main window, which takes no input meanwhile.
TEST_F(DialogTest, WithNoWindowActiveADialogWithoutParentStandsOverTheMainWindow) {
  CWinApp app;
  CWnd main;
  ASSERT_TRUE(main.CreateEx(0, kAfxWndClass, "main", WS_OVERLAPPEDWINDOW, Rect(0, 0, 600, 400), nullptr, 0));
  app.m_pMainWnd = &main;
  ASSERT_EQ(CWnd::GetActiveWindow(), nullptr);
  PeriodDlg dlg;
  testhooks::QueueCallback([&](const testhooks::Shown& shown) {
    EXPECT_FALSE(main.IsWindowEnabled());
    EXPECT_EQ(CWnd::FromHandle(shown.window)->GetParent(), &main);
    return IDCANCEL;
  });
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_TRUE(main.IsWindowEnabled());
  app.m_pMainWnd = nullptr;
  main.DestroyWindow();
}

TEST_F(DialogTest, OnCancelMayRefuseAndEndDialogWorksFromOutside) {
  PeriodDlg dlg;
  dlg.refuseCancel = true;
  bool openAfterEscape = false;
  testhooks::QueueCallback([&](const testhooks::Shown&) {
    Key(LineOf(&dlg, kDialogPeriod), Qt::Key_Escape);
    dlg.SendMessage(WM_CLOSE);
    openAfterEscape = dlg.IsModalRunning();
    dlg.EndDialog(77);
    return 0;
  });
  EXPECT_EQ(dlg.DoModal(), 77);
  EXPECT_TRUE(openAfterEscape);
}

TEST_F(DialogTest, DialogStillOpenAfterTheAnswerFailsTheTest) {
  PeriodDlg dlg;
  dlg.refuseCancel = true;
  testhooks::QueueButton(IDCANCEL);
  INT_PTR result = -1;
  EXPECT_NONFATAL_FAILURE(result = dlg.DoModal(), "still open");
  EXPECT_EQ(result, 0);
}

TEST_F(DialogTest, EndDialogDuringInitReturnsWithoutShowingOrTakingAnAnswer) {
  PeriodDlg dlg;
  dlg.endInInit = true;
  EXPECT_EQ(dlg.DoModal(), 9);
  EXPECT_TRUE(testhooks::ShownSoFar().empty());
  PeriodDlg missing(999);
  EXPECT_EQ(missing.DoModal(), -1);
}

TEST_F(DialogTest, ModelessDialogAndButtonsByUserClicks) {
  PeriodDlg dlg;
  ASSERT_TRUE(dlg.Create(200));
  dlg.ShowWindow(SW_SHOW);
  EXPECT_EQ(LineOf(&dlg, kDialogPeriod)->text(), QString("25"));
  auto* weekly = static_cast<CButton*>(dlg.GetDlgItem(kWeekly));
  auto* daily = static_cast<CButton*>(dlg.GetDlgItem(kDaily));
  EXPECT_EQ(daily->GetCheck(), BST_CHECKED);
  weekly->Click();
  EXPECT_EQ(weekly->GetCheck(), BST_CHECKED);
  EXPECT_EQ(daily->GetCheck(), BST_UNCHECKED);
  weekly->Click();  // a checked auto radio button stays checked
  EXPECT_EQ(weekly->GetCheck(), BST_CHECKED);
  static_cast<CButton*>(dlg.GetDlgItem(kVolume))->Click();
  static_cast<CButton*>(dlg.GetDlgItem(kApply))->Click();
  EXPECT_EQ(dlg.applied, 1);
  dlg.GetDlgItem(kApply)->EnableWindow(FALSE);
  static_cast<CButton*>(dlg.GetDlgItem(kApply))->Click();
  EXPECT_EQ(dlg.applied, 1);
  ASSERT_TRUE(dlg.UpdateData(TRUE));
  EXPECT_EQ(dlg.m_kind, 1);
  EXPECT_EQ(dlg.m_volume, 0);
  dlg.EndDialog(IDOK);
  EXPECT_FALSE(dlg.IsWindowVisible());
  EXPECT_TRUE(dlg.DestroyWindow());
}

class DialogOnX : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    ASSERT_TRUE(owner_.CreateEx(0, kAfxWndClass, "owner", WS_OVERLAPPEDWINDOW, Rect(100, 100, 900, 700), nullptr, 0));
    ASSERT_TRUE(ShowAndActivate(owner_));
  }
  void TearDown() override {
    owner_.DestroyWindow();
    DialogTest::TearDown();
  }
  CWnd owner_;
};

// A person's keys fill and end a dialog over its owner; the owner is disabled meanwhile, the
// dialog is not.
TEST_F(DialogOnX, RealKeysFillAndEndADialogOverItsDisabledOwner) {
  SKIP_UNLESS_ON_X();
  const std::string caption = Cp932ToUtf8(kDialogCaption);
  struct Case {
    std::vector<std::string> keys;
    int result;
    int period;
    int applied;
  } cases[] = {
      {{"4", "0", "Return"}, IDOK, 40, 0},               // the edit has the focus, its text selected
      {{"4", "shift+Tab", "space", "Escape"}, IDCANCEL, 25, 1},  // back round to Apply, then cancel
  };
  WithoutScript real;
  PictureFolder pictures;
  for (const Case& c : cases) {
    PeriodDlg dlg(200, &owner_);
    XDriver driver([&](XInput& x) {
      ASSERT_TRUE(x.WaitForFocus(caption));
      if (c.applied == 0) CaptureXScreen(TESVANE_SCREEN_CAPTURE, pictures + "dialog-over-owner-x.png");
      for (const std::string& key : c.keys) x.Key(key);
    });
    EXPECT_EQ(dlg.DoModal(), c.result);
    driver.Join();
    EXPECT_EQ(dlg.m_period, c.period);
    EXPECT_EQ(dlg.applied, c.applied);
    if (c.applied > 0) {
      EXPECT_TRUE(dlg.enabledAtApply);
      EXPECT_FALSE(dlg.ownerEnabledAtApply);
    }
    EXPECT_TRUE(owner_.IsWindowEnabled());
  }
}

// The keys go back to the owner when its dialog ends, not to the window that was active before
// the owner (a window manager hands them to whichever window the program asks for last).
TEST_F(DialogOnX, TheOwnerGetsTheKeysBackWhenItsDialogEnds) {
  SKIP_UNLESS_ON_X();
  CWnd before;
  ASSERT_TRUE(before.CreateEx(0, kAfxWndClass, "before", WS_OVERLAPPEDWINDOW, Rect(950, 100, 1250, 300), nullptr, 0));
  ASSERT_TRUE(ShowAndActivate(before));
  ASSERT_TRUE(ShowAndActivate(owner_));
  WithoutScript real;
  PeriodDlg dlg(200, &owner_);
  XDriver driver([&](XInput& x) {
    ASSERT_TRUE(x.WaitForFocus(Cp932ToUtf8(kDialogCaption)));
    x.Key("Escape");
  });
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  driver.Join();
  XInput x;
  EXPECT_TRUE(RunUntil([&] { return x.FocusTitle() == "owner"; }));
  RunUntil([] { return false; }, 300);  // a late request for another window would show by now
  EXPECT_EQ(x.FocusTitle(), "owner");
  EXPECT_TRUE(owner_.Impl()->outer->isActiveWindow());
  before.DestroyWindow();
}

// Alt and a letter go to the control marked with it and type nothing: a label gives the focus to
// the control after it, a check box or radio button takes the focus and is clicked, two labels of
// one letter take turns, and a letter no control marks only beeps.
TEST_F(DialogOnX, AltAndAMarkedLetterGoToItsControlAndTypeNothing) {
  SKIP_UNLESS_ON_X();
  SoundRecorder sounds;
  CDialog dlg(202, &owner_);
  ASSERT_TRUE(dlg.Create(202, &owner_));
  ASSERT_TRUE(ShowAndActivate(dlg));
  ASSERT_TRUE(RunUntil([&] { return CWnd::GetFocus() == dlg.GetDlgItem(kDialogName); }));
  struct Step {
    std::vector<std::string> keys;
    int focus;
  } steps[] = {
      {{"a", "b", "alt+m"}, kMarket}, {{"alt+v"}, kVolumeBox}, {{"alt+w"}, kWeeklyBox},
      {{"alt+n"}, kDialogNote},             {{"alt+n"}, kDialogName},      {{"alt+q"}, kDialogName},
  };
  for (const Step& step : steps) {
    // The loop runs until the keys are taken: a box's click comes a moment after its key.
    std::atomic<bool> typed{false};
    XDriver driver([&](XInput& x) {
      for (const std::string& key : step.keys) x.Key(key);
      typed = true;
    });
    RunUntil([&] { return typed && CWnd::GetFocus() == dlg.GetDlgItem(step.focus); }, XInput::kDeadlineMs);
    driver.Join();
    RunPending();
    CWnd* focus = CWnd::GetFocus();
    EXPECT_EQ(focus != nullptr ? focus->GetDlgCtrlID() : 0, step.focus) << step.keys.back();
  }
  CString name, note;
  dlg.GetDlgItemText(kDialogName, name);
  dlg.GetDlgItemText(kDialogNote, note);
  EXPECT_EQ(name, "ab");
  EXPECT_EQ(note, "");
  EXPECT_EQ(dlg.IsDlgButtonChecked(kVolumeBox), BST_CHECKED);
  EXPECT_EQ(dlg.IsDlgButtonChecked(kWeeklyBox), BST_CHECKED);
  EXPECT_EQ(dlg.IsDlgButtonChecked(kDailyBox), BST_UNCHECKED);
  ASSERT_EQ(sounds.Calls().size(), 1u);  // alt+q
  EXPECT_EQ(sounds.Calls()[0].what, SoundRecorder::Call::What::Beep);
  dlg.DestroyWindow();
}

// Tab and Shift+Tab walk the tab stops in the template's order, round the ends, past a disabled
// control and a radio button without a tab stop, also over a control that the dialog's data
// exchange made again in its place (which the window system learns last).
TEST_F(DialogOnX, TabWalksTheTemplatesOrderAlsoOverAControlMadeAgain) {
  SKIP_UNLESS_ON_X();
  class AttachedDlg : public CDialog {
   public:
    explicit AttachedDlg(CWnd* owner) : CDialog(202, owner) {}
    CComboBox market;

   protected:
    void DoDataExchange(CDataExchange* dx) override {
      CDialog::DoDataExchange(dx);
      DDX_Control(dx, kMarket, market);
    }
  } dlg(&owner_);
  ASSERT_TRUE(dlg.Create(202, &owner_));
  ASSERT_EQ(dlg.GetDlgItem(kMarket), &dlg.market);
  ASSERT_TRUE(ShowAndActivate(dlg));
  ASSERT_TRUE(RunUntil([&] { return CWnd::GetFocus() == dlg.GetDlgItem(kDialogName); }));
  const struct {
    const char* key;
    int focus;
    bool volumeOff = false;
  } steps[] = {
      {"Tab", kMarket},     {"Tab", kVolumeBox}, {"Tab", kDailyBox},      {"Tab", kDialogNote},
      {"Tab", IDOK},        {"Tab", IDCANCEL},   {"Tab", kDialogName},    {"shift+Tab", IDCANCEL},
      {"Tab", kDialogName}, {"Tab", kMarket},    {"Tab", kDailyBox, true}, {"shift+Tab", kMarket, true},
  };
  for (const auto& step : steps) {
    dlg.GetDlgItem(kVolumeBox)->EnableWindow(!step.volumeOff);
    XDriver driver([&](XInput& x) { x.Key(step.key); });
    RunUntil([&] { return CWnd::GetFocus() == dlg.GetDlgItem(step.focus); }, 2000);
    driver.Join();
    RunPending();
    CWnd* focus = CWnd::GetFocus();
    EXPECT_EQ(focus != nullptr ? focus->GetDlgCtrlID() : 0, step.focus) << step.key << " to " << step.focus;
  }
  dlg.DestroyWindow();
}

// A group of radio buttons is one tab stop, entered at its checked button from either side; the
// arrows walk the group of the button that has the keys, round its ends, and check the auto radio
// button they reach (push buttons are only focused).
TEST_F(DialogOnX, ARadioGroupIsOneTabStopAtItsCheckedButtonAndTheArrowsWalkIt) {
  SKIP_UNLESS_ON_X();
  PeriodDlg dlg(200, &owner_);
  dlg.m_kind = 1;  // 週足 checked
  ASSERT_TRUE(dlg.Create(200, &owner_));
  ASSERT_TRUE(ShowAndActivate(dlg));
  ASSERT_TRUE(RunUntil([&] { return CWnd::GetFocus() == dlg.GetDlgItem(kDialogPeriod); }));
  const struct {
    const char* key;
    int focus;
    int checked;  // of the group's two buttons
  } steps[] = {
      {"Tab", kVolume, kWeekly},    {"Tab", kWeekly, kWeekly},       {"Tab", IDOK, kWeekly},
      {"shift+Tab", kWeekly, kWeekly}, {"Left", kDaily, kDaily},      {"Up", kWeekly, kWeekly},
      {"Down", kDaily, kDaily},     {"shift+Tab", kVolume, kDaily},  {"Tab", kDaily, kDaily},
      {"Tab", IDOK, kDaily},        {"Right", IDCANCEL, kDaily},     {"Right", kApply, kDaily},
      {"Right", IDOK, kDaily},      {"Left", kApply, kDaily},
  };
  for (const auto& step : steps) {
    XDriver driver([&](XInput& x) { x.Key(step.key); });
    RunUntil([&] { return CWnd::GetFocus() == dlg.GetDlgItem(step.focus); }, 2000);
    driver.Join();
    RunPending();
    CWnd* focus = CWnd::GetFocus();
    EXPECT_EQ(focus != nullptr ? focus->GetDlgCtrlID() : 0, step.focus) << step.key << " to " << step.focus;
    EXPECT_EQ(dlg.IsDlgButtonChecked(kDaily), step.checked == kDaily ? BST_CHECKED : BST_UNCHECKED) << step.key;
    EXPECT_EQ(dlg.IsDlgButtonChecked(kWeekly), step.checked == kWeekly ? BST_CHECKED : BST_UNCHECKED) << step.key;
  }
  EXPECT_EQ(dlg.applied, 0) << "an arrow pressed a push button";
  dlg.DestroyWindow();
}

// The push button that has the keys is drawn as the default one, by Tab or by the arrows; once
// the keys are on no push button the template's default is drawn so again.
TEST_F(DialogOnX, TheDefaultFrameGoesWithTheFocusAndBackToTheTemplatesDefault) {
  SKIP_UNLESS_ON_X();
  PeriodDlg dlg(200, &owner_);
  ASSERT_TRUE(dlg.Create(200, &owner_));
  ASSERT_TRUE(ShowAndActivate(dlg));
  ASSERT_TRUE(RunUntil([&] { return CWnd::GetFocus() == dlg.GetDlgItem(kDialogPeriod); }));
  // The push button drawn with the default frame; 0 for none, -1 for more than one.
  const auto framed = [&] {
    int id = 0;
    for (const int b : {IDOK, IDCANCEL, kApply}) {
      auto* push = qobject_cast<QPushButton*>(dlg.GetDlgItem(b)->Impl()->client.data());
      if (push != nullptr && push->isDefault()) id = id == 0 ? b : -1;
    }
    return id;
  };
  EXPECT_EQ(framed(), IDOK);
  const struct {
    const char* key;
    int focus;
    int framed;
  } steps[] = {
      {"shift+Tab", kApply, kApply}, {"shift+Tab", IDCANCEL, IDCANCEL}, {"Right", kApply, kApply},
      {"Right", IDOK, IDOK},         {"Right", IDCANCEL, IDCANCEL},    {"shift+Tab", IDOK, IDOK},
      {"Tab", IDCANCEL, IDCANCEL},   {"Tab", kApply, kApply},          {"Tab", kDialogPeriod, IDOK},
  };
  for (const auto& step : steps) {
    XDriver driver([&](XInput& x) { x.Key(step.key); });
    RunUntil([&] { return CWnd::GetFocus() == dlg.GetDlgItem(step.focus); }, 2000);
    driver.Join();
    RunPending();
    CWnd* focus = CWnd::GetFocus();
    EXPECT_EQ(focus != nullptr ? focus->GetDlgCtrlID() : 0, step.focus) << step.key << " to " << step.focus;
    EXPECT_EQ(framed(), step.framed) << step.key << " to " << step.focus;
  }
  EXPECT_EQ(dlg.GetDefID(), MAKELONG(IDOK, DC_HASDEFID));
  dlg.DestroyWindow();
}

// A key held down goes on repeating into the box that its press brought up: whichever of Enter,
// Escape and Space it is, its repeats press none of the box's buttons (いいえ, the default, has the
// keys), and the box waits for a press of its own.
TEST_F(DialogOnX, AHeldKeysRepeatsPressNoButtonOfTheBoxItsPressBroughtUp) {
  SKIP_UNLESS_ON_X();
  class BoxOnKey : public CWnd {
   public:
    UINT key = 0;
    int boxes = 0;
    int answer = 0;

   protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
      if (message == WM_KEYDOWN && wParam == key && boxes == 0) {
        ++boxes;
        answer = MessageBox("held", "held", MB_YESNOCANCEL | MB_DEFBUTTON2);
        return 0;
      }
      return CWnd::WindowProc(message, wParam, lParam);
    }
  };
  const struct {
    const char* key;
    UINT vk;
  } keys[] = {{"Return", VK_RETURN}, {"Escape", VK_ESCAPE}, {"space", VK_SPACE}};
  WithoutScript real;
  for (const auto& k : keys) {
    BoxOnKey window;
    window.key = k.vk;
    ASSERT_TRUE(window.CreateEx(0, kAfxWndClass, "keys", WS_OVERLAPPEDWINDOW, Rect(200, 200, 600, 500), nullptr, 0));
    ASSERT_TRUE(ShowAndActivate(window));
    window.SetFocus();
    XDriver driver([&](XInput& x) {
      ASSERT_TRUE(x.WaitForFocus("keys"));
      x.KeyDown(k.key);
      const bool boxUp = x.WaitForFocus("held");
      EXPECT_TRUE(boxUp) << k.key;
      EXPECT_TRUE(x.WaitKeyRepeats(k.key, 2)) << k.key;
      x.KeyUp(k.key);
      EXPECT_TRUE(x.WaitIdle());
      if (!boxUp || !x.ShownWindow("held")) {
        ADD_FAILURE() << "a repeat of " << k.key << " answered the box";
        return;
      }
      x.Key("Left");
      x.Key("Return");
    });
    RunUntil([&] { return window.boxes > 0 && window.answer != 0; }, XInput::kDeadlineMs);
    driver.Join();
    EXPECT_EQ(window.boxes, 1) << k.key;
    EXPECT_EQ(window.answer, IDYES) << k.key;
    window.DestroyWindow();
    RunPending();
  }
}

// A dialog is placed as a whole window, the window manager's frame included: centred over its
// owner's outer box, or at its template's position from the owner's corner, while its client keeps
// the template's size.
TEST_F(DialogOnX, ADialogIsPlacedOverItsOwnerFrameIncluded) {
  SKIP_UNLESS_ON_X();
  XInput x;
  ASSERT_TRUE(x.Ready());
  auto boxes = [&](const std::string& title) {
    std::optional<XWindowBox> client = x.ShownWindow(title);
    return std::make_pair(client, client ? x.OuterBox(*client) : std::nullopt);
  };
  const std::optional<XWindowBox> owner = boxes("owner").second;
  ASSERT_TRUE(owner);
  EXPECT_EQ(CRect(owner->x, owner->y, owner->x + owner->width, owner->y + owner->height), CRect(100, 100, 900, 700));
  const CSize units = AfxDialogBaseUnits(nullptr, 0);
  const CRect size = AfxMapDialogRect({0, 0, 175, 75}, units);
  const CRect offset = AfxMapDialogRect({20, 10, 0, 0}, units);
  struct Case {
    UINT id;
    const char* title;
    bool centred;
  } cases[] = {{200, "", true}, {203, "Placed", false}};
  for (const Case& c : cases) {
    PeriodDlg dlg(c.id, &owner_);
    ASSERT_TRUE(dlg.Create(c.id, &owner_));
    dlg.ShowWindow(SW_SHOW);
    const std::string title = c.centred ? Cp932ToUtf8(kDialogCaption) : c.title;
    std::pair<std::optional<XWindowBox>, std::optional<XWindowBox>> shown;
    auto placed = [&] {
      shown = boxes(title);
      if (!shown.second) return false;
      const XWindowBox& o = *shown.second;
      return c.centred ? std::abs(o.x + o.width / 2 - 500) <= 1 && std::abs(o.y + o.height / 2 - 400) <= 1
                       : o.x == 100 + offset.left && o.y == 100 + offset.top;
    };
    EXPECT_TRUE(RunUntil(placed, 3000)) << title << ": " << (shown.second ? shown.second->x : -1) << ","
                                        << (shown.second ? shown.second->y : -1);
    ASSERT_TRUE(shown.first);
    EXPECT_EQ(shown.first->width, size.Width()) << title;
    EXPECT_EQ(shown.first->height, size.Height()) << title;
    CRect r;
    dlg.GetWindowRect(&r);
    const XWindowBox& o = *shown.second;
    EXPECT_EQ(r, CRect(o.x, o.y, o.x + o.width, o.y + o.height)) << title;
    dlg.DestroyWindow();
    RunPending();
  }
}

// A box over a dialog owns its keys: Escape cancels the box alone, Enter presses the box's button
// and not the dialog's default again.
TEST_F(DialogOnX, KeysInABoxOverTheDialogStayTheBoxs) {
  SKIP_UNLESS_ON_X();
  const std::string caption = Cp932ToUtf8(kDialogCaption);
  WithoutScript real;
  PeriodDlg dlg(200, &owner_);
  dlg.confirmOk = true;
  XDriver driver([&](XInput& x) {
    ASSERT_TRUE(x.WaitForFocus(caption));
    x.Key("Return");
    ASSERT_TRUE(x.WaitForFocus("confirm"));
    x.Key("Escape");
    ASSERT_TRUE(x.WaitWindowGone("confirm"));
    ASSERT_TRUE(x.WaitForFocus(caption));
    x.Key("Return");
    ASSERT_TRUE(x.WaitForFocus("confirm"));
    x.Key("Return");
  });
  EXPECT_EQ(dlg.DoModal(), IDOK);
  driver.Join();
  EXPECT_EQ(dlg.confirmations, 2);
}

}  // namespace
