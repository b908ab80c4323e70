/*
 * Checks how the runtime and settings folders are chosen from the environment, and that a runtime
 * folder is accepted only when it is private to the user. The program's own variable comes first,
 * then the XDG one, then a fallback, and an empty variable counts as unset. Each test sets the
 * variables through ScopedEnv and compares the returned path, and where needed the folder's mode
 * bits. Refusals are checked by their error code, with the refused folder left as it was.
 */
#include "platform/win/runtime_dir.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <optional>
#include <string>

#include "platform/win/error.h"
#include "scoped_env.h"
#include "tests/support/scratch_folder.h"

namespace {

mode_t ModeOf(const std::string& path) {
  // lstat looks at a link itself and not at its target. A path that cannot be read gives 0, which
  // matches none of the expected modes.
  struct stat st {};
  return lstat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0;
}

TEST(RuntimeFolder, ChosenByEnvironmentAndCreatedPrivate) {
  ScratchFolder tmp;
  const std::string uidDir = "/tmp/tesvane-" + std::to_string(getuid());
  // The first case also shows that a trailing slash is dropped and that missing parents are made:
  // neither a nor a/run exists beforehand.
  struct Case {
    std::optional<std::string> own, xdg;
    std::string want;
  } cases[] = {
      {tmp.path() + "/a/run/", tmp.path() + "/x", tmp.path() + "/a/run"},
      {std::nullopt, tmp.path() + "/x", tmp.path() + "/x/tesvane"},
      {std::string(), tmp.path() + "/y", tmp.path() + "/y/tesvane"},  // empty counts as unset
      {std::nullopt, std::nullopt, uidDir},
  };
  // Made beforehand because a session's runtime folder normally exists already; just the tesvane
  // folder inside it is to be created.
  mkdir((tmp.path() + "/x").c_str(), 0700);
  mkdir((tmp.path() + "/y").c_str(), 0700);
  for (const Case& c : cases) {
    ScopedEnv own("TESVANE_RUNTIME_DIR", c.own);
    ScopedEnv xdg("XDG_RUNTIME_DIR", c.xdg);
    std::string path;
    ASSERT_TRUE(GetRuntimeFolder(path)) << c.want << " error " << GetLastError();
    EXPECT_EQ(path, c.want);
    EXPECT_EQ(ModeOf(path), 0700u) << path;
  }
}

TEST(RuntimeFolder, SessionWithoutOneGetsAFolderInsideTheRuntimeFolder) {
  ScratchFolder tmp;
  {
    ScopedEnv own("TESVANE_RUNTIME_DIR", std::nullopt);
    ScopedEnv xdg("XDG_RUNTIME_DIR", tmp.path() + "/session");
    ASSERT_TRUE(ProvideSessionRuntimeFolder());
    EXPECT_EQ(std::getenv("TESVANE_RUNTIME_DIR"), nullptr);  // a session's folder is left alone
    EXPECT_EQ(std::string(std::getenv("XDG_RUNTIME_DIR")), tmp.path() + "/session");
  }
  // Unset and empty are both taken as "no session folder".
  for (const std::optional<std::string>& none : {std::optional<std::string>(), std::optional<std::string>("")}) {
    ScopedEnv own("TESVANE_RUNTIME_DIR", std::nullopt);
    ScopedEnv xdg("XDG_RUNTIME_DIR", none);
    std::string before;
    ASSERT_TRUE(GetRuntimeFolder(before));
    ASSERT_TRUE(ProvideSessionRuntimeFolder());
    ASSERT_NE(std::getenv("XDG_RUNTIME_DIR"), nullptr);
    EXPECT_EQ(std::string(std::getenv("XDG_RUNTIME_DIR")), before + "/qt");
    EXPECT_EQ(ModeOf(before + "/qt"), 0700u);
    // The programs started from here (which inherit both) still find the same runtime folder.
    std::string after;
    // By the rule for XDG_RUNTIME_DIR alone, the new value would lead to <before>/qt/tesvane, and
    // programs started from here would miss the folder this one uses. The answer must stay the
    // same.
    ASSERT_TRUE(GetRuntimeFolder(after));
    EXPECT_EQ(after, before);
  }
}

TEST(RuntimeFolder, CreatedPrivateWhateverTheUmask) {
  ScratchFolder tmp;
  ScopedEnv own("TESVANE_RUNTIME_DIR", tmp.path() + "/run");
  // This mask takes away every permission bit of a new folder, so the mode given to mkdir is not
  // enough to end up with 0700.
  mode_t old = umask(0777);
  std::string path;
  bool ok = GetRuntimeFolder(path);
  // Put back before the first assertion, since a failing ASSERT leaves the test and would
  // otherwise leave later tests with this mask.
  umask(old);
  ASSERT_TRUE(ok);
  EXPECT_EQ(ModeOf(path), 0700u);
}

TEST(RuntimeFolder, RefusesAnOpenFolderALinkOrAFile) {
  ScratchFolder tmp;
  const std::string open = tmp.path() + "/open", real = tmp.path() + "/real",
                    link = tmp.path() + "/link", file = tmp.path() + "/file";
  mkdir(open.c_str(), 0700);
  // chmod is not subject to the umask, so the folder has exactly 0755 and is readable by others.
  chmod(open.c_str(), 0755);
  mkdir(real.c_str(), 0700);
  // The target itself would be accepted, being a private folder of this user; it is the link that
  // leads to the refusal.
  ASSERT_EQ(symlink(real.c_str(), link.c_str()), 0);
  close(creat(file.c_str(), 0600));
  for (const std::string& dir : {open, link, file}) {
    ScopedEnv own("TESVANE_RUNTIME_DIR", dir);
    std::string path;
    SetLastError(ERROR_SUCCESS);
    EXPECT_FALSE(GetRuntimeFolder(path)) << dir;
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED) << dir;
  }
  EXPECT_EQ(ModeOf(open), 0755u);  // refused, not repaired behind the owner's back
}

TEST(RuntimeFolder, RefusesAFolderOfAnotherUser) {
  if (geteuid() != 0) GTEST_SKIP() << "giving a folder to another user needs root";
  ScratchFolder tmp;
  const std::string dir = tmp.path() + "/theirs";
  mkdir(dir.c_str(), 0700);
  // The mode is a private 0700, so the owner is the one thing left to refuse it for.
  ASSERT_EQ(chown(dir.c_str(), 65534, 65534), 0);
  ScopedEnv own("TESVANE_RUNTIME_DIR", dir);
  std::string path;
  EXPECT_FALSE(GetRuntimeFolder(path));
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
}

TEST(SettingsFolder, ChosenByEnvironment) {
  struct Case {
    std::optional<std::string> own, xdg, home;
    std::string want;
  } cases[] = {
      {"/c/own/", "/c/xdg", "/h", "/c/own"},
      {std::nullopt, "/c/xdg", "/h", "/c/xdg/tesvane"},
      {std::nullopt, std::nullopt, "/h", "/h/.config/tesvane"},
      {std::string(), std::string(), "/h", "/h/.config/tesvane"},
  };
  // Only the chosen path is compared. HOME is set in every case, but it counts only when neither
  // of the other two variables has a value.
  for (const Case& c : cases) {
    ScopedEnv own("TESVANE_CONFIG_DIR", c.own);
    ScopedEnv xdg("XDG_CONFIG_HOME", c.xdg);
    ScopedEnv home("HOME", c.home);
    std::string path;
    ASSERT_TRUE(GetSettingsFolder(path));
    EXPECT_EQ(path, c.want);
  }
}

}  // namespace
