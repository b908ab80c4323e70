// A download over a slow line while reception runs, with the real companion: its main thread is in
// the transfer and sends no quote block meanwhile, so the reception's watchdog runs out on the
// program's clock (stepped here) while the part-file grows. The companion at work is kept, and the
// fetch finishes.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "libs/pricebase/price_records.h"
#include "libs/quotepull/quotepull.h"
#include "settings/sys_env.h"
#include "tests/app/frame_downloads_fixture.h"
#include "tools/loopback-server/loopback_server.h"

namespace {

constexpr ULONGLONG kStepMs = 100000;  // of the program's clock, between two gives of the line

class TransferWithReception : public FrameDownloadsFixture {
 protected:
  void SetUp() override {
    FrameDownloadsFixture::SetUp();
    ASSERT_EQ(SetQuotepullServiceFolder(service_.path()), ERROR_SUCCESS);
    service_.Put("accounts.txt", "demo,secret\n");
    service_.Put("quotes.txt", "1301,1,極洋,1,5,10,15,3000,3050,2990,3020,20,12000,3025,3015\n");
    service_.Put("indexes.txt", "1,1,5,10,15,10000.5,10100,9950,10050.25,50.25\n");
    ASSERT_TRUE(server_.Start());
  }
  void TearDown() override {
    if (g_pNorrowLink != nullptr) g_pNorrowLink->TerminateCompanion();
    server_.Stop();
    FrameDownloadsFixture::TearDown();
  }

  ScratchFolder service_;
  ScratchFolder served_;
  LoopbackFileServer server_{served_.path()};
  ScopedEnv configEnv_{"TESVANE_CONFIG_DIR", scratch_.path()};
};

TEST_F(TransferWithReception, ASampleFileThatTakesLongerThanTheWatchdogIsFetched) {
  std::filesystem::create_directories(served_ + "data/sample");
  const std::string priceFile(kPriceFileSize, '\0');
  served_.Put("data/sample/DD01001", priceFile);
  server_.Trickle("/data/sample/DD01001", 10);
  OpenLoggedIn();
  g_strServiceId = "demo";
  SysEnv::Receive::DownloadHost = server_.Host();
  g_pNorrowLink->Launch({});  // attaches once the window is there, through the messages served below
  ULONGLONG deadline = RealTickCount64() + 10000;
  while (FindWindow(kNorrowWindowClass, kNorrowWindowTitle) == 0 && RealTickCount64() < deadline) PumpPendingMessages();
  g_pNorrowLink->Launch({});
  VirtualClock clock;
  frame_->OnStartReceive();
  // The log-in's answer comes as the companion's report, and the start of reception goes on then.
  deadline = RealTickCount64() + 10000;
  while ((g_bReceiving != 1 || g_pNorrowLink->IsLoggedIn() != 1) && RealTickCount64() < deadline) PumpPendingMessages();
  ASSERT_EQ(g_bReceiving, 1u);
  ASSERT_EQ(g_pNorrowLink->IsLoggedIn(), 1u);
  const HWND companion = ::FindWindow(kNorrowWindowClass, kNorrowWindowTitle);

  std::vector<std::string> boxes;
  std::vector<long long> seen;
  ExpectBox(boxes, IDYES);
  WhileProgress([&](CDialog*) {
    for (int step = 1; step <= 4; ++step) {
      // The bytes given so far are in the part-file before the program's clock moves on.
      const long long bytes = 10 * step;
      const ULONGLONG until = RealTickCount64() + 20000;
      while (g_pNorrowLink->ArrivingBytes() < bytes && RealTickCount64() < until) PumpPendingMessages();
      seen.push_back(g_pNorrowLink->ArrivingBytes());
      clock.Advance(kStepMs);
      server_.Give(10);
    }
    server_.Give(priceFile.size());
    ExpectBox(boxes);
  });
  frame_->SendMessage(WM_COMMAND, 1130, 0);
  EXPECT_EQ(seen, (std::vector<long long>{10, 20, 30, 40}));
  ASSERT_EQ(boxes.size(), 2u);
  // The other codes are not on the server: the box names them, and no loss of the companion.
  EXPECT_EQ(boxes[1].find("サンプルデータの取得に失敗したファイルがあります。"), 0u) << boxes[1];
  EXPECT_EQ(boxes[1].find("DD01001"), std::string::npos) << boxes[1];
  EXPECT_EQ(scratch_.Get("data/Dd10/Dd01001"), priceFile);
  EXPECT_EQ(::FindWindow(kNorrowWindowClass, kNorrowWindowTitle), companion) << "the watchdog ended the companion";
}

}  // namespace
