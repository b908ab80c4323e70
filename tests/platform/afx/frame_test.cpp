#include <gtest/gtest.h>

#include <QAction>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>

#include "platform/afx/frame_wnd.h"
#include "platform/afx/menu_qt.h"
#include "platform/afx/popup_menu.h"
#include "platform/afx/qt_text.h"
#include "platform/win/text.h"
#include "test_windows.h"

namespace {

const std::string kFile = Utf8ToCp932("ファイル(&F)");
const std::string kOpen = Utf8ToCp932("開く(&O)\tCtrl+O");
const std::string kShow = std::string(Utf8ToCp932("表示設定(")) + "\x1E" + "I)...";

const MenuItemResource kMenu[] = {
    {MF_POPUP, 0, kFile.c_str()},      {0, 1101, kOpen.c_str()}, {MF_SEPARATOR, 0, nullptr},
    {MF_CHECKED, 1102, kShow.c_str()}, {0, 1103, "Gone"},        {MF_END, 0, nullptr},
};
const MenuResource kMenus[] = {{1000, kMenu}};
const ACCEL kAccel[] = {{FVIRTKEY | FCONTROL, 'O', 1101}, {FVIRTKEY, VK_F2, 1121}};
const AcceleratorResource kAccels[] = {{1000, kAccel}};
const StringResource kStrings[] = {{1000, "Main\nMain"}};
const ResourceSet kResources{kMenus, kAccels, kStrings, {}, {}, {}};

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
ON_COMMAND_RANGE(1120, 1124, OnView)
ON_UPDATE_COMMAND_UI(1121, OnUpdateView)
END_MESSAGE_MAP()

class FrameTest : public testing::Test {
 protected:
  void SetUp() override { AfxAddResourceSet(&kResources); }
  void TearDown() override {
    if (frame_ != nullptr && frame_->m_hWnd != 0) frame_->DestroyWindow();
    RunPending();
    AfxRemoveResourceSet(&kResources);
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
}

}  // namespace
