// Window timers on the real clock keep firing while a window's timer message runs a modal loop
// that nobody answers (a box, a dialog, a sheet, a popup menu, a file dialog): another window's
// timer goes on meanwhile, as Win32 delivers WM_TIMER inside every modal loop.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QTimer>
#include <functional>
#include <string>

#include "platform/afx/dialog.h"
#include "platform/afx/file_dialog.h"
#include "platform/afx/menu.h"
#include "platform/afx/property_page.h"
#include "platform/afx/property_sheet.h"
#include "platform/afx/resources.h"
#include "platform/afx/wnd_class.h"
#include "test_windows.h"
#include "tests/support/x_input.h"

namespace {

constexpr UINT kWaitingDialog = 310;
const DialogControlResource kModalTimersControls[] = {
    {ControlKind::Button, IDOK, "OK", {7, 7, 50, 14}, BS_DEFPUSHBUTTON | WS_TABSTOP},
};
const DialogResource kModalTimersDialogs[] = {{kWaitingDialog, "waiting", nullptr, 0, {0, 0, 120, 40}, 0, kModalTimersControls}};
const ResourceSet kModalTimersResources{{}, {}, {}, {}, {}, {}, kModalTimersDialogs};

class TimerWnd : public CWnd {
 public:
  std::function<void()> onTimer;

 protected:
  void OnTimer(UINT_PTR) {
    if (onTimer) onTimer();
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(TimerWnd, CWnd)
ON_WM_TIMER()
END_MESSAGE_MAP()

// One kind of modal loop: open runs it (returning when it ends), close ends it from outside and
// says whether there was one to end yet.
struct ModalKind {
  std::string name;
  std::function<void(CWnd* owner)> open;
  std::function<bool()> close;
};

bool CloseBox() {
  auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
  if (box == nullptr) return false;
  box->done(0);
  return true;
}

bool ClosePopup() {
  QWidget* popup = QApplication::activePopupWidget();
  if (popup == nullptr) return false;
  popup->close();
  return true;
}

bool CloseFileDialog() {
  auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
  if (dialog == nullptr) return false;
  dialog->reject();
  return true;
}

TEST(TimersUnderModalLoops, AnotherWindowsTimerFiresWhileALoopOpenedFromATimerWaits) {
  AfxAddResourceSet(&kModalTimersResources);
  WithoutScript real;  // the loops wait for a person, as outside tests
  CDialog dialog(kWaitingDialog);
  CPropertyPage page(kWaitingDialog);
  CPropertySheet sheet("sheet");
  sheet.AddPage(&page);
  CMenu menu;
  menu.CreatePopupMenu();
  menu.AppendMenu(MF_STRING, 1, "one");
  CFileDialog file(TRUE);
  const ModalKind kinds[] = {
      {"message box", [](CWnd* owner) { owner->MessageBox("waiting", "waiting", MB_OK); }, CloseBox},
      {"dialog", [&](CWnd*) { dialog.DoModal(); },
       [&] {
         if (!dialog.IsModalRunning()) return false;
         dialog.EndDialog(IDCANCEL);
         return true;
       }},
      {"property sheet", [&](CWnd*) { sheet.DoModal(); },
       [&] {
         if (!sheet.IsModalRunning()) return false;
         sheet.EndDialog(IDCANCEL);
         return true;
       }},
      {"popup menu", [&](CWnd* owner) { menu.TrackPopupMenu(TPM_RETURNCMD, 40, 40, owner); }, ClosePopup},
      {"file dialog", [&](CWnd*) { file.DoModal(); }, CloseFileDialog},
  };
  constexpr int kTicksAwaited = 5;
  for (const ModalKind& kind : kinds) {
    TimerWnd opener;
    TimerWnd counter;
    ASSERT_TRUE(opener.CreateEx(0, kAfxWndClass, "opener", WS_OVERLAPPEDWINDOW | WS_VISIBLE, Rect(0, 0, 300, 200),
                                nullptr, 0));
    ASSERT_TRUE(counter.CreateEx(0, kAfxWndClass, "counter", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                 Rect(320, 0, 620, 200), nullptr, 0));
    int ticks = 0;
    int ticksAtOpen = -1;
    int ticksWhileOpen = -1;
    bool closing = false;
    counter.onTimer = [&] { ++ticks; };
    opener.onTimer = [&] {
      opener.KillTimer(1);
      ticksAtOpen = ticks;
      kind.open(&opener);
      ticksWhileOpen = ticks - ticksAtOpen;
    };
    // Nobody answers: the loop is ended from outside once the other timer has fired often enough
    // inside it; a loop that stopped the other timer is never ended and fails at the deadline, however
    // slowly a loaded machine builds the dialog.
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
      if (ticksAtOpen < 0 || closing) return;
      if (ticks - ticksAtOpen >= kTicksAwaited) closing = kind.close();
    });
    watch.start(10);
    counter.SetTimer(1, 15);
    opener.SetTimer(1, 20);
    EXPECT_TRUE(RunUntil([&] { return ticksWhileOpen >= 0; }, 120000)) << kind.name << " never ended";
    EXPECT_GE(ticksWhileOpen, kTicksAwaited) << kind.name;
    watch.stop();
    counter.DestroyWindow();
    opener.DestroyWindow();
    RunPending();
  }
  AfxRemoveResourceSet(&kModalTimersResources);
}

}  // namespace
