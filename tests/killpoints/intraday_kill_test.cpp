// The intraday store killed at any point of a run: it writes its data file in place, so what is
// checked is what the next start reads back, each issue's block whole as it was before the run or
// after it, and its index whole, the old one or the new.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "issuedata/engine/issue_table.h"
#include "platform/win/clock.h"
#include "realtime/engine/real_data_file.h"
#include "tests/killpoints/kill_harness.h"
#include "tests/realtime/engine/intraday_fixture.h"
#include "tests/support/scratch_folder.h"

namespace {

constexpr int kIssues = 3;

// A block as the reader gives it: its ends and the records between them.
struct BlockView {
  WORD first = 0, last = 0;
  std::vector<std::pair<DWORD, LONG>> records;
  bool operator==(const BlockView&) const = default;
};

class IntradayKill : public testing::Test {
 protected:
  void SetUp() override {
    clock_.SetLocal(2004, 3, 15, 10, 30);
    for (SHORT i = 0; i < kIssues; ++i) {
      AllocIssueSlot(i);
      IssueEntryTable[i]->code = static_cast<WORD>(1301 + i);
      IssueEntryTable[i]->flags = 0x08 | 1;
    }
    theIssueTable.IssueCount = kIssues;
  }
  void TearDown() override {
    for (SHORT i = 0; i < kIssues; ++i) FreeIssueSlot(i);
    theIssueTable.IssueCount = 0;
  }

  // A start as the frame makes it: the index read, the data file opened or built anew.
  static int Start(CRealDataFile& store, const std::string& folder) {
    for (int i = 0; i < kIssues; ++i) IssueEntryTable[i]->intradayOffset = 0;
    store.m_bUsable = store.ReadHeaderFile(folder.c_str(), kIssues) == 0;
    const int rc = store.CreateDataFile(folder.c_str(), kIssues);
    store.m_bUsable = rc == 0;
    return rc;
  }

  // One run of the program on a day of March 2004: a start, a quote batch at the minute for every
  // issue, the close.
  void Run(const std::string& folder, int minute, int day = 15) {
    clock_.SetLocal(2004, 3, day, 9, 0);
    CRealDataFile store;
    Start(store, folder);
    clock_.SetLocal(2004, 3, day, 10, minute);
    for (int i = 0; i < kIssues; ++i) {
      realbytes::TradeAt(*IssueEntryTable[i], day, 10, minute, 100 * (i + 1) + minute);
      store.RecordTick(i);
    }
    store.SaveIndexOfNewBlocks();  // as the quote hand-out ends
    store.CloseDataFile();
    store.WriteHeaderFile(folder.c_str(), kIssues, 0);
  }

  // What the next start reads of every block.
  std::vector<BlockView> ReadBack(const std::string& folder) {
    CRealDataFile store;
    EXPECT_EQ(Start(store, folder), 0);
    std::vector<BlockView> views(kIssues);
    for (int i = 0; i < kIssues; ++i) {
      RealBlock block{};
      EXPECT_EQ(store.ReadBlock(i, block), 0);
      views[i].first = block.first;
      views[i].last = block.last;
      // Oldest to newest, round the ring.
      for (int slot = block.first, n = 0; slot >= 1 && slot <= kRealRingSize && n < kRealRingSize; ++n) {
        views[i].records.emplace_back(block.records[slot - 1].time, block.records[slot - 1].price);
        if (slot == block.last) break;
        slot = slot % kRealRingSize + 1;
      }
    }
    store.CloseDataFile();
    return views;
  }

  // A run that fills every issue's ring: 800 minutes of the first three days of the month.
  void Fill(const std::string& folder) {
    CRealDataFile store;
    Start(store, folder);
    for (int m = 0; m < kRealRingSize; ++m) {
      for (int i = 0; i < kIssues; ++i) {
        realbytes::TradeAt(*IssueEntryTable[i], 1 + m / 360, 9 + m % 360 / 60, m % 60, 100 * (i + 1) + m);
        store.RecordTick(i);
      }
    }
    store.SaveIndexOfNewBlocks();
    store.CloseDataFile();
    store.WriteHeaderFile(folder.c_str(), kIssues, 0);
  }

  VirtualClock clock_;

  // Kills the run after a run of the 15th at 10:30 (or one that filled every ring), on the same day
  // or (a roll-over) the next one.
  void ExpectEveryBlockWholeAfterAKill(int day, bool fullRings = false);
};

void IntradayKill::ExpectEveryBlockWholeAfterAKill(int day, bool fullRings) {
  ScratchFolder root;
  const std::string old = root + "old/", work = root + "work/", view = root + "view/";
  std::filesystem::create_directories(old);
  if (fullRings) {
    Fill(old);
  } else {
    Run(old, 30);
  }
  // Every next start comes on the day of the killed run.
  clock_.SetLocal(2004, 3, day, 10, 40);
  killpoints::CopyFresh(old, view);
  const std::vector<BlockView> before = ReadBack(view);
  killpoints::CopyFresh(old, work);
  const long calls = killpoints::RunInChild([&] { Run(work, 31, day); }, 0, 0);
  ASSERT_GT(calls, 0);
  const std::string oldIndex = killpoints::ReadTree(old)["KBREAL.HED"];
  const std::string index = killpoints::ReadTree(work)["KBREAL.HED"];
  killpoints::CopyFresh(work, view);
  const std::vector<BlockView> after = ReadBack(view);
  ASSERT_NE(before, after);

  int asOld = 0, asNew = 0, kills = 0;
  killpoints::ForEachKillPoint(calls, fullRings ? killpoints::kEveryCall : 50, [&](const killpoints::KillPoint& point) {
    killpoints::CopyFresh(old, work);
    EXPECT_EQ(killpoints::RunInChild([&] { Run(work, 31, day); }, point.killAt, point.tear), -1);
    killpoints::FileTree killed = killpoints::ReadTree(work);
    EXPECT_TRUE(killed["KBREAL.HED"] == oldIndex || killed["KBREAL.HED"] == index) << "no whole index";
    killpoints::CopyFresh(work, view);
    const std::vector<BlockView> read = ReadBack(view);
    for (int i = 0; i < kIssues; ++i) {
      EXPECT_TRUE(read[i] == before[i] || read[i] == after[i]) << "block of issue " << i;
    }
    ++kills;
    asOld += read == before;
    asNew += read == after;
    const std::string next = root + "next" + std::to_string(point.index) + "/";
    killpoints::CopyFresh(work, next);
    Run(next, 32, day);
    EXPECT_EQ(killpoints::Temporaries(next), std::vector<std::string>{});
  });
  killpoints::ReportKills(kills, calls, asOld, asNew);
}

TEST_F(IntradayKill, EveryBlockReadsBackWholeAfterAKill) { ExpectEveryBlockWholeAfterAKill(15); }

TEST_F(IntradayKill, EveryBlockReadsBackWholeAfterAKillOfTheDaysRollOver) { ExpectEveryBlockWholeAfterAKill(16); }

// A tick into a full ring writes over the oldest record before it moves the block's ends.
TEST_F(IntradayKill, EveryFullRingReadsBackWholeAfterAKill) { ExpectEveryBlockWholeAfterAKill(15, true); }

}  // namespace
