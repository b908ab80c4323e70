// The real companion program, started beside this test program as the main program starts it, in
// a runtime, settings and service folder of its own; a window of the main program's class in this
// process receives its reports and blocks.
#pragma once

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "libs/quotepull/quotepull.h"
#include "platform/win/clock.h"
#include "platform/win/known_folders.h"
#include "platform/win/message_queue.h"
#include "platform/win/process.h"
#include "platform/win/registry_store.h"
#include "platform/win/window_records.h"
#include "protocol/field_text.h"
#include "protocol/intake.h"
#include "protocol/messages.h"
#include "tests/platform/win/scoped_env.h"
#include "tests/support/scratch_folder.h"

struct Report {
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  bool operator==(const Report&) const = default;
};

// A block as it arrived: its kind, and the first record's code and price when it is a quote block.
struct Arrived {
  ULONG_PTR kind;
  std::int32_t count;
  std::int32_t firstCode;
  std::int32_t firstCurrent;
};

// This program's window of the main program's class and title.
class TestMainWindow {
 public:
  TestMainWindow() : hwnd_(RegisterWindow(&Procedure, this)) {
    PublishWindowRecord(hwnd_, kTesvaneWindowClass, kTesvaneWindowTitle);
  }
  ~TestMainWindow() {
    RemoveWindowRecord(hwnd_);
    UnregisterWindow(hwnd_);
  }
  HWND Handle() const { return hwnd_; }

  std::vector<Report> reports;
  std::vector<Arrived> blocks;

 private:
  static LRESULT Procedure(void* context, HWND, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = static_cast<TestMainWindow*>(context);
    if (message == WM_NORROW_FAILED || message == WM_NORROW_PROGRESS) self->reports.push_back({message, wParam, lParam});
    if (message == WM_COPYDATA) {
      const auto& data = *reinterpret_cast<const COPYDATASTRUCT*>(lParam);
      Arrived arrived{data.dwData, -1, 0, 0};
      auto quotes = std::make_unique<QuoteBlock>();
      if (data.dwData != COPYKIND_ISSUE_LIST && TakeBlock(data, *quotes)) {
        arrived = {data.dwData, quotes->count, quotes->records[0].code, quotes->records[0].current};
      } else if (!IsAcceptedBlock(data)) {
        arrived.kind = 0;  // refused
      }
      self->blocks.push_back(arrived);
      return TRUE;
    }
    return 0;
  }
  HWND hwnd_;
};

inline HWND FindCompanion() { return FindWindow(kNorrowWindowClass, kNorrowWindowTitle); }

// The state letter of a process in /proc, 0 once it is gone (reaped).
inline char ProcessState(pid_t pid) {
  char path[64];
  std::snprintf(path, sizeof path, "/proc/%d/stat", static_cast<int>(pid));
  FILE* stat = std::fopen(path, "r");
  if (stat == nullptr) return 0;
  char state = 0;
  if (std::fscanf(stat, "%*d (%*[^)]) %c", &state) != 1) state = '?';
  std::fclose(stat);
  return state;
}

class CompanionEndToEnd : public testing::Test {
 protected:
  void SetUp() override {
    SetRegistryFolder(config_.path());
    ASSERT_EQ(SetQuotepullServiceFolder(service_.path()), ERROR_SUCCESS);
    service_.Put("accounts.txt", "demo,secret\n");
    service_.Put("quotes.txt",
                 "1301,1,極洋,1,5,10,15,3000,3050,2990,3020,20,12000,3025,3015\n"
                 "7203,1,トヨタ自動車,1,5,10,15,2500,2550,2480,2530,30,900000,2535,2525\n");
    service_.Put("indexes.txt",
                 "1,1,5,10,15,10000.5,10100,9950,10050.25,50.25\n"
                 "2,1,5,10,15,700.5,710,695,705.5,5\n");
  }
  void TearDown() override {
    // A companion whose window never came has no record to be found by: ended as a process.
    for (ChildProcess& process : started_) {
      if (process.IsRunning()) process.Terminate(0);
    }
    EndCompanions();
    SetRegistryFolder("");
  }

  // Starts the companion as the main program does: from its folder, minimised.
  HWND StartCompanion(ChildProcess& process) {
    const std::string folder = GetProgramFolder();
    if (!process.Start(folder + "norrow", {}, folder, SW_SHOWMINNOACTIVE)) return 0;
    ServeUntil([] { return FindCompanion() != 0; });
    return FindCompanion();
  }

  // Serves this program's queue until done() holds, at most 30 s (a bound for loaded machines).
  template <typename Done>
  bool ServeUntil(Done done) {
    const ULONGLONG deadline = RealTickCount64() + 30000;
    MSG msg;
    while (!done() && RealTickCount64() < deadline) {
      while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
      usleep(2000);
    }
    return done();
  }
  bool ServeUntilReports(std::size_t n) {
    return ServeUntil([&] { return main_.reports.size() >= n; });
  }

  // Every companion still running ends, and its window with it.
  void EndCompanions() {
    for (HWND companion = FindCompanion(); companion != 0; companion = FindCompanion()) {
      pid_t pid = 0;
      if (!FindWindowOwner(companion, &pid)) break;
      kill(pid, SIGKILL);
      ServeUntil([&] { return FindCompanion() != companion; });
    }
  }

  ChildProcess started_[2];  // the companions a test starts itself
  ScratchFolder config_;
  ScopedEnv configEnv_{"TESVANE_CONFIG_DIR", config_.path()};
  ScratchFolder service_;
  TestMainWindow main_;
};
