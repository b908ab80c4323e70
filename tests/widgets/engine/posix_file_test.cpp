/*
 * Exercises descriptor-based file access and its error reporting on real files in a scratch
 * folder. Calls return 0 or an error number, and the object also keeps a number and a Japanese
 * text that the tests read back after a failure. The last test feeds errno values and Win32 codes
 * straight into the mapping, without touching a file.
 */
#include "widgets/engine/posix_file.h"

#include <gtest/gtest.h>

#include "platform/win/error.h"
#include "tests/support/scratch_folder.h"

#include <cerrno>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

TEST(PosixFile, MissingFileGivesNotFoundTextAndSuccessKeepsIt) {
  CPosixFile file;
  // Starting from 0 shows that the failed Open itself stores -1.
  int fd = 0;
  EXPECT_EQ(file.Open("/nonexistent/folder/file.ddt", &fd, 1), 2);
  EXPECT_EQ(fd, -1);
  EXPECT_EQ(file.LastError(), 2);
  EXPECT_STREQ(file.ErrorText(), "ファイル名またはパス名が見つかりません。(ENOENT, 2)");

  ScratchFolder folder;
  const std::string path = folder + "a.bin";
  ASSERT_EQ(file.Open(path.c_str(), &fd, 6), 0);
  // Success resets the number but not the text, so ErrorText describes the latest call only while
  // LastError is nonzero.
  EXPECT_EQ(file.LastError(), 0);
  EXPECT_STREQ(file.ErrorText(), "ファイル名またはパス名が見つかりません。(ENOENT, 2)");
  file.Close(fd);
}

TEST(PosixFile, ReadsWritesSeeksAndSeesTheEnd) {
  CPosixFile file;
  ScratchFolder folder;
  const std::string path = folder + "日本語.bin";  // CP932 name, UTF-8 on disk
  int fd = -1;
  ASSERT_EQ(file.Open(path.c_str(), &fd, 6), 0);
  unsigned done = 0;
  ASSERT_EQ(file.Write(fd, "abcdef", 6, &done), 0);
  EXPECT_EQ(done, 6u);
  ASSERT_EQ(file.Close(fd), 0);

  ASSERT_EQ(file.Open(path.c_str(), &fd, 1), 0);
  long at = 0;
  // Offset 4 of the six bytes leaves "ef", hence a count of 2; the zeroed buffer supplies the
  // terminator.
  ASSERT_EQ(file.Seek(fd, 4, 0, &at), 0);
  EXPECT_EQ(at, 4);
  char buf[16] = {};
  ASSERT_EQ(file.Read(fd, buf, sizeof buf, &done), 0);  // short read at the end is no error
  EXPECT_EQ(done, 2u);
  EXPECT_STREQ(buf, "ef");
  EXPECT_EQ(file.Write(fd, "x", 1), 9);  // written to a read-only descriptor
  EXPECT_STREQ(file.ErrorText(), "ファイルハンドルが無効です。(EBADF, 9)");
  file.Close(fd);
}

TEST(PosixFile, AFileSpeltInAnotherCaseOpensThroughTheLookupAndReadsIntoTwoBuffers) {
  CPosixFile file;
  ScratchFolder folder;
  int fd = -1;
  ASSERT_EQ(file.Open((folder + "Deal.DDT").c_str(), &fd, 6), 0);
  ASSERT_EQ(file.Write(fd, "abc", 3), 0);
  file.Close(fd);

  ASSERT_EQ(file.Open((folder + "deal.ddt").c_str(), &fd, 1), 0);
  char head = 0, rest[4] = {};
  unsigned done = 0;
  // The first buffer fills before the second, and done is the total over both: 1 + 2 = 3.
  ASSERT_EQ(file.ReadAt(fd, 0, &head, 1, rest, sizeof rest, &done), 0);
  EXPECT_EQ(done, 3u);
  EXPECT_EQ(head, 'a');
  EXPECT_STREQ(rest, "bc");
  file.Close(fd);
}

TEST(PosixFile, ErrnoMapsByNameToTheTable) {
  struct Case {
    int err;
    int number;
    const char* text;
  };
  // The table has numbers of its own, so errno is matched by name; a name without an entry becomes
  // 1000 plus errno, which cannot collide with the table numbers tested here.
  const Case cases[] = {
      {EACCES, 13, "指定したファイルは、読み出し専用です。(EACCES, 13)"},
      {ENOSPC, 28, "ディスクに空きスペースがありません。(ENOSPC, 28)"},
      {EDEADLK, 36, "Resource deadlock would occur.(EDEADLOCK, 36)"},
      // This system numbers ENAMETOOLONG 36: it must not read as the deadlock text.
      {ENAMETOOLONG, 38, "未定義エラーが発生しました。"},
      {ELOOP, 1000 + ELOOP, "未定義エラーが発生しました。"},
      // A read-only file system is not the table's read-only file.
      {EROFS, 1000 + EROFS, "未定義エラーが発生しました。"},
  };
  for (const Case& c : cases) {
    CPosixFile file;
    const int number = CPosixFile::ErrorNumberFromErrno(c.err);
    EXPECT_EQ(number, c.number) << c.err;
    file.SetErrorText(number);
    EXPECT_STREQ(file.ErrorText(), c.text) << c.err;
  }
  // The same error met as a Win32 code (a safe write's) reads the same.
  CPosixFile file;
  EXPECT_EQ(file.SetSystemError(ERROR_WRITE_PROTECT), 1000 + EROFS);
  EXPECT_STREQ(file.ErrorText(), "未定義エラーが発生しました。");
  EXPECT_EQ(file.SetSystemError(ERROR_ACCESS_DENIED), 13);
}

}  // namespace
