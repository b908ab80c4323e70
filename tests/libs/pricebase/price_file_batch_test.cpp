// A batch of price-file writes: the files stay as they were until the batch ends, every handle of
// this process meanwhile sees the newest bars, and the end writes each file once.
#include "libs/pricebase/price_file_batch.h"

#include <vector>

#include "tests/libs/pricebase/price_file_fixture.h"
#include "tests/support/file_modes.h"
#include "tests/support/read_only_folder.h"

namespace {

constexpr BrandId kIssue1302{1302, 0, 0};

class PriceFileBatchTest : public PriceFileTest {
 protected:
  void SetUp() override {
    ASSERT_EQ(PBS_CreateEnptyFile(Root().c_str(), kIssue1301), PBS_OK);
    ASSERT_EQ(PBS_CreateEnptyFile(Root().c_str(), kIssue1302), PBS_OK);
    empty_ = scratch_.Get("Dd10/Dd01301");
  }
  // Appends one daily bar through a write handle of its own.
  void Append(BrandId id, LONG date) {
    PBS_HANDLE h = OpenForWrite(id);
    AppendBar(h, date);
    ASSERT_EQ(PBS_CloseFile(h), PBS_OK);
  }
  // The dates of the daily ring as a reader of this process sees them.
  std::vector<LONG> Days(BrandId id) {
    PriceBlock block{};
    PBS_ReadBrandDataSel(Root().c_str(), id, &block, kDailyRingFirst);
    std::vector<LONG> dates;
    for (int i = 0; i < block.count; ++i) dates.push_back(block.records[i].date);
    return dates;
  }

  std::string empty_;
};

TEST_F(PriceFileBatchTest, FilesAreWrittenOnceTheBatchEnds) {
  {
    PriceFileBatch batch;
    Append(kIssue1301, 20240105);
    Append(kIssue1301, 20240108);  // the second job takes the first one's bars
    Append(kIssue1302, 20240105);
    EXPECT_EQ(scratch_.Get("Dd10/Dd01301"), empty_);
    EXPECT_EQ(Days(kIssue1301), (std::vector<LONG>{20240105, 20240108}));
    // Reading leaves the kept file kept.
    EXPECT_EQ(Days(kIssue1302), (std::vector<LONG>{20240105}));
    EXPECT_EQ(scratch_.Get("Dd10/Dd01302"), empty_);
  }
  EXPECT_NE(scratch_.Get("Dd10/Dd01301"), empty_);
  EXPECT_EQ(Days(kIssue1301), (std::vector<LONG>{20240105, 20240108}));
  EXPECT_EQ(Days(kIssue1302), (std::vector<LONG>{20240105}));
  // After the batch a close writes at once again.
  const std::string before = scratch_.Get("Dd10/Dd01302");
  Append(kIssue1302, 20240108);
  EXPECT_NE(scratch_.Get("Dd10/Dd01302"), before);
}

// A kept file is still held: a second writer of this process is refused while one has it open,
// and creating the file anew is refused while the batch keeps it.
TEST_F(PriceFileBatchTest, AKeptFileKeepsItsWriteLock) {
  PriceFileBatch batch;
  Append(kIssue1301, 20240105);
  EXPECT_EQ(PBS_CreateEnptyFile(Root().c_str(), kIssue1301), PBS_ERR_OPEN);
  PBS_HANDLE first = OpenForWrite();
  PBS_HANDLE second = PBS_INVALID_HANDLE;
  BrandId id = kIssue1301;
  EXPECT_EQ(PBS_OpenBrandDataFile(Root().c_str(), &id, &second, PBS_MODE_READWRITE), PBS_ERR_OPEN);
  ASSERT_EQ(PBS_CloseFile(first), PBS_OK);  // unchanged, but still kept
  EXPECT_EQ(batch.Commit(), PBS_OK);
  EXPECT_EQ(Days(kIssue1301), (std::vector<LONG>{20240105}));
  EXPECT_EQ(PBS_CreateEnptyFile(Root().c_str(), kIssue1301), PBS_OK);
}

// A batch made while one is open writes nothing itself: the open one writes everything.
TEST_F(PriceFileBatchTest, AnInnerBatchLeavesTheWritingToTheOpenOne) {
  PriceFileBatch outer;
  {
    PriceFileBatch inner;
    Append(kIssue1301, 20240105);
    EXPECT_EQ(inner.Commit(), PBS_OK);
  }
  EXPECT_EQ(scratch_.Get("Dd10/Dd01301"), empty_);
  Append(kIssue1302, 20240105);
  EXPECT_EQ(outer.Commit(), PBS_OK);
  EXPECT_EQ(Days(kIssue1301), (std::vector<LONG>{20240105}));
  EXPECT_EQ(Days(kIssue1302), (std::vector<LONG>{20240105}));
}

// A file that cannot be written keeps its previous contents and its code is the batch's result;
// the other files are written all the same.
TEST_F(PriceFileBatchTest, AFailedWriteKeepsThePreviousFileAndIsReported) {
  const BrandId elsewhere{2001, 0, 0};  // in another bucket folder
  ASSERT_EQ(PBS_CreateEnptyFile(Root().c_str(), elsewhere), PBS_OK);
  PriceFileBatch batch;
  Append(kIssue1301, 20240105);
  Append(elsewhere, 20240105);
  SHORT result;
  {
    ReadOnlyFolder locked(scratch_.path() + "/Dd10");
    result = batch.Commit();
  }
  EXPECT_EQ(result, PBS_ERR_WRITE);
  EXPECT_EQ(scratch_.Get("Dd10/Dd01301"), empty_);
  EXPECT_EQ(Days(elsewhere), (std::vector<LONG>{20240105}));
}

// Every file a batch writes keeps the stricter of its own mode and the user's alone, whether the
// batch's folders keep the modes files are made with or it has to set them: a umask that takes
// the user's own bits, a folder's default ACL that does.
TEST_F(PriceFileBatchTest, WrittenFilesStayTheUsersAloneWhateverTheUmaskOrTheFolderAcl) {
  const struct {
    mode_t umask;
    bool readOnlyAcl;
  } kCases[] = {{022, false}, {077, false}, {0277, false}, {022, true}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::Message() << "umask " << std::oct << c.umask << (c.readOnlyAcl ? " under u::r--" : ""));
    if (c.readOnlyAcl && !SetDefaultAcl(scratch_.path() + "/Dd10", 4, 0, 0)) GTEST_SKIP() << "no ACLs here";
    ASSERT_EQ(chmod((scratch_.path() + "/Dd10/Dd01301").c_str(), 0644), 0);
    ASSERT_EQ(chmod((scratch_.path() + "/Dd10/Dd01302").c_str(), 0400), 0);
    const mode_t old = umask(c.umask);
    SHORT result;
    {
      PriceFileBatch batch;
      Append(kIssue1301, 20240105);
      Append(kIssue1302, 20240105);
      result = batch.Commit();
    }
    umask(old);
    EXPECT_EQ(result, PBS_OK);
    EXPECT_EQ(ModeOf(scratch_.path() + "/Dd10/Dd01301"), 0600u);
    EXPECT_EQ(ModeOf(scratch_.path() + "/Dd10/Dd01302"), 0400u);
  }
}

}  // namespace
