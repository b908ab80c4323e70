// The intraday store's files on a hand-made issue table: the build, the ticks' refusals, and the
// start after damage (index, ring ends, offsets), compared byte by byte with the layouts.
#include "realtime/engine/real_data_file.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "issuedata/engine/issue_table.h"
#include "platform/win/clock.h"
#include "tests/realtime/engine/intraday_fixture.h"
#include "tests/support/scratch_folder.h"

namespace {

using namespace realbytes;

constexpr WORD kCodes[] = {1301, 1332, 1333};
constexpr BYTE kFlags = 0x08 | 1;

class RealDataFileTest : public testing::Test {
 protected:
  void SetUp() override {
    clock_.SetLocal(2004, 3, 15, 10, 30);
    for (SHORT i = 0; i < 3; ++i) {
      ASSERT_EQ(AllocIssueSlot(i), 1u);
      IssueEntryTable[i]->code = kCodes[i];
      IssueEntryTable[i]->flags = kFlags;
    }
    theIssueTable.IssueCount = 3;
    folder_ = scratch_.path() + "/";
  }
  void TearDown() override {
    for (SHORT i = 0; i < theIssueTable.IssueCount; ++i) FreeIssueSlot(i);
    theIssueTable.IssueCount = 0;
  }

  // A start as the frame makes it; the offsets are those of a freshly loaded dictionary.
  int Start(CRealDataFile& store) {
    for (int i = 0; i < 3; ++i) IssueEntryTable[i]->intradayOffset = 0;
    store.m_bUsable = store.ReadHeaderFile(folder_.c_str(), 3) == 0;
    const int rc = store.CreateDataFile(folder_.c_str(), 3);
    store.m_bUsable = rc == 0;
    return rc;
  }
  static void Quote(int issue, int day, int hour, int minute, LONG price) {
    TradeAt(*IssueEntryTable[issue], day, hour, minute, price);
  }
  static DWORD Offset(int issue) { return IssueEntryTable[issue]->intradayOffset; }
  std::string Data() const { return scratch_.Get("KBREAL.DAT"); }
  // Overwrites bytes of a file in place.
  void Patch(const std::string& name, std::size_t at, const std::string& bytes) const {
    std::string content = scratch_.Get(name);
    content.replace(at, bytes.size(), bytes);
    scratch_.Put(name, content);
  }

  VirtualClock clock_;
  ScratchFolder scratch_;
  std::string folder_;
};

// The old index named blocks of another file; the new one names the new blocks at once.
TEST_F(RealDataFileTest, ABuildGivesEveryIssueAnEmptyBlockInTableOrderAndAnIndexOfThem) {
  scratch_.Put("KBREAL.HED", "stale");
  CRealDataFile store;
  ASSERT_EQ(store.CreateDataFile(folder_.c_str(), 3), 0);
  EXPECT_EQ(store.m_bNewFile, 1u);
  EXPECT_EQ(scratch_.Get("KBREAL.HED").substr(32), Le16(3) + Le16(1301) + Le16(kFlags) + Le32(20) + Le16(1332) +
                                                       Le16(kFlags) + Le32(6424) + Le16(1333) + Le16(kFlags) + Le32(12828));
  EXPECT_EQ(Data(), Head() + Block(0, 0) + Block(0, 0) + Block(0, 0));
  EXPECT_EQ(Data().size(), 19232u);
  EXPECT_EQ((std::vector<DWORD>{Offset(0), Offset(1), Offset(2)}), (std::vector<DWORD>{20, 6424, 12828}));
}

TEST_F(RealDataFileTest, AnEmptyIssueSlotGetsNoBlock) {
  FreeIssueSlot(1);
  CRealDataFile store;
  ASSERT_EQ(store.CreateDataFile(folder_.c_str(), 3), 0);
  EXPECT_EQ(Data(), Head() + Block(0, 0) + Block(0, 0));
  EXPECT_EQ(Offset(2), 6424u);
  ASSERT_EQ(store.WriteHeaderFile(folder_.c_str(), 3, 0), 0);
  const std::string index = scratch_.Get("KBREAL.HED");
  EXPECT_EQ(index.substr(32), Le16(2) + Le16(1301) + Le16(kFlags) + Le32(20) + Le16(1333) + Le16(kFlags) + Le32(6424));
  AllocIssueSlot(1);
}

TEST_F(RealDataFileTest, QuotesThatAreNoTradeOfTodayAreNotRecorded) {
  CRealDataFile store;
  ASSERT_EQ(Start(store), 0);
  struct Case {
    const char* what;
    WORD status;
    LONG low, current;
    WORD day, time;
  };
  const Case refused[] = {
      {"weekly total", ISSUE_TRADING | ISSUE_WEEKLY_TOTAL, 0, 500, 15, 0x0A1E},
      {"no price", ISSUE_TRADING, 0, 0, 15, 0x0A1E},
      {"no trade today", ISSUE_HAS_QUOTE, 0, 500, 15, 0x0A1E},
      {"day 0", ISSUE_TRADING, 0, 500, 0, 0x0A1E},
      {"minute 60", ISSUE_TRADING, 0, 500, 15, 0x0A3C},
  };
  for (const Case& c : refused) {
    IssueEntry& e = *IssueEntryTable[0];
    e.status = c.status;
    e.low = c.low;
    e.current = c.current;
    e.quoteDay = c.day;
    e.quoteTime = c.time;
    EXPECT_EQ(store.RecordTick(0), 99) << c.what;
  }
  // Before the first trade the low field holds the bid, and that is the price; a final quote is
  // stamped 15:00.
  IssueEntry& e = *IssueEntryTable[0];
  e = IssueEntry{kCodes[0], {}, {}, kFlags};
  e.intradayOffset = 20;
  e.status = ISSUE_TRADING | ISSUE_FINAL_QUOTE;
  e.low = 480;
  e.quoteDay = 15;
  e.quoteTime = 0x0A1E;
  EXPECT_EQ(store.RecordTick(0), 0);
  EXPECT_EQ(Data().substr(20, 12), Le16(1) + Le16(1) + Record(Packed(2004, 3, 15, 15, 0), 480));
}

// Three issues with a tick each, written to the index at a normal close.
class RealDataFileRestartTest : public RealDataFileTest {
 protected:
  void SetUp() override {
    RealDataFileTest::SetUp();
    CRealDataFile store;
    ASSERT_EQ(Start(store), 0);
    for (int i = 0; i < 3; ++i) {
      Quote(i, 15, 10, 30, 100 * (i + 1));
      ASSERT_EQ(store.RecordTick(i), 0);
    }
    store.CloseDataFile();
    ASSERT_EQ(store.WriteHeaderFile(folder_.c_str(), 3, 0), 0);
    before_ = Data();
  }
  static std::string OneTick(LONG price) { return Block(1, 1, {{1, Record(Packed(2004, 3, 15, 10, 30), price)}}); }

