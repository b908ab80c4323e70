/*
 * Checks that the program folder is a slash-ended prefix of the running program's path, and that
 * the documents folder comes from user-dirs.dirs in the configuration folder, with $HOME filled
 * in, or from HOME alone when that file is absent.
 */
#include "platform/win/known_folders.h"

#include <gtest/gtest.h>

#include "tests/platform/win/scoped_env.h"
#include "tests/support/scratch_folder.h"

namespace {

TEST(KnownFolders, ProgramFolderHoldsTheRunningProgram) {
  std::string folder = GetProgramFolder();
  ASSERT_FALSE(folder.empty());
  EXPECT_EQ(folder.back(), '/');
  EXPECT_EQ(GetProgramFilePath().rfind(folder, 0), 0u);
  EXPECT_TRUE(std::filesystem::exists(GetProgramFilePath()));
}

TEST(KnownFolders, DocumentsFolderFollowsUserDirs) {
  ScratchFolder dir;
  ScopedEnv home("HOME", "/home/tester");
  ScopedEnv config("XDG_CONFIG_HOME", dir.path());
  EXPECT_EQ(GetDocumentsFolder(), "/home/tester/Documents");

  dir.Put("user-dirs.dirs", "# comment\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_DOCUMENTS_DIR=\"$HOME/" +
                                std::string(reinterpret_cast<const char*>(u8"文書")) + "/\"\n");
  EXPECT_EQ(GetDocumentsFolder(), "/home/tester/文書");
  dir.Put("user-dirs.dirs", "XDG_DOCUMENTS_DIR=\"/data/docs\"\n");
  EXPECT_EQ(GetDocumentsFolder(), "/data/docs");

  // The file still names /data/docs, which needs no HOME, yet the answer is now empty.
  ScopedEnv noHome("HOME", std::nullopt);
  EXPECT_EQ(GetDocumentsFolder(), "");
}

}  // namespace
