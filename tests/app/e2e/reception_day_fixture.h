// A trading day of reception: the main frame in this process on a virtual clock, the real
// companion program beside this test program and the data service's stand-in, all in runtime,
// settings and service folders of their own. The companion answers in real time, so every step
// of the clock is followed by serving the blocks it sends; the quiet middle of the day is skipped
// by setting the clock forward.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "libs/quotepull/quotepull.h"
#include "platform/win/clock.h"
#include "platform/win/message_queue.h"
#include "protocol/messages.h"
#include "tests/app/frame_reception_fixture.h"
#include "tests/support/cp932_printer.h"

// 2026-12-14 is a Monday, 2026-12-19 a Saturday.
inline constexpr int kMonday = 14;
inline constexpr int kSaturday = 19;

struct ArrivedBlock {
  ULONG_PTR kind;
  int minuteOfDay;
  int second;
};

// The frame, recording every block the companion hands it, with the time of the virtual clock.
class RecordingFrame : public CVtr_Frame {
 public:
  std::vector<ArrivedBlock> blocks;

 protected:
  DECLARE_MESSAGE_MAP()
  BOOL OnCopyData(CWnd* sender, COPYDATASTRUCT* data) {
    SYSTEMTIME now;
    GetLocalTime(&now);
    if (data != nullptr) blocks.push_back({data->dwData, now.wHour * 60 + now.wMinute, now.wSecond});
    return CVtr_Frame::OnCopyData(sender, data);
  }
};

inline HWND FindCompanion() { return FindWindow(kNorrowWindowClass, kNorrowWindowTitle); }

class ReceptionDay : public FrameReceptionTest {
 protected:
  void SetUp() override {
    FrameReceptionTest::SetUp();
    ASSERT_EQ(SetQuotepullServiceFolder(service_.path()), ERROR_SUCCESS);
    service_.Put("accounts.txt", "demo,secret\n");
    service_.Put("quotes.txt", "1301,1,極洋,12,14,9,5,3000,3050,2990,3020,20,12000,3025,3015\n");
    service_.Put("indexes.txt", "1,12,14,9,5,10000.5,10100,9950,10050.25,50.25\n");
  }
  void TearDown() override {
    if (g_pNorrowLink != nullptr) g_pNorrowLink->TerminateCompanion();
    FrameReceptionTest::TearDown();
  }

  // The frame built at 08:29:00 of the day, its start-up timers running as after its creation.
  RecordingFrame* OpenAt(int day) {
    EXPECT_TRUE(clock_.SetLocal(2026, 12, day, 8, 29, 0));
    QueueCreationAnswers();
    auto* f = new RecordingFrame;
    frame_ = f;
    EXPECT_TRUE(f->LoadFrame(1000, WS_OVERLAPPEDWINDOW));
    PumpPendingMessages();
    g_hMainWnd = f->m_hWnd;
    g_bReceptionEnabled = 1;
    g_strServiceId = "demo";
    g_strServicePassword = "secret";
    g_szHostSet = "origin";
    SysEnv::Receive::code3 = 1;
    testhooks::Reset();
    return f;
  }

  // Serves this program's messages until done() holds, at most 30 s of real time.
  static bool Serve(const std::function<bool()>& done) {
    const ULONGLONG deadline = RealTickCount64() + 30000;
    while (!done() && RealTickCount64() < deadline) {
      PumpPendingMessages();
      usleep(2000);
    }
    PumpPendingMessages();
    return done();
  }
  // Serves a while longer, for what must not come.
  static void ServeFor(int ms) {
    const ULONGLONG end = RealTickCount64() + static_cast<ULONGLONG>(ms);
    while (RealTickCount64() < end) {
      PumpPendingMessages();
      usleep(2000);
    }
  }
  static int Count(const RecordingFrame* f, ULONG_PTR kind) {
    return static_cast<int>(std::count_if(f->blocks.begin(), f->blocks.end(), [&](const ArrivedBlock& b) { return b.kind == kind; }));
  }

  // Timers 3, 4 and 5: the companion is started, logged in and asked for quotes; its first
  // price block is applied in one batch. Returns false when the companion did not come.
  bool RunStartUpChain(RecordingFrame* f) {
    const int prices = Count(f, COPYKIND_PRICE_DATA);
    f->SetTimer(3, 100);
    clock_.Advance(100);
    // The start has settled once it says so; the log-in timer follows.
    if (!Serve([this] { return FindCompanion() != 0 && Status() == "Zuduzudeを起動しました"; })) return false;
    clock_.Advance(100);
    if (!Serve([] { return g_pNorrowLink->IsLoggedIn() != 0; })) return false;  // the companion's answer
    clock_.Advance(1000);
    if (!Serve([&] { return Count(f, COPYKIND_PRICE_DATA) > prices; })) return false;
    clock_.Advance(20);
    return true;
  }

  VirtualClock clock_;
  ScratchFolder service_;
  ScopedEnv configEnv_{"TESVANE_CONFIG_DIR", scratch_.path()};
};
