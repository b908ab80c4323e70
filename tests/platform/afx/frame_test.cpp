#include <gtest/gtest.h>

#include <optional>
#include <string>

#include <xcb/xcb.h>

#include <QAction>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QWindow>

#include "platform/afx/controls.h"
#include "platform/afx/frame_wnd.h"
#include "platform/afx/menu_qt.h"
#include "platform/afx/popup_menu.h"
#include "platform/afx/qt_text.h"
#include "platform/win/text.h"
#include "platform/afx/message_box.h"
#include "test_windows.h"
#include "tests/support/picture_folder.h"
#include "tests/support/x_input.h"

namespace {

const std::string kFile = Utf8ToCp932("ファイル(&F)");
const std::string kOpen = Utf8ToCp932("開く(&O)\tCtrl+O");
const std::string kShow = std::string(Utf8ToCp932("表示設定(")) + "\x1E" + "I)...";

const MenuItemResource kMenu[] = {
    {MF_POPUP, 0, kFile.c_str()},      {0, 1101, kOpen.c_str()}, {MF_SEPARATOR, 0, nullptr},
    {MF_CHECKED, 1102, kShow.c_str()}, {0, 1103, "Gone"},        {MF_END, 0, nullptr},
    {MF_POPUP, 0, "&View"},
        {MF_POPUP, 0, "&Size"}, {0, 1125, "Small"}, {0, 1126, "Large"}, {MF_END, 0, nullptr},
        {0, 1120, "&Plain"},
    {MF_END, 0, nullptr},
};
const MenuResource kMenus[] = {{1000, kMenu}};
const ACCEL kAccel[] = {{FVIRTKEY | FCONTROL, 'O', 1101}, {FVIRTKEY, VK_F2, 1121}, {FVIRTKEY, VK_RETURN, 1122},
                        {FVIRTKEY, VK_RIGHT, 1123},          {FVIRTKEY, VK_SPACE, 1124}};
const AcceleratorResource kAccels[] = {{1000, kAccel}};
const StringResource kFrameStrings[] = {{1000, "Main\nMain"}};
const ResourceSet kFrameResources{kMenus, kAccels, kFrameStrings, {}, {}, {}};

class TestFrame : public CFrameWnd {
 public:
  std::vector<UINT> commands;
  bool enable1121 = true;

