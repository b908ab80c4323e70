// A trading day of reception: the main frame in this process on a virtual clock, the real
// companion program beside this test program and the data service's stand-in, all in runtime,
// settings and service folders of their own. The companion answers in real time, so every step
// of the clock is followed by serving the blocks it sends; the quiet middle of the day is skipped
// by setting the clock forward.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "libs/quotepull/quotepull.h"
#include "platform/win/clock.h"
#include "platform/win/message_queue.h"
#include "protocol/messages.h"
#include "tests/app/frame_reception_fixture.h"
#include "tests/support/cp932_printer.h"

namespace {

// 2026-12-14 is a Monday, 2026-12-19 a Saturday.
constexpr int kMonday = 14;
constexpr int kSaturday = 19;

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

BEGIN_MESSAGE_MAP(RecordingFrame, CVtr_Frame)
ON_WM_COPYDATA()
END_MESSAGE_MAP()

HWND FindCompanion() { return FindWindow(kNorrowWindowClass, kNorrowWindowTitle); }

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
    if (!Serve([] { return FindCompanion() != 0; })) return false;
    clock_.Advance(100);  // the log-in waits for the companion's answer
    clock_.Advance(1000);
    if (!Serve([&] { return Count(f, COPYKIND_PRICE_DATA) > prices; })) return false;
    clock_.Advance(20);
    return true;
  }

  VirtualClock clock_;
  ScratchFolder service_;
  ScopedEnv configEnv_{"TESVANE_CONFIG_DIR", scratch_.path()};
};

TEST_F(ReceptionDay, AWeekdayFrom0829To1701) {
  RecordingFrame* f = OpenAt(kMonday);
  ASSERT_TRUE(RunStartUpChain(f));
  EXPECT_EQ(g_bLoggedInOnce, 1u);
  // Before 08:30 the end of a block ends reception.
  EXPECT_EQ(g_bReceiving, 0u);
  EXPECT_EQ(g_nReceiveState, 2);

  // Timer 1 sees 08:30 at 08:30:00 and 08:30:30 and starts reception once.
  const int indexes = Count(f, COPYKIND_INDEX_DATA);
  clock_.Advance(117780);  // to 08:30:59
  ASSERT_TRUE(Serve([&] { return Count(f, COPYKIND_INDEX_DATA) > indexes; }));
  ServeFor(500);
  EXPECT_EQ(Count(f, COPYKIND_INDEX_DATA), indexes + 1);
  EXPECT_EQ(g_bReceiving, 1u);
  EXPECT_EQ(g_nReceiveState, 1);

  // Every 60 s reception starts again and a block comes; the companion answers the quotes only
  // 50 s of its own time after the last ones, so in these milliseconds it asks to wait.
  clock_.Advance(1000);  // 08:31:00
  for (int minute = 0; minute < 3; ++minute) {
    const int before = Count(f, COPYKIND_INDEX_DATA);
    if (minute > 0) clock_.Advance(60000);
    ASSERT_TRUE(Serve([&] { return Count(f, COPYKIND_INDEX_DATA) > before; })) << minute;
    EXPECT_EQ(f->blocks.back().minuteOfDay, 8 * 60 + 31 + minute);
    EXPECT_EQ(f->blocks.back().second, 0);
  }
  ASSERT_TRUE(Serve([&] { return Cp932Text(Status()) == Cp932Text("時間待ちしています"); }));

  // The afternoon: the last block at 16:59:00, then the service stops answering.
  ASSERT_TRUE(clock_.SetLocal(2026, 12, kMonday, 16, 58, 0));
  const int before = Count(f, COPYKIND_INDEX_DATA);
  clock_.Advance(60000);
  ASSERT_TRUE(Serve([&] { return Count(f, COPYKIND_INDEX_DATA) > before; }));
  service_.Put("script.txt", "ObtainRealData:3 12002\nObtainRealData:3 12002\n");
  for (int restart = 0; restart < 2; ++restart) {
    clock_.Advance(60000);  // 17:00:00 and 17:01:00: no block
    ASSERT_TRUE(Serve([&] { return service_.Get("script.txt").size() < (restart == 0 ? 40u : 20u); }));
    ServeFor(200);
  }
  EXPECT_EQ(Count(f, COPYKIND_INDEX_DATA), before + 1);
  const HWND silent = FindCompanion();
  clock_.Advance(29999);
  EXPECT_EQ(g_bReceiving, 1u);
  clock_.Advance(1);  // 17:01:30, 150 s after the last block
  EXPECT_EQ(Cp932Text(Status()), Cp932Text("60secを超える通信異常が発生しました。"));

  // The companion is ended and started again; its first quotes, applied after 17:00, end the day.
  ASSERT_TRUE(RunStartUpChain(f));
  EXPECT_NE(FindCompanion(), silent);
  EXPECT_EQ(g_bReceiving, 0u);
  EXPECT_EQ(g_nReceiveState, 2);
  const std::size_t blocks = f->blocks.size();
  clock_.Advance(90000);
  ServeFor(300);
  EXPECT_EQ(f->blocks.size(), blocks) << "no further start after the day's end";
}

TEST_F(ReceptionDay, OnSaturdayNothingStartsAt0830) {
  RecordingFrame* f = OpenAt(kSaturday);
  ASSERT_TRUE(RunStartUpChain(f));
  EXPECT_EQ(g_bReceiving, 0u);
  const std::size_t blocks = f->blocks.size();
  clock_.Advance(150000);  // to 08:31:31
  ServeFor(300);
  EXPECT_EQ(f->blocks.size(), blocks);
  EXPECT_EQ(g_bReceiving, 0u);
  EXPECT_EQ(g_nReceiveState, 2);
}

}  // namespace
