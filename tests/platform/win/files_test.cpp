/*
 * Runs path lookup, the Win32-style file calls, wildcard matching and the folder finder, mostly
 * against real files in a scratch folder on a case-sensitive disk. Plain literals are CP932, as
 * callers of these functions pass them, while U8 literals and the scratch folder's own helpers
 * deal in the exact names on disk. A test therefore lays out files in one spelling, calls in
 * another, and looks at the disk to see which file was touched. Failure checks read the thread's
 * last error, mostly set to 0 beforehand so that a code left by an earlier call cannot pass for
 * the right one.
 */
#include "platform/win/files.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "platform/win/error.h"
#include "platform/win/paths.h"
#include "tests/support/cp932_printer.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/utf8_literal.h"

namespace {

TEST(Paths, ResolvesEveryComponentInAnyCase) {
  // The names on disk mix cases at both levels, so a folder and the file in it each have to be
  // matched separately.
  ScratchFolder dir;
  std::filesystem::create_directories(dir + "sysdt/" + U8(u8"銘柄"));
  dir.Put("sysdt/mcode0.DAT", "x");
  dir.Put("sysdt/" + U8(u8"銘柄/基本クエリー.sqi"), "q");
  // The bytes are E6 9F 84, then 41 for the A. Read as CP932, 84 41 would be one double-byte
  // character and the A would not be matched with an a.
  dir.Put("sysdt/" + U8(u8"柄A.dat"), "a");  // UTF-8 bytes of "柄" look like a CP932 lead byte

  EXPECT_EQ(ResolvePath(dir + "SysDt/MCode0.dat"), dir + "sysdt/mcode0.DAT");
  EXPECT_EQ(ResolvePath(dir + "SYSDT/銘柄/基本クエリー.SQI"), dir + "sysdt/" + U8(u8"銘柄/基本クエリー.sqi"));
  // From the first missing component on, the given spelling stands.
  EXPECT_EQ(ResolvePath(dir + "sysdt/柄a.DAT"), dir + "sysdt/" + U8(u8"柄A.dat"));
  EXPECT_EQ(ResolvePath(dir + "SysDt/New/File.Dat"), dir + "sysdt/New/File.Dat");
  // A trailing slash survives the lookup.
  EXPECT_EQ(ResolvePath(dir + "SYSDT/"), dir + "sysdt/");
  EXPECT_EQ(ResolvePath(dir + "sysdt/mcode0.DAT"), dir + "sysdt/mcode0.DAT");
}

TEST(Paths, SeveralSpellingsResolveToTheFirstInByteOrder) {
  ScratchFolder dir;
  // A short name's spellings are tried one by one, a longer one's looked for among the entries.
  for (const char* name : {"dd01301", "dD01301", "mcode0.dat", "MCODE0.dat"}) dir.Put(name, "x");
  // Neither file is spelt as asked, so byte order decides: D is 44 and d is 64, which puts dD01301
  // before dd01301. With no match at all, as for Dd01302, the name comes back as given.
  EXPECT_EQ(ResolvePath(dir + "DD01301"), dir + "dD01301");
  EXPECT_EQ(ResolvePath(dir + "Mcode0.DAT"), dir + "MCODE0.dat");
  EXPECT_EQ(ResolvePath(dir + "Dd01302"), dir + "Dd01302");
}

TEST(Paths, AFolderInAnotherSpellingIsWalkedOnceAndFoundAgainWhenItMoves) {
  ScratchFolder dir;
  std::filesystem::create_directory(dir + "DD10");
  dir.Put("DD10/DD01301", "a");
  dir.Put("DD10/Dd01302", "b");
  const PathLookups before = PathLookupsSoFar();
  EXPECT_EQ(ResolvePath(dir + "Dd10/Dd01301"), dir + "DD10/DD01301");
  EXPECT_EQ(ResolvePath(dir + "Dd10/Dd01302"), dir + "DD10/Dd01302");
  EXPECT_EQ(ResolvePath(dir + "Dd10/Dd01303"), dir + "DD10/Dd01303");  // a new file, in the folder found
  EXPECT_EQ(ResolvePath(dir + "Dd10/"), dir + "DD10/");
  // Four lookups through the misspelt folder cost a single walk, so the spelling found has to be
  // kept between calls.
  EXPECT_EQ(PathLookupsSoFar().foldersWalked - before.foldersWalked, 1u);
  // From here on the kept spelling DD10 is stale; the lookups must notice that and find dd10
  // instead of returning a path that is gone.
  std::filesystem::rename(dir + "DD10", dir + "dd10");
  EXPECT_EQ(ResolvePath(dir + "Dd10/Dd01302"), dir + "dd10/Dd01302");
  EXPECT_EQ(ResolvePath(dir + "Dd10/Dd01303"), dir + "dd10/Dd01303");
  std::filesystem::create_directory(dir + "Dd10");  // the spelling given, made since
  // An exact match wins over dd10, which still exists and served the two lookups before.
  EXPECT_EQ(ResolvePath(dir + "Dd10/Dd01304"), dir + "Dd10/Dd01304");
  std::filesystem::remove_all(dir + "dd10");
  std::filesystem::remove_all(dir + "Dd10");
  EXPECT_EQ(ResolvePath(dir + "Dd10/Dd01302"), dir + "Dd10/Dd01302");
  // Counts the eight ResolvePath calls since the first reading. None of them named a path that
  // existed as spelt, so the two that came back unchanged count as well.
  EXPECT_EQ(PathLookupsSoFar().respelt - before.respelt, 8u);
}

TEST(Paths, SplitsFolderAndName) {
  EXPECT_EQ(ParentOfPath("/a/b/c.dat"), "/a/b");
  // The slash at the end does not count as an empty last component: the parent is that of b.
  EXPECT_EQ(ParentOfPath("/a/b/"), "/a");
  EXPECT_EQ(ParentOfPath("/c.dat"), "/");
  EXPECT_EQ(ParentOfPath("c.dat"), ".");
  // The second byte of "表" is 5C, the code of a backslash, and must not split the name.
  EXPECT_EQ(LastPathComponent("/a/表.dat"), "表.dat");
}

TEST(Files, CopyOntoAnExistingFile) {
  ScratchFolder dir;
  dir.Put("src.dat", "new");
  dir.Put("dst.dat", "old");
  // An old, fixed time on the source makes a copied time distinguishable from the time of copying.
  struct timespec times[2] = {{1000000000, 0}, {1000000000, 0}};
  utimensat(AT_FDCWD, (dir + "src.dat").c_str(), times, 0);

  SetLastError(0);
  // TRUE asks the copy to fail if the target exists, and a target differing only in case counts as
  // existing.
  EXPECT_FALSE(CopyFile(dir + "SRC.dat", dir + "DST.DAT", TRUE));
  EXPECT_EQ(GetLastError(), ERROR_FILE_EXISTS);
  EXPECT_EQ(dir.Get("dst.dat"), "old");

  ASSERT_TRUE(CopyFile(dir + "SRC.dat", dir + "DST.DAT", FALSE));
  EXPECT_EQ(dir.Get("dst.dat"), "new");
  EXPECT_FALSE(dir.Has("DST.DAT"));  // the existing spelling was replaced
  EXPECT_EQ(dir.Count(), 2u);        // no temporary left
  std::int64_t seconds = 0;
  SYSTEMTIME local;
  ASSERT_TRUE(GetFileLastWriteTime(dir + "dst.dat", local, &seconds));
  EXPECT_EQ(seconds, 1000000000);  // the copy keeps the source's time
  EXPECT_EQ(local.wYear, 2001);
  EXPECT_EQ(local.wHour, 10);  // 01:46:40 UTC in Tokyo

  ASSERT_TRUE(CopyFile(dir + "src.dat", dir + "fresh.dat", TRUE));
  EXPECT_EQ(dir.Get("fresh.dat"), "new");
}

TEST(Files, CopyErrors) {
  ScratchFolder dir;
  dir.Put("a.dat", "a");
  std::filesystem::create_directory(dir + "sub");
  // A missing file and a missing folder on the way to it give different codes. The last case names
  // one file in two spellings, which must be refused before the target is opened for writing, or
  // the source would be emptied.
  struct Case {
    std::string from, to;
    DWORD error;
  } cases[] = {
      {dir + "none.dat", dir + "b.dat", ERROR_FILE_NOT_FOUND},
      {dir + "nofolder/none.dat", dir + "b.dat", ERROR_PATH_NOT_FOUND},
      {dir + "a.dat", dir + "nofolder/b.dat", ERROR_PATH_NOT_FOUND},
      {dir + "sub", dir + "b.dat", ERROR_ACCESS_DENIED},
      {dir + "a.dat", dir + "sub", ERROR_ACCESS_DENIED},
      {dir + "a.dat", dir + "A.DAT", ERROR_SHARING_VIOLATION},
  };
  for (const Case& c : cases) {
    SetLastError(0);
    EXPECT_FALSE(CopyFile(c.from, c.to, FALSE)) << c.from << " -> " << c.to;
    EXPECT_EQ(GetLastError(), c.error) << c.from << " -> " << c.to;
  }
  // Only a.dat and sub remain, so no refused copy left a b.dat or a temporary behind.
  EXPECT_EQ(dir.Get("a.dat"), "a");
  EXPECT_EQ(dir.Count(), 2u);
}

TEST(Files, MoveRefusesAnExistingTarget) {
  ScratchFolder dir;
  dir.Put("a.dat", "a");
  dir.Put("b.dat", "b");
  SetLastError(0);
  // B.dat is not on disk in that spelling; a plain rename would succeed and leave two files whose
  // names differ only in case.
  EXPECT_FALSE(MoveFile(dir + "a.dat", dir + "B.dat"));
  EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
  EXPECT_EQ(dir.Get("a.dat"), "a");
  EXPECT_EQ(dir.Get("b.dat"), "b");

  ASSERT_TRUE(MoveFile(dir + "A.DAT", dir + "c.dat"));
  EXPECT_FALSE(dir.Has("a.dat"));
  EXPECT_EQ(dir.Get("c.dat"), "a");

  // A change of case only renames the file.
  ASSERT_TRUE(MoveFile(dir + "c.dat", dir + "C.Dat"));
  EXPECT_EQ(dir.Get("C.Dat"), "a");
  EXPECT_FALSE(dir.Has("c.dat"));

  // Folders move too.
  std::filesystem::create_directory(dir + "old");
  ASSERT_TRUE(MoveFile(dir + "OLD", dir + "新しい"));
  EXPECT_TRUE(std::filesystem::is_directory(dir + U8(u8"新しい")));

  SetLastError(0);
  EXPECT_FALSE(MoveFile(dir + "none.dat", dir + "d.dat"));
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
  EXPECT_FALSE(MoveFile(dir + "b.dat", dir + "nofolder/d.dat"));
  EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
}

TEST(Files, MoveAcrossFileSystemsCopiesFiles) {
  ScratchFolder dir;
  struct stat here, shm;
  // Equal device numbers mean one file system, where a rename would do and the copying path would
  // not be reached.
  if (stat(dir.path().c_str(), &here) != 0 || stat("/dev/shm", &shm) != 0 || here.st_dev == shm.st_dev) {
    GTEST_SKIP() << "no second file system at /dev/shm";
  }
  // The process id keeps simultaneous runs apart, and the removal below clears what an earlier run
  // with the same id may have left.
  std::string other = "/dev/shm/tesvane-move-" + std::to_string(getpid());
  std::filesystem::remove_all(other);
  std::filesystem::create_directory(other);
  dir.Put("a.dat", "a");
  std::filesystem::create_directory(dir + "sub");

  EXPECT_TRUE(MoveFile(dir + "a.dat", other + "/a.dat"));
  EXPECT_FALSE(dir.Has("a.dat"));
  SetLastError(0);
  // Only files are carried over by copying; a folder is refused with its own error code.
  EXPECT_FALSE(MoveFile(dir + "sub", other + "/sub"));
  EXPECT_EQ(GetLastError(), ERROR_NOT_SAME_DEVICE);
  EXPECT_EQ(std::filesystem::file_size(other + "/a.dat"), 1u);
  std::filesystem::remove_all(other);
}

TEST(Files, DeleteAndFolders) {
  ScratchFolder dir;
  dir.Put("f.dat", "f");
  ASSERT_TRUE(CreateDirectory(dir + "Sub"));
  dir.Put("Sub/x", "x");

  struct Case {
    const char* what;
    // Wrapping the call in a function delays it until the loop has cleared the last error; called
    // while the table is built, its code would be lost.
    std::function<BOOL()> call;
    DWORD error;
  } cases[] = {
      {"create existing, other case", [&] { return CreateDirectory(dir + "SUB"); }, ERROR_ALREADY_EXISTS},
      {"create over a file", [&] { return CreateDirectory(dir + "f.dat"); }, ERROR_ALREADY_EXISTS},
      {"create without parent", [&] { return CreateDirectory(dir + "a/b"); }, ERROR_PATH_NOT_FOUND},
      {"remove not empty", [&] { return RemoveDirectory(dir + "sub"); }, ERROR_DIR_NOT_EMPTY},
      {"remove a file", [&] { return RemoveDirectory(dir + "f.dat"); }, ERROR_DIRECTORY},
      {"remove missing", [&] { return RemoveDirectory(dir + "none"); }, ERROR_FILE_NOT_FOUND},
      {"delete a folder", [&] { return DeleteFile(dir + "sub"); }, ERROR_ACCESS_DENIED},
      {"delete missing", [&] { return DeleteFile(dir + "none.dat"); }, ERROR_FILE_NOT_FOUND},
      {"delete in missing folder", [&] { return DeleteFile(dir + "no/none.dat"); }, ERROR_PATH_NOT_FOUND},
  };
  for (const Case& c : cases) {
    SetLastError(0);
    EXPECT_FALSE(c.call()) << c.what;
    EXPECT_EQ(GetLastError(), c.error) << c.what;
  }

  // The file goes first because a folder with anything in it is refused, as the table shows.
  EXPECT_TRUE(DeleteFile(dir + "SUB/X"));
  EXPECT_TRUE(RemoveDirectory(dir + "SUB"));
  EXPECT_TRUE(DeleteFile(dir + "F.DAT"));
  EXPECT_EQ(dir.Count(), 0u);
}

TEST(Files, AttributesSizeAndSpace) {
  ScratchFolder dir;
  dir.Put("f.dat", "12345");
  std::filesystem::create_directory(dir + "sub");
  EXPECT_EQ(GetFileAttributes(dir + "F.dat"), FILE_ATTRIBUTE_NORMAL);
  EXPECT_EQ(GetFileAttributes(dir + "SUB"), FILE_ATTRIBUTE_DIRECTORY);
  ASSERT_TRUE(SetFileAttributes(dir + "f.dat", FILE_ATTRIBUTE_READONLY));
  EXPECT_EQ(GetFileAttributes(dir + "f.dat"), FILE_ATTRIBUTE_READONLY);
  // Setting attributes replaces the whole set: read-only is dropped, and the archive bit is not
  // reported back, leaving the plain NORMAL value.
  ASSERT_TRUE(SetFileAttributes(dir + "f.dat", FILE_ATTRIBUTE_ARCHIVE));
  EXPECT_EQ(GetFileAttributes(dir + "f.dat"), FILE_ATTRIBUTE_NORMAL);
  SetLastError(0);
  EXPECT_EQ(GetFileAttributes(dir + "none"), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);

  ULONGLONG size = 0;
  ASSERT_TRUE(GetFileSizeOf(dir + "F.DAT", size));
  EXPECT_EQ(size, 5u);
  EXPECT_FALSE(GetFileSizeOf(dir + "none", size));

  ULONGLONG free = 0, total = 0;
  // The last output is optional and may be null.
  ASSERT_TRUE(GetDiskFreeSpaceEx(dir.path(), &free, &total, nullptr));
  EXPECT_GT(total, 0u);
  EXPECT_LE(free, total);
}

TEST(Files, WildcardsMatchByCharacterInAnyCase) {
  // The pattern "DD*.*" also takes DD01, which has no dot. "ア" is 83 41 and the pattern beside it
  // 83 61, so folding single bytes would wrongly make them equal.
  struct Case {
    const char* name;
    const char* pattern;
    bool matches;
  } cases[] = {
      {"MCode0.dat", "mcode?.DAT", true}, {"MCode10.dat", "mcode?.dat", false},
      {"DD01", "DD*.*", true},             {"dd01.dat", "DD*.*", true},
      {"XD01", "DD*.*", false},            {"noext", "*.*", true},
      {"基本クエリー.sqi", "*.SQI", true}, {"表.dat", "?.dat", true},  // '?' takes a double-byte character
      {"表表.dat", "?.dat", false},        {"ア", "\x83" "a", false},   // trail bytes are not folded
      {"a.sqi.bak", "*.sqi", false},       {"abc", "a*c*", true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MatchesWildcard(c.name, c.pattern), c.matches) << Cp932ToUtf8(c.name) << " ~ " << c.pattern;
  }
}

TEST(Files, FinderListsMatchesWithAttributesInNameOrder) {
  ScratchFolder dir;
  dir.Put("b.SQI", "12");
  dir.Put(U8(u8"基本クエリー.sqi"), "1234");
  dir.Put("A.sqi", "");
  dir.Put("other.dat", "");
  std::filesystem::create_directory(dir + "folder.sqi");
  // Taking away the write permission is what the finder reports as the read-only attribute.
  chmod((dir + "A.sqi").c_str(), 0444);

  FileFinder finder;
  FileFindData data;
  std::vector<std::string> names;
  // FindFirst already delivers the first match, so the body runs before FindNext is called.
  for (BOOL ok = finder.FindFirst(dir + "*.sqi", data); ok; ok = finder.FindNext(data)) {
    names.push_back(data.name);
    if (data.name == "A.sqi") {
      EXPECT_EQ(data.attributes, FILE_ATTRIBUTE_READONLY);
    }
    if (data.name == "folder.sqi") {
      EXPECT_EQ(data.attributes, FILE_ATTRIBUTE_DIRECTORY);
    }
    // The name was stored in UTF-8 but comes back in CP932, ready to be passed to the other calls.
    if (data.name == "基本クエリー.sqi") {
      EXPECT_EQ(data.attributes, FILE_ATTRIBUTE_NORMAL);
      EXPECT_EQ(data.size, 4u);
      EXPECT_GT(data.lastWriteSeconds, 0);
    }
  }
  // Tells a listing that ran to its end from one that failed; a search without any match leaves
  // ERROR_FILE_NOT_FOUND, as below.
  EXPECT_EQ(GetLastError(), ERROR_NO_MORE_FILES);
  EXPECT_EQ(names, (std::vector<std::string>{"A.sqi", "b.SQI", "folder.sqi", "基本クエリー.sqi"}));

  SetLastError(0);
  // The same finder starts a new search after the finished one.
  EXPECT_FALSE(finder.FindFirst(dir + "*.xyz", data));
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
  EXPECT_FALSE(finder.FindFirst(dir + "none/*.*", data));
  EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
}

}  // namespace
