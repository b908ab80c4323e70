#include "platform/vcl/application.h"

#include <QApplication>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "platform/afx/app_init.h"
#include "platform/afx/message_pump.h"
#include "platform/afx/termination_request.h"
#include "platform/vcl/form.h"
#include "platform/win/message_queue.h"
#include "platform/win/process.h"
#include "platform/win/started_programs.h"

namespace {

constexpr UINT kSynchronize = WM_USER + 1;
constexpr UINT kReleaseForm = WM_USER + 2;
constexpr UINT kRunQueued = WM_USER + 3;

}  // namespace

// Never destroyed: the layer's queues may be gone before static destructors run.
TApplication* const Application = new TApplication;

bool TApplication::Initialize(int& argc, char** argv) {
  if (!AfxInitLayer(argc, argv)) return false;
  if (hwnd_ == 0) {
    guiThread_ = GetCurrentThreadId();
    hwnd_ = RegisterWindow(&TApplication::Procedure, this);
  }
  return hwnd_ != 0;
}

bool TApplication::IsGuiThread() const { return guiThread_ != 0 && GetCurrentThreadId() == guiThread_; }

void TApplication::AddForm(TForm* form) {
  forms_.push_back(form);
  if (mainForm_ == nullptr) mainForm_ = form;
  form->Handle();
  form->DoCreate();
}

void TApplication::ForgetForm(TForm* form) {
  std::erase(forms_, form);
  if (mainForm_ == form) mainForm_ = nullptr;
}

void TApplication::ReleaseForm(TForm* form) {
  if (hwnd_ != 0) PostMessage(hwnd_, kReleaseForm, 0, reinterpret_cast<LPARAM>(form));
}

void TApplication::FreeForms() {
  while (!forms_.empty()) delete forms_.back();
  mainForm_ = nullptr;
}

void TApplication::ShowMain() {
  if (mainForm_ == nullptr || !ShowMainForm) return;
  // A program started by another one takes the show state and the placement it was given; the
  // placement once the form is shown, when its window frame is known.
  RECT placement;
  const bool placed = GetStartPlacement(&placement) == TRUE;
  if (const char* state = std::getenv(kShowStateVariable)) {
    switch (std::atoi(state)) {
      case SW_HIDE: return;
      case SW_SHOWMINIMIZED:
      case SW_MINIMIZE:
      case SW_SHOWMINNOACTIVE: mainForm_->SetWindowState(TWindowState::wsMinimized); break;
      case SW_SHOWMAXIMIZED: mainForm_->SetWindowState(TWindowState::wsMaximized); break;
      default: break;
    }
  }
  mainForm_->Show();
  if (placed) {
    mainForm_->SetBounds(placement.left, placement.top, placement.right - placement.left,
                         placement.bottom - placement.top);
  }
}

void TApplication::Run() {
  // Ended from outside (a session's end, `kill`), the program goes at once and asks nothing, as a
  // kill would end it, but with the programs it started and without leaving its socket.
  WhenTerminationRequested([] {
    EndStartedPrograms(kStartedProgramsEndMs);
    std::fflush(nullptr);
    _exit(0);
  });
  ShowMain();
  PumpPendingMessages();
  if (!terminated_) RunToolkitLoop();
  // A Terminate before the loop leaves its WM_QUIT behind; it is taken here.
  PumpPendingMessages();
  FreeForms();
  terminated_ = false;
}

void TApplication::Terminate() {
  if (terminated_) return;
  terminated_ = true;
  PostQuitMessage(0);
}

void TApplication::ProcessMessages() {
  QCoreApplication::processEvents();
  PumpPendingMessages();
}

bool TApplication::Synchronize(const std::function<void()>& call) {
  if (IsGuiThread()) {
    call();
    return true;
  }
  if (hwnd_ == 0) return false;
  return SendMessage(hwnd_, kSynchronize, 0, reinterpret_cast<LPARAM>(&call)) == TRUE;
}

void TApplication::Queue(std::function<void()> call) {
  if (IsGuiThread()) return call();
  if (hwnd_ == 0) return;
  bool first = false;
  {
    std::lock_guard lock(queuedMutex_);
    first = queued_.empty();
    queued_.push_back(std::move(call));
  }
  // One wake-up serves every call queued before the GUI thread takes them.
  if (first) PostMessage(hwnd_, kRunQueued, 0, 0);
}

void TApplication::RunQueued() {
  for (;;) {
    std::function<void()> call;
    {
      std::lock_guard lock(queuedMutex_);
      if (queued_.empty()) return;
      call = std::move(queued_.front());
      queued_.pop_front();
    }
    call();
  }
}

LRESULT TApplication::Procedure(void* context, HWND, UINT message, WPARAM, LPARAM lParam) {
  auto* app = static_cast<TApplication*>(context);
  switch (message) {
    case kRunQueued: app->RunQueued(); return 0;
    case kSynchronize:
      // A sent call comes before the posted wake-up: what was queued before it runs first.
      app->RunQueued();
      (*reinterpret_cast<const std::function<void()>*>(lParam))();
      return TRUE;
    case kReleaseForm: {
      auto* form = reinterpret_cast<TForm*>(lParam);
      // Only a form that is still there; a second Release of it finds nothing.
      if (std::find(app->forms_.begin(), app->forms_.end(), form) != app->forms_.end()) delete form;
      return 0;
    }
    default: return 0;
  }
}