 protected:
  void OnOpen() { commands.push_back(1101); }
  void OnShow() { commands.push_back(1102); }
  void OnView(UINT id) { commands.push_back(id); }
  void OnUpdateView(CCmdUI* ui) { ui->Enable(enable1121); }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(TestFrame, CFrameWnd)
ON_COMMAND(1101, OnOpen)
ON_COMMAND(1102, OnShow)
ON_COMMAND_RANGE(1120, 1126, OnView)
ON_UPDATE_COMMAND_UI(1121, OnUpdateView)
END_MESSAGE_MAP()

class FrameTest : public testing::Test {
 protected:
  void SetUp() override { AfxAddResourceSet(&kFrameResources); }
  void TearDown() override {
    if (frame_ != nullptr && frame_->m_hWnd != 0) frame_->DestroyWindow();
    RunPending();
    AfxRemoveResourceSet(&kFrameResources);
  }
  TestFrame* Load() {
    frame_ = new TestFrame;
    EXPECT_TRUE(frame_->LoadFrame(1000, WS_OVERLAPPEDWINDOW | WS_VISIBLE));
    return frame_;
  }
  void Key(int key, Qt::KeyboardModifiers modifiers) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(ClientOf(*frame_), &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers);
    QApplication::sendEvent(ClientOf(*frame_), &release);
  }
  TestFrame* frame_ = nullptr;
};

TEST_F(FrameTest, LoadsTitleMenuAndAcceleratorsOfOneId) {
  TestFrame* frame = Load();
  CString title;
  frame->GetWindowText(title);
  EXPECT_EQ(title, "Main");
  ASSERT_NE(frame->GetMenu(), nullptr);
  CMenu* file = frame->GetMenu()->GetSubMenu(0);
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(file->GetMenuItemCount(), 4);
  EXPECT_EQ(file->GetMenuItemID(1), 0u);  // the separator
  EXPECT_EQ(file->GetMenuState(1102, MF_BYCOMMAND) & MF_CHECKED, MF_CHECKED);
  // The mnemonic byte 0x1E shows nothing; '&' stays Qt's mnemonic.
  EXPECT_EQ(MenuItemText(CString(kShow.c_str())), QString::fromUtf8("表示設定(I)..."));
  EXPECT_EQ(MenuItemText(CString(kFile.c_str())), QString::fromUtf8("ファイル(&F)"));
}

// Win32 takes the menu's row out of a shown window's client area as the menu is set, before any
// message is served: a place read at once (a button to click) is already the final one.
TEST_F(FrameTest, AMenuSetOnAShownWindowTakesItsRowOutOfTheClientAtOnce) {
  TestFrame* frame = Load();
  CMenu* menu = frame->GetMenu();
  frame->SetMenu(nullptr);
  RunPending();
  CRect bare;
  frame->GetClientRect(&bare);
  CPoint bareOrigin(0, 0);
  frame->ClientToScreen(&bareOrigin);
  frame->SetMenu(menu);
  CRect client;
  frame->GetClientRect(&client);
  CPoint origin(0, 0);
  frame->ClientToScreen(&origin);
  EXPECT_LT(client.Height(), bare.Height());
  EXPECT_EQ(origin.y - bareOrigin.y, bare.Height() - client.Height());
  EXPECT_EQ(origin.x, bareOrigin.x);
}

TEST_F(FrameTest, AMenuItemReachesItsCommandAndUnhandledItemsAreGrayed) {
  TestFrame* frame = Load();
  auto* bar = frame->Impl()->outer->findChild<QMenuBar*>();
  ASSERT_NE(bar, nullptr);
  QMenu* file = bar->actions().value(0)->menu();
  ASSERT_NE(file, nullptr);
  emit file->aboutToShow();
  QList<QAction*> actions = file->actions();
  ASSERT_EQ(actions.size(), 4);
  EXPECT_FALSE(actions[3]->isEnabled());  // 1103 has no handler
  actions[0]->trigger();
  RunPending();
  EXPECT_EQ(frame->commands, (std::vector<UINT>{1101}));
}

TEST_F(FrameTest, AcceleratorsBecomeCommandsUnlessTheirCommandIsDisabled) {
  TestFrame* frame = Load();
  Key(Qt::Key_O, Qt::ControlModifier);
  Key(Qt::Key_O, Qt::NoModifier);  // not the accelerator: no command
  Key(Qt::Key_F2, Qt::NoModifier);
  frame->enable1121 = false;
  Key(Qt::Key_F2, Qt::NoModifier);
  RunPending();
  EXPECT_EQ(frame->commands, (std::vector<UINT>{1101, 1121}));
}

TEST_F(FrameTest, AcceleratorsAlsoWorkWhileAStandardControlHasTheKeys) {
  TestFrame* frame = Load();
  auto* edit = new QLineEdit(ClientOf(*frame));
  QKeyEvent f2(QEvent::KeyPress, Qt::Key_F2, Qt::NoModifier);
  QApplication::sendEvent(edit, &f2);
  QKeyEvent letter(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
  QApplication::sendEvent(edit, &letter);  // an ordinary key stays the control's
  RunPending();
  EXPECT_EQ(frame->commands, (std::vector<UINT>{1121}));
  EXPECT_EQ(edit->text(), QString("a"));
}

TEST_F(FrameTest, PopupMenusAtTheCursorUpdateThenSendTheChoice) {
  TestFrame* frame = Load();
  CMenu popup;
  popup.CreatePopupMenu();
  popup.AppendMenu(MF_STRING, 1121, "View");
  popup.AppendMenu(MF_STRING, 1101, "Open");
  frame->enable1121 = false;
  UINT stateSeen = 0;
  AfxSetPopupMenuChooser([&](const CMenu& m) {
    stateSeen = const_cast<CMenu&>(m).GetMenuState(1121, MF_BYCOMMAND);
    return 1101u;
  });
  EXPECT_TRUE(popup.TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, 10, 10, frame));
  EXPECT_EQ(popup.TrackPopupMenu(TPM_RETURNCMD, 10, 10, frame), 1101);
  AfxSetPopupMenuChooser(nullptr);
  RunPending();
  EXPECT_EQ(stateSeen & MF_GRAYED, MF_GRAYED);
  EXPECT_EQ(frame->commands, (std::vector<UINT>{1101}));
}

TEST_F(FrameTest, DestroyingTheFrameDeletesIt) {
  struct Watch : TestFrame {
    bool* gone;
    explicit Watch(bool* g) : gone(g) {}
    ~Watch() override { *gone = true; }
  };
  bool gone = false;
  auto* frame = new Watch(&gone);
  ASSERT_TRUE(frame->LoadFrame(1000));
  frame->SendMessage(WM_CLOSE);
  EXPECT_TRUE(gone);
  // The exit command closes the frame the same way, and its menu item is enabled.
  gone = false;
  frame = new Watch(&gone);
  ASSERT_TRUE(frame->LoadFrame(1000));
  CMenu menu;
  menu.CreatePopupMenu();
  menu.AppendMenu(MF_STRING, ID_APP_EXIT, "Exit");
  frame->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(&menu), 0);
  EXPECT_EQ(menu.GetMenuState(ID_APP_EXIT, MF_BYCOMMAND) & MF_GRAYED, 0u);
  frame->SendMessage(WM_COMMAND, ID_APP_EXIT);
  EXPECT_TRUE(gone);
}

