// Reception on a host window of its own: a price block's batches on the virtual clock, and the
// hand-out of each list to the views in the order they subscribed.
#include "realtime/quote_reception.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/afx/message_pump.h"
#include "platform/afx/wnd.h"
#include "platform/afx/wnd_class.h"
#include "platform/win/clock.h"
#include "platform/win/test_hooks.h"
#include "protocol/messages.h"
#include "realtime/engine/quote_state.h"
#include "tests/issuedata/engine/issue_table_fixture.h"

namespace {

// A window that hosts reception and writes down what it is told, with the views' lists, in order.
class HostWnd : public CWnd, public ReceptionHost {
 public:
  QuoteReception reception{*this, *this};
  std::vector<std::string> calls;
  int alarms = 0;

  void CheckAlarm(int, LONG) override { ++alarms; }
  void QuoteBlockApplied() override { calls.push_back("applied"); }
  void RestartCompanion() override { calls.push_back("restart"); }
  void StartReceiving() override { calls.push_back("start"); }
  void StopReceiving() override { calls.push_back("stop"); }
  void SetAccountAndLogIn() override { calls.push_back("account"); }

 protected:
  DECLARE_MESSAGE_MAP()
  void OnTimer(UINT_PTR id) { reception.OnTimer(id); }
};

BEGIN_MESSAGE_MAP(HostWnd, CWnd)
ON_WM_TIMER()
END_MESSAGE_MAP()

class QuoteReceptionTest : public IssueTableTest {
 protected:
  void SetUp() override {
    testhooks::Reset();
    ASSERT_TRUE(host_.CreateEx(0, kAfxWndClass, "host", WS_POPUP, RECT{0, 0, 10, 10}, nullptr, 0));
    for (const char* name : {"board", "store", "charts"}) {
      host_.reception.Subscribe([this, name](const UpdatedIssueList& list) {
        host_.calls.push_back(std::string(name) + " " + std::to_string(list.count));
      });
    }
  }
  void TearDown() override {
    host_.DestroyWindow();
    PumpPendingMessages();
    std::memset(&g_QuoteBlock, 0, sizeof g_QuoteBlock);
    g_nQuoteBatchStart = 0;
    g_nUpdatedIssueTotal = 0;
    g_dMarketVolumeSum = 0;
    IssueTableTest::TearDown();
  }
  // A price block that trades each of the first n issues at 09:05 of the clock's day.
  void SendPriceBlock(int n) {
    auto block = std::make_unique<QuoteBlock>();
    block->count = n;
    for (int r = 0; r < n; ++r) {
      QuoteRecord& q = block->records[r];
      q.code = IssueEntryTable[r]->code;
      q.exchangeFlags = 1;
      q.month = 1;
      q.day = 3;
      q.hour = 9;
      q.minute = 5;
      q.open = q.high = q.low = q.current = 500;
    }
    const COPYDATASTRUCT data{COPYKIND_PRICE_DATA, sizeof *block, block.get()};
    host_.reception.OnCopyData(&data);
  }

  VirtualClock clock_;  // 2000-01-03 09:00
  HostWnd host_;
};

TEST_F(QuoteReceptionTest, EachBatchReachesTheViewsInTheOrderTheySubscribedAndTheBlockEndsOnce) {
  for (int k = 0; k < 60; ++k) Fill({{static_cast<WORD>(2000 + k), 0, 0}});
  SendPriceBlock(60);
  EXPECT_TRUE(host_.calls.empty()) << "the batches wait for the timer";
  clock_.Advance(10);
  EXPECT_EQ(host_.calls, (std::vector<std::string>{"board 50", "store 50", "charts 50"}));
  clock_.Advance(10);
  EXPECT_EQ(host_.calls, (std::vector<std::string>{"board 50", "store 50", "charts 50", "board 10", "store 10",
                                                    "charts 10", "applied"}));
  EXPECT_EQ(host_.alarms, 60);
  // Nothing more until the next block.
  clock_.Advance(100);
  EXPECT_EQ(host_.calls.size(), 7u);
}

TEST_F(QuoteReceptionTest, AnAbandonedBlockHandsNothingMoreOut) {
  for (int k = 0; k < 60; ++k) Fill({{static_cast<WORD>(2000 + k), 0, 0}});
  SendPriceBlock(60);
  clock_.Advance(10);
  host_.reception.AbandonQuoteBlock();
  clock_.Advance(100);
  EXPECT_EQ(host_.calls, (std::vector<std::string>{"board 50", "store 50", "charts 50"}));
}

}  // namespace
