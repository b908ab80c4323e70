// The form's message table, and the form as the core sees it: reports to the main window, the
// status bar, the busy animation and the message loop.
#include "companion/norrow_main.h"
#include "platform/vcl/application.h"
#include "platform/vcl/image.h"
#include "platform/vcl/label.h"
#include "platform/vcl/status_bar.h"
#include "platform/vcl/timer.h"
#include "platform/win/message_queue.h"
#include "platform/win/user.h"
#include "platform/win/window_records.h"
#include "protocol/messages.h"

void TNorrowMain::MapMessages() {
  // Wraps a member function as a handler bound to this form; the other entries use lambdas to
  // unpack the message's numbers for the core.
  const auto on = [this](UINT message, void (TNorrowMain::*handler)(TMessage&)) {
    SetMessageHandler(message, [this, handler](TMessage& m) { (this->*handler)(m); });
  };
  on(WM_QUERYENDSESSION, &TNorrowMain::OnQueryEndSession);
  SetMessageHandler(WM_COPYDATA, [this](TMessage& m) {
    if (m.LParam == 0) return;
    // The sender's block is only valid while this message is being handled, so the core has to
    // take what it needs before the handler returns. TRUE then becomes the result of the sender's
    // SendMessage.
    core_.StoreBlock(*reinterpret_cast<const COPYDATASTRUCT*>(m.LParam));
    m.Result = TRUE;
  });
  SetMessageHandler(WM_NORROW_COMMAND, [this](TMessage& m) { OnCommand(m.WParam, m.LParam); });
  SetMessageHandler(WM_NORROW_GET_ISSUE_PRICE, [this](TMessage& m) { core_.RequestIssuePrice(m.LParam); });
  SetMessageHandler(WM_NORROW_GET_PRICE_RANGE, [this](TMessage& m) { core_.RequestPriceData(m.WParam, m.LParam); });
  SetMessageHandler(WM_NORROW_GET_ISSUE_LIST, [this](TMessage& m) { core_.RequestIssueList(m.WParam, m.LParam); });
  SetMessageHandler(WM_NORROW_GET_EXCHANGE, [this](TMessage&) { core_.RequestExchangeData(); });
  SetMessageHandler(WM_NORROW_GET_INDEX, [this](TMessage& m) { core_.RequestIndexData(m.WParam, m.LParam); });
  // Accepted, with no effect.
  for (UINT message : {0x1506u, 0x150Au, 0x150Bu}) SetMessageHandler(message, [](TMessage&) {});
  SetMessageHandler(WM_NORROW_RUN_ONCE, [this](TMessage&) { core_.OnRestart(); });
  SetMessageHandler(WM_NORROW_START_POLLING, [this](TMessage&) { core_.OnStartPolling(); });
  SetMessageHandler(WM_NORROW_STOP_POLLING, [this](TMessage&) { core_.OnStopPolling(); });
  // Dates travel as the message's two numbers.
  SetMessageHandler(WM_NORROW_GET_DAILY_DATA, [this](TMessage& m) {
    // The parameters are pointer-sized, while dates are 32-bit numbers, hence the narrowing.
    StartDailyDataDownload(static_cast<std::int32_t>(m.WParam), static_cast<std::int32_t>(m.LParam));
  });
  SetMessageHandler(WM_NORROW_GET_MARGIN_DATA, [this](TMessage& m) {
    StartCreditDataDownload(static_cast<std::int32_t>(m.WParam), static_cast<std::int32_t>(m.LParam));
  });
}

// The window is looked up on every call, so a main program that was restarted is found again.
// False means that there is no such window or that the post failed; true says nothing about the
// handling, which happens later.
bool TNorrowMain::PostToMain(UINT message, WPARAM wParam, LPARAM lParam) {
  const HWND main = FindWindow(kTesvaneWindowClass, kTesvaneWindowTitle);
  return main != 0 && PostMessage(main, message, wParam, lParam);
}

bool TNorrowMain::SendToMain(ULONG_PTR kind, const void* data, DWORD size) {
  const HWND main = FindWindow(kTesvaneWindowClass, kTesvaneWindowTitle);
  if (main == 0) return false;
  // kind travels as the block's tag. The cast is needed because the structure's pointer is not
  // const. SendMessage returns only after the receiver has handled the block, so a local structure
  // and the caller's data live long enough.
  COPYDATASTRUCT block{kind, size, const_cast<void*>(data)};
  SendMessage(main, WM_COPYDATA, static_cast<WPARAM>(Handle()), reinterpret_cast<LPARAM>(&block));
  // True means that the window was found; the receiver's own answer is not passed on.
  return true;
}

void TNorrowMain::ShowMessage(const std::string& text) { ::MessageBox(Handle(), text.c_str(), kNorrowWindowTitle, MB_OK); }

void TNorrowMain::SetPanelText(int panel, const std::string& text) {
  StatusBar->Panels()[panel]->SetText(text);
  // Painted at once, since the caller may keep the GUI thread busy before the next paint message
  // is served.
  StatusBar->Repaint();
}

void TNorrowMain::StartAnimation(UINT intervalMs) {
  // An interval of 0 means that the timer keeps the one it has.
  if (intervalMs != 0) Timer->SetInterval(intervalMs);
  Timer->SetEnabled(true);
}

void TNorrowMain::PauseAnimation() { Timer->SetEnabled(false); }

// Pausing leaves the current picture up, while this returns to the first one. With toggle_ false,
// the first tick after a restart shows picture 0 again and the second shows picture 1.
void TNorrowMain::ResetAnimation() {
  Timer->SetEnabled(false);
  ShowPicture(0);
  toggle_ = false;
}

void TNorrowMain::ClearBlockNumber() { BlockDispLbl->SetCaption(""); }

// Handlers for waiting messages run inside this call, so the core's state can have changed when it
// returns.
void TNorrowMain::LetLoopRun() { Application->ProcessMessages(); }