// A frame sized by a grip in its client area, as the main window is: the press starts the sizing
// from the bottom-right corner and the frame keeps a smallest width.
class GripFrame : public TestFrame {
 public:
  static constexpr int kMinWidth = 300;

 protected:
  void OnLButtonDown(UINT, CPoint point) {
    ClientToScreen(&point);
    SendMessage(WM_SYSCOMMAND, SC_SIZE + WMSZ_BOTTOMRIGHT, MAKELPARAM(point.x, point.y));
  }
  void OnSizing(UINT side, RECT* rect) {
    if (rect->right - rect->left < kMinWidth) rect->right = rect->left + kMinWidth;
    CFrameWnd::OnSizing(side, rect);
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(GripFrame, TestFrame)
ON_WM_LBUTTONDOWN()
ON_WM_SIZING()
END_MESSAGE_MAP()

using FrameOnX = FrameTest;

// The window manager's close request reaches the frame as SC_CLOSE, but not while a modal window
// over it keeps it disabled.
TEST_F(FrameTest, TheCloseBoxOfADisabledFrameDoesNothing) {
  TestFrame* frame = Load();
  const HWND hwnd = frame->m_hWnd;
  frame->EnableWindow(FALSE);
  QCloseEvent refused;
  QApplication::sendEvent(frame->Impl()->outer, &refused);
  RunPending();
  ASSERT_EQ(CWnd::FromHandle(hwnd), frame);
  frame->EnableWindow(TRUE);
  QCloseEvent taken;
  QApplication::sendEvent(frame->Impl()->outer, &taken);
  RunPending();
  EXPECT_EQ(CWnd::FromHandle(hwnd), nullptr);
  frame_ = nullptr;
}

TEST_F(FrameTest, PlacementSpeaksOfTheWholeWindowWhateverItsMenuBarWouldLike) {
  TestFrame* frame = Load();
  // A menu bar wider than the window would like the window as wide as itself.
  auto* bar = frame->Impl()->outer->findChild<QMenuBar*>();
  ASSERT_NE(bar, nullptr);
  for (int i = 0; i < 12; ++i) bar->addMenu(QString("A rather long menu title %1").arg(i));
  RunPending();
  frame->MoveWindow(20, 30, 400, 200);
  CRect r;
  frame->GetWindowRect(&r);
  EXPECT_EQ(r, CRect(20, 30, 420, 230));
  ASSERT_TRUE(frame->SetWindowPos(nullptr, 0, 0, 150, 100, SWP_NOMOVE | SWP_NOZORDER));
  frame->GetWindowRect(&r);
  EXPECT_EQ(r, CRect(20, 30, 170, 130));
  WINDOWPLACEMENT wp{};
  ASSERT_TRUE(frame->GetWindowPlacement(&wp));
  EXPECT_EQ(CRect(wp.rcNormalPosition), r);
  wp.rcNormalPosition = CRect(0, 108, 1280, 800);
  ASSERT_TRUE(frame->SetWindowPlacement(&wp));
  frame->GetWindowRect(&r);
  EXPECT_EQ(r, CRect(0, 108, 1280, 800));
}


TEST_F(FrameOnX, RealKeysReachTheAccelerators) {
  SKIP_UNLESS_ON_X();
  TestFrame* frame = Load();
  ASSERT_TRUE(ShowAndActivate(*frame));
  XDriver driver([](XInput& x) {
    x.Key("ctrl+o");
    x.Key("o");  // no accelerator
    x.Key("F2");
  });
  RunUntil([&] { return frame->commands.size() >= 2; });
  driver.Join();
  RunPending();
  EXPECT_EQ(frame->commands, (std::vector<UINT>{1101, 1121}));
}

// An open menu owns the keyboard: Right and Left walk the menu bar and into and out of a sub-menu,
// Down the items, Enter chooses, Escape closes; none of them reaches the frame's accelerators
// (Right and Enter are ones), which take the keys again once the menu is closed.
TEST_F(FrameOnX, AnOpenMenuOwnsTheArrowsEnterAndEscape) {
  SKIP_UNLESS_ON_X();
  TestFrame* frame = Load();
  ASSERT_TRUE(ShowAndActivate(*frame));
  struct Case {
    std::vector<std::string> keys;
    std::vector<UINT> commands;
  } cases[] = {
      {{"alt+f", "Right", "Right", "Down", "Return"}, {1126}},         // into View's sub-menu: Large
      {{"alt+f", "Right", "Right", "Left", "Down", "Return"}, {1120}}, // and out of it: Plain
      {{"alt+f", "Left", "Down", "Return"}, {1120}},                   // round the bar from the first
      {{"alt+f", "Right", "Escape", "Escape", "Right"}, {1123}},       // closed: Right is the frame's
  };
  PictureFolder pictures;
  for (const Case& c : cases) {
    frame->commands.clear();
    XDriver driver([&](XInput& x) {
      for (const std::string& key : c.keys) {
        x.Key(key);
        if (&c == cases && key == "Down") CaptureXScreen(TESVANE_SCREEN_CAPTURE, pictures + "menu-walked-by-right-x.png");
      }
    });
    RunUntil([&] { return frame->commands.size() >= c.commands.size(); });
    driver.Join();
    RunUntil([&] { return QApplication::activePopupWidget() == nullptr; }, 1000);
    RunPending();
    EXPECT_EQ(frame->commands, c.commands) << c.keys.size() << " keys from " << c.keys[1];
  }
}

// A box over the frame has the keys while it is shown: Enter, the arrows, Space and the function
// keys are the box's, and none of them becomes one of the frame's accelerators.
TEST_F(FrameOnX, ABoxOverTheFrameOwnsItsKeys) {
  SKIP_UNLESS_ON_X();
  TestFrame* frame = Load();
  ASSERT_TRUE(ShowAndActivate(*frame));
  struct Case {
    UINT type;
    std::vector<std::string> keys;
    int answer;
  } cases[] = {
      {MB_YESNOCANCEL, {"F2", "ctrl+o", "Right", "Return"}, IDNO},
      {MB_OKCANCEL, {"F2", "Escape"}, IDCANCEL},
      {MB_YESNO, {"Right", "space"}, IDNO},
  };
  WithoutScript real;
  PictureFolder pictures;
  for (const Case& c : cases) {
    XDriver driver([&](XInput& x) {
      ASSERT_TRUE(x.WaitForFocus("question"));
      if (&c == cases) CaptureXScreen(TESVANE_SCREEN_CAPTURE, pictures + "box-over-frame-x.png");
      for (const std::string& key : c.keys) x.Key(key);
    });
    EXPECT_EQ(frame->MessageBox("x", "question", c.type), c.answer);
    driver.Join();
    RunPending();
    EXPECT_TRUE(frame->commands.empty()) << frame->commands.front();
  }
}

// The outer box a window has on the screen: the window manager's frame round it, the window itself
// where none runs.
std::optional<CRect> OuterOnScreen(XInput& x, const std::string& title) {
  const std::optional<XWindowBox> client = x.ShownWindow(title);
  const std::optional<XWindowBox> outer = client ? x.OuterBox(*client) : std::nullopt;
  if (!outer) return std::nullopt;
  return CRect(outer->x, outer->y, outer->x + outer->width, outer->y + outer->height);
}

std::string RectText(const CRect& r) {
  return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
         std::to_string(r.bottom);
}

// Brought forward while the desktop shows and every window is hidden, as the program does when a
// second start asks it to, the frame is shown again and takes the keyboard.
TEST_F(FrameOnX, BroughtForwardItComesBackFromTheShownDesktop) {
  SKIP_UNLESS_ON_X();
  TestFrame* frame = Load();
  ASSERT_TRUE(ShowAndActivate(*frame));
  XInput x;
  ASSERT_TRUE(x.WaitForWindow("Main"));
  x.ShowDesktop(true);
  ASSERT_TRUE(x.WaitUntil([&] { return !x.ShownWindow("Main"); }));
  ASSERT_TRUE(RunUntil([&] { return !frame->Impl()->outer->windowHandle()->isExposed(); }));
  frame->SetForegroundWindow();
  const bool back = RunUntil([&] { return x.ShownWindow("Main") && frame->Impl()->outer->isActiveWindow(); });
  x.ShowDesktop(false);
  EXPECT_TRUE(back);
}

// A placement is the whole window, the window manager's frame and title included: placed before
// it is shown (before the manager frames it) or while shown, the window's outer box on the screen
// is the rectangle given, and the placement read back and given again leaves it where it is.
TEST_F(FrameOnX, APlacementIsTheWholeWindowOnTheScreenAndReadBackItStays) {
  SKIP_UNLESS_ON_X();
  auto* frame = new TestFrame;
  frame_ = frame;
  ASSERT_TRUE(frame->LoadFrame(1000, WS_OVERLAPPEDWINDOW));
  const CRect first(40, 120, 740, 520);
  frame->MoveWindow(&first);
  ASSERT_TRUE(ShowAndActivate(*frame));
  XInput x;
  std::optional<CRect> outer;
  auto outerIs = [&](const CRect& expected) {
    RunUntil([&] { return (outer = OuterOnScreen(x, "Main")) == expected; }, 3000);
    return outer;
  };
  EXPECT_EQ(outerIs(first), first);
  CRect r;
  frame->GetWindowRect(&r);
  EXPECT_EQ(r, first);
  for (int round = 0; round < 3; ++round) {
    WINDOWPLACEMENT wp{};
    ASSERT_TRUE(frame->GetWindowPlacement(&wp));
    EXPECT_EQ(CRect(wp.rcNormalPosition), first) << round;
    ASSERT_TRUE(frame->SetWindowPlacement(&wp));
    RunPending();
  }
  EXPECT_EQ(outerIs(first), first);
  const CRect second(60, 150, 560, 450);
  frame->MoveWindow(&second);
  EXPECT_EQ(outerIs(second), second);
  frame->GetWindowRect(&r);
  EXPECT_EQ(r, second);
  // The client lies inside the frame, all of it on the screen.
  CRect client;
  frame->GetClientRect(&client);
  frame->ClientToScreen(&client);
  EXPECT_TRUE(client.left >= second.left && client.top > second.top && client.right <= second.right &&
              client.bottom <= second.bottom)
      << client.left << "," << client.top << "," << client.right << "," << client.bottom;
}

// Placed twice in a row, the frame stays at its second place while the window manager's answer to
// the first comes in late: that answer is not taken as where the frame is.
TEST_F(FrameOnX, ALateAnswerToAnEarlierPlacementLeavesTheFrameWhereItWasLastPut) {
  SKIP_UNLESS_ON_X();
  TestFrame* frame = Load();
  ASSERT_TRUE(ShowAndActivate(*frame));
  xcb_connection_t* c = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
  const CRect first(40, 120, 640, 520), second(80, 100, 760, 560);
  XInput x;
  frame->MoveWindow(&first);
  // The manager's answer to the first placement comes in while the loop does not run; the server,
  // held, keeps back its answer to the second. While it is held, no other client's request is served,
  // the screen's boxes asked through x included.
  for (int waited = 0; OuterOnScreen(x, "Main") != first; waited += 5) {
    ASSERT_LT(waited, 3000);
    QThread::msleep(5);
  }
  xcb_grab_server(c);
  frame->MoveWindow(&second);
  // Every place the frame is taken to be at from then on, until it is at the second on the screen.
  std::string places;
  auto watch = [&](bool held) {
    return RunUntil([&] {
      CRect r;
      frame->GetWindowRect(&r);
      if (!places.ends_with(RectText(r))) places += " " + RectText(r);
      return !held && OuterOnScreen(x, "Main") == second;
    }, held ? 300 : 3000);
  };
  watch(true);
  xcb_ungrab_server(c);
  xcb_flush(c);
  EXPECT_TRUE(watch(false));
  EXPECT_EQ(places, " " + RectText(second));
}

// Dragged by the mouse from its grip, the frame follows the pointer down to the smallest width
// its WM_SIZING keeps, also where no window manager sizes windows.
TEST_F(FrameOnX, TheGripDragsTheFrameDownToItsSmallestWidth) {
  SKIP_UNLESS_ON_X();
  auto* frame = new GripFrame;
  frame_ = frame;
  ASSERT_TRUE(frame->LoadFrame(1000, WS_OVERLAPPEDWINDOW));
  frame->MoveWindow(50, 60, 700, 400);
  ASSERT_TRUE(ShowAndActivate(*frame));
  CRect client;
  frame->GetClientRect(&client);
  CPoint grip(client.right - 5, client.bottom - 5);
  frame->ClientToScreen(&grip);
  CRect before;
  frame->GetWindowRect(&before);
  XDriver driver([&](XInput& x) { x.Drag(grip.x, grip.y, grip.x - 600, grip.y + 50); });
  RunUntil([&] {
    CRect r;
    frame->GetWindowRect(&r);
    return r.Width() == GripFrame::kMinWidth && r.Height() == before.Height() + 50;
  });
  driver.Join();
  RunPending();
  CRect after;
  frame->GetWindowRect(&after);
  EXPECT_EQ(after, CRect(before.left, before.top, before.left + GripFrame::kMinWidth, before.bottom + 50))
      << "before " << RectText(before) << " after " << RectText(after);
}

}  // namespace
