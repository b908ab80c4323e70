// The main frame under load (see frame_load.h): each block must be applied whole before the next
// one comes; the longest tick (real time, sanitized build: not the program's figure, which the
// load benchmark gives) is printed. The suite runs the first minute of the morning;
// TESVANE_LOAD_MINUTES runs longer.
#include <cstdio>

#include "frame_reception_fixture.h"
#include "issuedata/engine/issue_table.h"
#include "realtime/engine/quote_state.h"
#include "tests/app/frame_load.h"

namespace {

class FrameLoad : public FrameReceptionTest {
 protected:
  void TearDown() override {
    FrameReceptionTest::TearDown();
    for (SHORT i = 0; i < theIssueTable.IssueCount; ++i) FreeIssueSlot(i);
    theIssueTable.IssueCount = 0;
    g_nQuoteBatchStart = 0;
  }

  VirtualClock clock_;
};

TEST_F(FrameLoad, FourThousandIssuesTakeABlockEverySecondWithoutFallingBehind) {
  PutMarket0Dictionary(LoadCodes());
  ASSERT_TRUE(clock_.SetLocal(2026, 12, 14, 9, 0, 0));
  auto* f = new TimedFrame;
  ASSERT_TRUE(CreateFrame(f));
  testhooks::Reset();
  ASSERT_GE(theIssueTable.IssueCount, kLoadIssues);
  g_bReceiving = 1;

  const LoadOutcome outcome = RunFrameLoad(*f, clock_, 60 * LoadMinutes(1));
  EXPECT_EQ(outcome.notWhole, 0) << "first at second " << outcome.firstNotWhole;
  std::printf("%s\n", DescribeLoad(outcome, FigureTicks(f->ticks)).c_str());
}

}  // namespace
