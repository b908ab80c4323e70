// The reception of one trading day (the fixture's day, see reception_day_fixture.h).
#include "tests/app/e2e/reception_day_fixture.h"

namespace {

TEST_F(ReceptionDay, AWeekdayFrom0829To1701) {
  RecordingFrame* f = OpenAt(kMonday);
  ASSERT_TRUE(RunStartUpChain(f));
  EXPECT_EQ(g_bLoggedInOnce, 1u);
  // Before 08:30 the end of a block ends reception.
  EXPECT_EQ(g_bReceiving, 0u);
  EXPECT_EQ(g_nReceiveState, 2);

  // Timer 1 sees 08:30 at 08:30:00 and 08:30:30 and starts reception once, from the log-in's
  // answer at 08:30:00 on.
  const int indexes = Count(f, COPYKIND_INDEX_DATA);
  clock_.Advance(58780);  // to 08:30:00
  ASSERT_TRUE(Serve([&] { return Count(f, COPYKIND_INDEX_DATA) > indexes; }));
  clock_.Advance(59000);  // to 08:30:59
  ServeFor(500);
  EXPECT_EQ(Count(f, COPYKIND_INDEX_DATA), indexes + 1);
  EXPECT_EQ(g_bReceiving, 1u);
  EXPECT_EQ(g_nReceiveState, 1);

  // Every 60 s reception starts again and a block comes; the companion answers the quotes only
  // 50 s of its own time after the last ones, so in these milliseconds it asks to wait.
  // A block may be served while the clock is set forward: each is counted from before that.
  for (int minute = 0; minute < 3; ++minute) {
    const int before = Count(f, COPYKIND_INDEX_DATA);
    clock_.Advance(minute == 0 ? 1000 : 60000);  // 08:31:00, then each minute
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
