// Two writers on one price file: each sees the other's update instead of overwriting it.
#include <sys/wait.h>
#include <unistd.h>

#include "tests/libs/pricebase/price_file_fixture.h"

namespace {

class PriceFileWritersTest : public PriceFileTest {
 protected:
  void SetUp() override { ASSERT_EQ(PBS_CreateEnptyFile(Root().c_str(), kIssue1301), PBS_OK); }

  int DailyCount() {
    PriceBlock block{};
    PBS_ReadBrandDataSel(Root().c_str(), kIssue1301, &block, kDailyRingFirst);
    return block.count;
  }
};

}  // namespace

TEST_F(PriceFileWritersTest, SecondWriteHandleInOneProcessIsRefused) {
  PBS_HANDLE first = OpenForWrite();
  AppendBar(first, 20240105);
  const std::string before = scratch_.Get("Dd05/Dd01301");

  PBS_HANDLE second = PBS_INVALID_HANDLE;
  BrandId id = kIssue1301;
  EXPECT_EQ(PBS_OpenBrandDataFile(Root().c_str(), &id, &second, PBS_MODE_READWRITE), PBS_ERR_OPEN);
  EXPECT_EQ(PBS_OpenBrandDataFile(Root().c_str(), &id, &second, PBS_MODE_WRITE), PBS_ERR_OPEN);
  EXPECT_EQ(PBS_CreateEnptyFile(Root().c_str(), kIssue1301), PBS_ERR_OPEN);
  const PriceBlock empty{};
  EXPECT_EQ(PBS_WriteBrandDataSel(Root().c_str(), kIssue1301, &empty, kWeeklyRingFirst), PBS_ERR_OPEN);
  EXPECT_EQ(scratch_.Get("Dd05/Dd01301"), before);
  // Readers are not held up by a writer.
  PBS_HANDLE reader = PBS_INVALID_HANDLE;
  ASSERT_EQ(PBS_OpenBrandDataFile(Root().c_str(), &id, &reader, PBS_MODE_READ), PBS_OK);
  EXPECT_EQ(PBS_CloseFile(reader), PBS_OK);

  ASSERT_EQ(PBS_CloseFile(first), PBS_OK);
  EXPECT_EQ(DailyCount(), 1);
  // Once closed, the next writer starts from the first one's update.
  PBS_HANDLE next = OpenForWrite();
  AppendBar(next, 20240112);
  ASSERT_EQ(PBS_CloseFile(next), PBS_OK);
  EXPECT_EQ(DailyCount(), 2);
}

TEST_F(PriceFileWritersTest, WriterOfAnotherProcessWaitsForTheFirstToClose) {
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The other process: holds its write handle a while after telling the parent it has it.
    BrandId id = kIssue1301;
    PBS_HANDLE h = PBS_INVALID_HANDLE;
    if (PBS_OpenBrandDataFile(Root().c_str(), &id, &h, PBS_MODE_READWRITE) != PBS_OK) _exit(1);
    const PriceRecord bar = Bar(20240105);
    const PriceFileControl control{1, 1, 0, 0, 0, 0, 0};
    if (PBS_WriteDataRecord(h, &bar, 1) != PBS_OK ||
        PBS_WriteDataRecord(h, &control, kControlSlot) != PBS_OK || write(ready[1], "x", 1) != 1) {
      _exit(2);
    }
    usleep(300 * 1000);
    _exit(PBS_CloseFile(h) == PBS_OK ? 0 : 3);
  }
  char byte;
  ASSERT_EQ(read(ready[0], &byte, 1), 1);
  PBS_HANDLE mine = OpenForWrite();  // waits until the child has written its file
  AppendBar(mine, 20240112);
  EXPECT_EQ(PBS_CloseFile(mine), PBS_OK);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  close(ready[0]);
  close(ready[1]);

  PriceBlock block{};
  ASSERT_EQ(PBS_ReadBrandDataSel(Root().c_str(), kIssue1301, &block, kDailyRingFirst), PBS_OK);
  ASSERT_EQ(block.count, 2);
  EXPECT_EQ(block.records[0].date, 20240105);
  EXPECT_EQ(block.records[1].date, 20240112);
}
