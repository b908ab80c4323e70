#include "platform/win/safe_write.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "platform/win/error.h"
#include "platform/win/files.h"
#include "platform/win/leftover_temporaries.h"
#include "tests/platform/win/ended_process.h"
#include "tests/support/file_modes.h"
#include "tests/support/scratch_folder.h"

namespace {

TEST(SafeWrite, CreatesAndReplacesWholeFiles) {
  ScratchFolder dir;
  const std::string first = "first content";
  ASSERT_TRUE(WriteFileSafely(dir + "New.dat", first.data(), first.size(), true));
  EXPECT_EQ(dir.Get("New.dat"), first);

  ASSERT_TRUE(WriteFileSafely(dir + "NEW.DAT", "2", 1, false));  // the existing spelling is kept
  EXPECT_EQ(dir.Get("New.dat"), "2");
  EXPECT_EQ(dir.Count(), 1u);

  ASSERT_TRUE(WriteFileSafely(dir + "empty.dat", nullptr, 0, true));
  EXPECT_TRUE(dir.Has("empty.dat"));
  EXPECT_EQ(dir.Get("empty.dat"), "");
}

// What a replaced file of each mode is left with: the stricter of its own and the user's alone.
constexpr struct {
  mode_t before, after;
} kReplacedModes[] = {{0644, 0600}, {0666, 0600}, {0640, 0600}, {0660, 0600}, {0604, 0600}, {0600, 0600}, {0400, 0400}};

// The user's files and folders are the user's alone whatever the umask: the trade files and the
// settings hold passwords and trades.
TEST(SafeWrite, NewFilesAndFoldersAreTheUsersAloneWhateverTheUmask) {
  for (mode_t mask : {static_cast<mode_t>(0), static_cast<mode_t>(022), static_cast<mode_t>(077)}) {
    SCOPED_TRACE(testing::Message() << "umask " << std::oct << mask);
    ScratchFolder dir;
    const mode_t old = umask(mask);
    ASSERT_TRUE(WriteFileSafely(dir + "new.dat", "n", 1, false));
    ASSERT_TRUE(CreateDirectory(dir + "SysDt"));
    const int fd = OpenFileDescriptor(dir + "SysDt/made.dat", GENERIC_WRITE, CREATE_ALWAYS);
    ASSERT_TRUE(CopyFile(dir + "new.dat", dir + "SysDt/copy.dat", TRUE));
    for (const auto& [before, after] : kReplacedModes) {
      ASSERT_TRUE(WriteFileSafely(dir + "old.dat", "o", 1, false));
      ASSERT_EQ(chmod((dir + "old.dat").c_str(), before), 0);
      ASSERT_TRUE(WriteFileSafely(dir + "old.dat", "m", 1, true));
      EXPECT_EQ(ModeOf(dir + "old.dat"), after) << std::oct << before;
    }
    umask(old);
    EXPECT_EQ(ModeOf(dir + "new.dat"), 0600u);
    EXPECT_EQ(ModeOf(dir + "SysDt"), 0700u);
    EXPECT_EQ(ModeOf(dir + "SysDt/made.dat"), 0600u);
    EXPECT_EQ(ModeOf(dir + "SysDt/copy.dat"), 0600u);
    close(fd);
  }
}

// A folder's default ACL gives new files its own mode whatever the umask; the user's files are
// still the user's alone.
TEST(SafeWrite, NewAndReplacedFilesAreTheUsersAloneUnderAFolderDefaultAcl) {
  ScratchFolder dir;
  struct Umask022 {
    mode_t old = umask(022);
    ~Umask022() { umask(old); }
  } umaskForTheTest;
  if (!SetDefaultAcl(dir.path(), 6, 6, 4)) GTEST_SKIP() << "no ACLs here: " << std::strerror(errno);
  ASSERT_TRUE(WriteFileSafely(dir + "acl.dat", "n", 1, false));
  EXPECT_EQ(ModeOf(dir + "acl.dat"), 0600u);
  for (const auto& [before, after] : kReplacedModes) {
    ASSERT_EQ(chmod((dir + "acl.dat").c_str(), before), 0);
    ASSERT_TRUE(WriteFileSafely(dir + "acl.dat", "m", 1, false));
    EXPECT_EQ(ModeOf(dir + "acl.dat"), after) << std::oct << before;
  }
}

TEST(SafeWrite, AForkedWriterNamesItsTemporariesByItsOwnPid) {
  const std::string parent = TemporaryName("a.dat", 1);
  EXPECT_NE(parent.find("." + std::to_string(getpid()) + "."), std::string::npos) << parent;
  int out[2];
  ASSERT_EQ(pipe(out), 0);
  const pid_t child = fork();
  if (child == 0) {
    const std::string name = TemporaryName("a.dat", 1);
    _exit(write(out[1], name.data(), name.size()) == static_cast<ssize_t>(name.size()) ? 0 : 1);
  }
  close(out[1]);
  char name[300] = {};
  ASSERT_GT(read(out[0], name, sizeof name - 1), 0);
  close(out[0]);
  waitpid(child, nullptr, 0);
  // A child that died half-way must leave a temporary its parent knows to be dead.
  EXPECT_NE(std::string(name).find("." + std::to_string(child) + "."), std::string::npos) << name;
}

TEST(SafeWrite, FailedWriteLeavesTheOldFile) {
  ScratchFolder dir;
  dir.Put("keep.dat", "old");
  // A file-size limit makes the write fail half-way, as a full disk would.
  signal(SIGXFSZ, SIG_IGN);
  struct rlimit saved;
  getrlimit(RLIMIT_FSIZE, &saved);
  struct rlimit small = saved;
  small.rlim_cur = 1024;
  setrlimit(RLIMIT_FSIZE, &small);
  std::string big(4096, 'x');
  SetLastError(0);
  BOOL ok = WriteFileSafely(dir + "keep.dat", big.data(), big.size(), true);
  DWORD error = GetLastError();
  setrlimit(RLIMIT_FSIZE, &saved);
  signal(SIGXFSZ, SIG_DFL);

  EXPECT_FALSE(ok);
  EXPECT_EQ(error, ERROR_FILE_TOO_LARGE);
  EXPECT_EQ(dir.Get("keep.dat"), "old");
  EXPECT_EQ(dir.Count(), 1u);  // the temporary is gone
}

TEST(SafeWrite, RefusesMissingFoldersAndFolderTargets) {
  ScratchFolder dir;
  std::filesystem::create_directory(dir + "sub");
  SetLastError(0);
  EXPECT_FALSE(WriteFileSafely(dir + "none/a.dat", "a", 1, false));
  EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
  EXPECT_FALSE(WriteFileSafely(dir + "SUB", "a", 1, false));
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
  EXPECT_TRUE(std::filesystem::is_directory(dir + "sub"));
  EXPECT_EQ(dir.Count(), 1u);
}

TEST(SafeWrite, TemporariesOfEndedWritersGoWhenTheFolderIsWritten) {
  ScratchFolder dir;
  const std::string ended = std::to_string(EndedProcessId());
  const std::string running = std::to_string(getppid());
  const std::string mine = std::to_string(getpid());
  struct Entry {
    std::string name;
    bool stays;
  } entries[] = {
      {".prices.dat." + ended + ".0badf00d.tmp", false},   // a killed write of this file
      {".other.dat." + ended + ".12345678.tmp", false},    // of another file in the folder
      {".prices.dat." + running + ".0badf00d.tmp", true},  // a writer still at work
      {".prices.dat." + mine + ".deadbeef.tmp", true},     // perhaps another thread's, now
      {"notes." + ended + ".0badf00d.tmp", true},          // not hidden: the user's own
      {".prices.dat." + ended + ".tmp", true},             // no salt: no temporary of ours
      {".prices.dat.x" + ended + ".0badf00d.tmp", true},
  };
  for (const Entry& e : entries) dir.Put(e.name, "half a file");
  ASSERT_TRUE(WriteFileSafely(dir + "prices.dat", "new", 3, false));
  for (const Entry& e : entries) EXPECT_EQ(dir.Has(e.name), e.stays) << e.name;
  EXPECT_EQ(dir.Get("prices.dat"), "new");
  // A folder just looked at is looked at again within the minute only by a flushed write.
  const std::string later = ".prices.dat." + ended + ".feedface.tmp";
  dir.Put(later, "half a file");
  ASSERT_TRUE(WriteFileSafely(dir + "prices.dat", "newer", 5, false));
  EXPECT_TRUE(dir.Has(later));
  ASSERT_TRUE(WriteFileSafely(dir + "prices.dat", "newest", 6, true));
  EXPECT_FALSE(dir.Has(later));

  // A copy writes through the same temporaries.
  ScratchFolder target;
  const std::string left = ".copy.dat." + ended + ".0badf00d.tmp";
  target.Put(left, "half a file");
  ASSERT_TRUE(CopyFile(dir + "prices.dat", target + "copy.dat", FALSE));
  EXPECT_FALSE(target.Has(left));
}

TEST(SafeWrite, ReadsWholeFiles) {
  ScratchFolder dir;
  std::string content(200000, '\0');
  for (std::size_t i = 0; i < content.size(); ++i) content[i] = static_cast<char>(i * 7);
  dir.Put("data.bin", content);
  std::vector<BYTE> out;
  ASSERT_TRUE(ReadWholeFile(dir + "DATA.BIN", out));
  EXPECT_EQ(std::string(out.begin(), out.end()), content);

  out.assign(3, 1);
  SetLastError(0);
  EXPECT_FALSE(ReadWholeFile(dir + "none.bin", out));
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
  EXPECT_TRUE(out.empty());
  EXPECT_FALSE(ReadWholeFile(dir.path(), out));
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
}

// The watch sees each path that was flushed, and none that could not be: a sync of a path that is
// not there syncs nothing.
TEST(SafeWrite, SyncsAFileSystemOnce) {
  ScratchFolder dir;
  std::vector<std::string> watched;
  SetFileSystemSyncWatch([&](const std::string& path) { watched.push_back(path); });
  EXPECT_TRUE(SyncFileSystemOf(dir.path()));
  SetLastError(0);
  EXPECT_FALSE(SyncFileSystemOf(dir + "none"));
  EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
  EXPECT_FALSE(SyncFileSystemsOf({dir + "none", dir + "gone"}));
  SetFileSystemSyncWatch({});
  EXPECT_EQ(watched, std::vector<std::string>{dir.path()});
}

}  // namespace