  std::string before_;
};

// A run that ends without its shutdown (a crash, a kill) keeps what earlier runs and it recorded:
// the index still names every block, one appended by the run too once its hand-out is over.
TEST_F(RealDataFileRestartTest, ThePricesSurviveARestartAndARunThatEndsWithoutItsShutdown) {
  EXPECT_EQ(before_, Head() + OneTick(100) + OneTick(200) + OneTick(300));
  Patch("KBREAL.HED", 34 + 2 * 8 + 4, Le32(5));  // issue 2 has no block of this file
  CRealDataFile store;
  ASSERT_EQ(Start(store), 0);
  EXPECT_EQ(store.m_bNewFile, 0u);
  EXPECT_EQ((std::vector<DWORD>{Offset(0), Offset(1), Offset(2)}), (std::vector<DWORD>{20, 6424, 0}));
  RealBlock block{};
  ASSERT_EQ(store.ReadBlock(1, block), 0);
  EXPECT_EQ(block.first, 1);
  EXPECT_EQ(block.last, 1);
  EXPECT_EQ(block.records[0].price, 200);
  Quote(1, 15, 10, 31, 250);
  ASSERT_EQ(store.RecordTick(1), 0);
  Quote(2, 15, 10, 31, 333);
  ASSERT_EQ(store.RecordTick(2), 0);
  ASSERT_EQ(store.SaveIndexOfNewBlocks(), 0);
  const std::string recorded = Data();
  CRealDataFile next;
  ASSERT_EQ(Start(next), 0);
  EXPECT_EQ(next.m_bNewFile, 0u);
  EXPECT_EQ((std::vector<DWORD>{Offset(0), Offset(1), Offset(2)}), (std::vector<DWORD>{20, 6424, 19232}));
  EXPECT_EQ(Data(), recorded);
  EXPECT_EQ(recorded, Head() + OneTick(100) +
                          Block(1, 2, {{1, Record(Packed(2004, 3, 15, 10, 30), 200)}, {2, Record(Packed(2004, 3, 15, 10, 31), 250)}}) +
                          OneTick(300) + Block(1, 1, {{1, Record(Packed(2004, 3, 15, 10, 31), 333)}}));
}

TEST_F(RealDataFileRestartTest, AForeignIndexOrDataFileStartsEveryIssueEmpty) {
  struct Case {
    const char* what;
    const char* name;
  };
  for (const Case& c : {Case{"index", "KBREAL.HED"}, Case{"data file", "KBREAL.DAT"}}) {
    CRealDataFile writer;
    ASSERT_EQ(Start(writer), 0);
    for (int i = 0; i < 3; ++i) ASSERT_EQ(writer.RecordTick(i), 0);
    writer.CloseDataFile();
    ASSERT_EQ(writer.WriteHeaderFile(folder_.c_str(), 3, 0), 0);
    Patch(c.name, 0, "DEDUVI REAL V2.0");
    CRealDataFile store;
    ASSERT_EQ(Start(store), 0) << c.what;
    EXPECT_EQ(store.m_bNewFile, 1u) << c.what;
    EXPECT_EQ(Data(), Head() + Block(0, 0) + Block(0, 0) + Block(0, 0)) << c.what;
  }
}

// A tick cut short between its record (in the slot after the newest) and its block's ends, as a
// kill leaves it, is the newest: a tick again in its minute replaces it, the next minute follows.
TEST_F(RealDataFileRestartTest, ATickCutShortBeforeItsEndsIsReplacedByATickInItsMinute) {
  Patch("KBREAL.DAT", 6424 + 4 + 8, Record(Packed(2004, 3, 15, 10, 31), 250));
  CRealDataFile store;
  ASSERT_EQ(Start(store), 0);
  Quote(1, 15, 10, 31, 260);
  ASSERT_EQ(store.RecordTick(1), 0);
  Quote(1, 15, 10, 32, 270);
  ASSERT_EQ(store.RecordTick(1), 0);
  const std::string ring = Block(1, 3,
                                 {{1, Record(Packed(2004, 3, 15, 10, 30), 200)},
                                  {2, Record(Packed(2004, 3, 15, 10, 31), 260)},
                                  {3, Record(Packed(2004, 3, 15, 10, 32), 270)}});
  EXPECT_EQ(Data(), before_.substr(0, 6424) + ring + before_.substr(6424 + ring.size()));
}

// A damaged ring reads as empty and is rewritten at the next tick; the other blocks keep every byte.
TEST_F(RealDataFileRestartTest, ABlockWithDamagedEndsIsRewrittenAlone) {
  const std::string damaged[] = {Le16(900) + Le16(1), Le16(0) + Le16(5), Le16(3) + Le16(801)};
  for (const std::string& ends : damaged) {
    Patch("KBREAL.DAT", 6424, ends);
    CRealDataFile store;
    ASSERT_EQ(Start(store), 0);
    RealBlock block{};
    block.first = 7;
    ASSERT_EQ(store.ReadBlock(1, block), 0);
    EXPECT_EQ(block.first, 0);
    EXPECT_EQ(block.last, 0);
    Quote(1, 15, 10, 31, 250);
    ASSERT_EQ(store.RecordTick(1), 0);
    const std::string rewritten = Le16(1) + Le16(1) + Record(Packed(2004, 3, 15, 10, 31), 250);
    EXPECT_EQ(Data(), before_.substr(0, 6424) + rewritten + before_.substr(6424 + 12));
    store.CloseDataFile();
    ASSERT_EQ(store.WriteHeaderFile(folder_.c_str(), 3, 0), 0);
    scratch_.Put("KBREAL.DAT", before_);
  }
}

// An offset that is no block of this file, or another issue's block, is dropped: the issue gets
// a new block at the end with its first tick, and no other block changes.
TEST_F(RealDataFileRestartTest, AForeignOffsetGivesANewBlockAtTheFirstTick) {
  const std::string index = scratch_.Get("KBREAL.HED");
  for (DWORD foreign : {12828u + 8, 19232u, 6424u, 5u}) {
    scratch_.Put("KBREAL.DAT", before_);
    scratch_.Put("KBREAL.HED", index);
    Patch("KBREAL.HED", 34 + 2 * 8 + 4, Le32(foreign));
    CRealDataFile store;
    ASSERT_EQ(Start(store), 0);
    EXPECT_EQ(Offset(2), 0u) << foreign;
    EXPECT_EQ(Offset(1), 6424u) << foreign;
    Quote(2, 15, 10, 31, 333);
    ASSERT_EQ(store.RecordTick(2), 0);
    EXPECT_EQ(Offset(2), 19232u);
    EXPECT_EQ(Data(), before_ + Block(1, 1, {{1, Record(Packed(2004, 3, 15, 10, 31), 333)}})) << foreign;
  }
}

// A data file that cannot be written is removed again and the store is not usable.
TEST_F(RealDataFileTest, ABuildThatCannotWriteLeavesNoFileAndNoOffsets) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  std::filesystem::create_symlink("/dev/full", folder_ + "KBREAL.DAT");
  IssueEntryTable[0]->intradayOffset = 20;
  CRealDataFile store;
  EXPECT_EQ(store.CreateDataFile(folder_.c_str(), 3), 1);
  EXPECT_EQ(Offset(0), 0u);
  EXPECT_FALSE(std::filesystem::is_symlink(folder_ + "KBREAL.DAT"));
}

TEST(RealTickFileTest, FailuresGiveTheStoresCodes) {
  RealTickFile file;
  EXPECT_EQ(file.Open("/nonexistent-folder/KBREAL.DAT", false), 5);
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  ASSERT_EQ(file.Open("/dev/full", false), 0);
  const char byte = 1;
  EXPECT_EQ(file.WriteAt(0, &byte, 1), 2);
  ScratchFolder scratch;
  scratch.Put("short", "abc");
  ASSERT_EQ(file.Open(scratch + "short", false), 0);
  char four[4];
  EXPECT_EQ(file.ReadAt(0, four, 4), 3);
}

}  // namespace
