// The companion's form in this test program: made in the folder where its pictures ship, fed with
// posted messages, with a window of the main program's class that keeps the reports it receives.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "companion/norrow_main.h"
#include "platform/afx/message_pump.h"
#include "platform/vcl/application.h"
#include "platform/win/clock.h"
#include "platform/win/message_queue.h"
#include "platform/win/window_records.h"
#include "tests/companion/engine/scripted_companion.h"

// A window of the main program's class and title in this process, for the form to find; it keeps
// the companion's reports.
class MainWindow {
 public:
  MainWindow() : hwnd_(RegisterWindow(&Procedure, this)) {
    PublishWindowRecord(hwnd_, kTesvaneWindowClass, kTesvaneWindowTitle);
  }
  ~MainWindow() { Close(); }
  void Close() {
    if (hwnd_ == 0) return;
    RemoveWindowRecord(hwnd_);
    UnregisterWindow(hwnd_);
    hwnd_ = 0;
  }

  std::vector<Posted> reports;

 private:
  static LRESULT Procedure(void* context, HWND, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NORROW_FAILED || message == WM_NORROW_PROGRESS) {
      static_cast<MainWindow*>(context)->reports.push_back({message, wParam, lParam});
    }
    return 0;
  }
  HWND hwnd_;
};

// Runs in another folder while it lives.
class InFolder {
 public:
  explicit InFolder(const std::string& folder) : previous_(getcwd(nullptr, 0)) { EXPECT_EQ(chdir(folder.c_str()), 0); }
  ~InFolder() {
    EXPECT_EQ(chdir(previous_), 0);
    free(previous_);
  }

 private:
  char* previous_;
};

// Runs the loop until done() holds, at most 30 s (a bound for loaded machines); returns done().
template <typename Done>
bool ProcessUntilDone(Done done) {
  const ULONGLONG deadline = RealTickCount64() + 30000;
  while (!done() && RealTickCount64() < deadline) Application->ProcessMessages();
  return done();
}

// Frees every form when a test ends, passed or not.
struct FreeFormsAfterTest {
  ~FreeFormsAfterTest() { Application->FreeForms(); }
};

class NorrowMainTest : public testing::Test {
 protected:
  // Made in the folder where the busy pictures ship.
  TNorrowMain* MakeForm() {
    InFolder pictures(TESVANE_PICTURES_FOLDER);
    form_ = new TNorrowMain(service_);
    Application->AddForm(form_);
    return form_;
  }
  void Post(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
    PostMessage(form_->Handle(), message, wParam, lParam);
    PumpPendingMessages();
  }
  template <class Record>
  void Answer(const Record& block, ULONG_PTR kind) {
    COPYDATASTRUCT data = BlockOf(kind, block);
    SendMessage(form_->Handle(), WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data));
  }

  ScriptedService service_;
  TNorrowMain* form_ = nullptr;
  FreeFormsAfterTest freeForms_;
};
