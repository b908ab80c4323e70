// The intraday store through the main frame: a day of ticks handed out by the frame's quote
// fan-out under the virtual clock, and the files a normal close leaves for the next start,
// compared with the layouts byte by byte.
#include <cstring>
#include <map>
#include <string>

#include "frame_fixture.h"
#include "issuedata/engine/issue_table.h"
#include "platform/win/clock.h"
#include "realtime/engine/real_data_file.h"
#include "tests/realtime/engine/intraday_fixture.h"

namespace {

using namespace realbytes;

constexpr WORD kCodes[] = {1301, 1332, 1333};

class FrameIntradayTest : public FrameFixture {
 protected:
  void SetUp() override {
    FrameFixture::SetUp();
    clock_.SetLocal(2004, 3, 15, 10, 30);
    PutMarket0Dictionary({kCodes[0], kCodes[1], kCodes[2]});
  }
  void TearDown() override {
    FrameFixture::TearDown();
    for (SHORT i = 0; i < theIssueTable.IssueCount; ++i) FreeIssueSlot(i);
    theIssueTable.IssueCount = 0;
  }

  // The issue's quote of today at the time, handed out as the batch of one issue.
  void Tick(int issue, int day, int hour, int minute, LONG price) {
    TradeAt(*IssueEntryTable[issue], day, hour, minute, price);
    UpdatedIssueList batch{};
    batch.issue[0] = static_cast<WORD>(issue);
    batch.count = 1;
    frame_->Reception().HandOut(batch);
  }
  std::string Data() const { return scratch_.Get("data/Sysdt/KBREAL.DAT"); }

  VirtualClock clock_;
};

TEST_F(FrameIntradayTest, ADayOfTicksLandsInEachIssuesRing) {
  OpenFrame();
  ASSERT_EQ(theIssueTable.IssueCount, 3);
  ASSERT_EQ(g_realDataFile.m_bUsable, 1u);
  EXPECT_EQ(Data(), Head() + Block(0, 0) + Block(0, 0) + Block(0, 0));

  Tick(1, 15, 10, 30, 1234);
  EXPECT_EQ(Data().substr(6424, 12), std::string("\x01\x00\x01\x00\x9e\x7a\x43\x7d\xd2\x04\x00\x00", 12));
  // Two quotes in one minute leave the later price; an earlier minute is refused.
  Tick(2, 15, 10, 30, 700);
  Tick(2, 15, 10, 30, 705);
  Tick(2, 15, 10, 29, 710);
  EXPECT_EQ(g_realDataFile.RecordTick(2), 99);
  // After the close the minute is 15:00.
  Tick(1, 15, 15, 20, 1250);
  // 801 minutes of the first three days of the month: the newest overwrites the oldest.
  for (int i = 0; i <= 800; ++i) Tick(0, 1 + i / 360, 9 + i % 360 / 60, i % 60, 100 + i);
  // A quote of the 31st that arrives on the 1st belongs to the month before.
  clock_.SetLocal(2004, 4, 1, 9, 5);
  Tick(2, 31, 14, 59, 720);

  std::map<int, std::string> ring;
  for (int i = 1; i <= 800; ++i) ring[i % 800 + 1] = Record(Packed(2004, 3, 1 + i / 360, 9 + i % 360 / 60, i % 60), 100 + i);
  const std::string expected =
      Head() + Block(2, 1, ring) +
      Block(1, 2, {{1, Record(Packed(2004, 3, 15, 10, 30), 1234)}, {2, Record(Packed(2004, 3, 15, 15, 0), 1250)}}) +
      Block(1, 2, {{1, Record(Packed(2004, 3, 15, 10, 30), 705)}, {2, Record(Packed(2004, 3, 31, 14, 59), 720)}});
  ASSERT_EQ(Data().size(), 19232u);
  EXPECT_TRUE(Data() == expected);
}

TEST_F(FrameIntradayTest, ThePricesSurviveANormalCloseAndARunEndedWithoutIt) {
  OpenFrame();
  Tick(0, 15, 10, 30, 500);
  Tick(2, 15, 10, 31, 900);
  const BYTE flags = IssueEntryTable[0]->flags;
  clock_.SetLocal(2004, 3, 15, 16, 45);
  frame_->SendMessage(WM_CLOSE);
  frame_ = nullptr;
  g_bClosing = 0;
  // The close ends the news viewer too; the next start finds a stand-in again.
  PumpPendingMessages();
  if (newsViewer_.m_hWnd == 0) {
    newsViewer_.CreateEx(0, kNewsViewerClass, kNewsViewerTitle, WS_OVERLAPPED, CRect(0, 0, 10, 10), nullptr, 0);
  }
  const std::string recorded = Data();
  const std::string entries = Le16(1301) + Le16(flags) + Le32(20) + Le16(1332) + Le16(flags) + Le32(6424) +
                              Le16(1333) + Le16(flags) + Le32(12828);
  EXPECT_EQ(scratch_.Get("data/Sysdt/KBREAL.HED"),
            Head() + Le16(2004) + Le16(3) + Le16(15) + Le16(16) + Le16(45) + Le16(15) + Le16(3) + entries);

  OpenFrame();
  EXPECT_EQ(g_realDataFile.m_bNewFile, 0u);
  EXPECT_EQ(Data(), recorded);
  RealBlock block{};
  ASSERT_EQ(g_realDataFile.ReadBlock(2, block), 0);
  EXPECT_EQ(block.last, 1);
  EXPECT_EQ(block.records[0].price, 900);
  // The window goes without the close, as in a crash: the index read at the start still names the
  // blocks, and the next start finds every price again.
  frame_->DestroyWindow();
  frame_ = nullptr;
  OpenFrame();
  EXPECT_EQ(g_realDataFile.m_bNewFile, 0u);
  EXPECT_EQ(Data(), recorded);
  ASSERT_EQ(g_realDataFile.ReadBlock(2, block), 0);
  EXPECT_EQ(block.last, 1);
  EXPECT_EQ(block.records[0].price, 900);
}

}  // namespace
