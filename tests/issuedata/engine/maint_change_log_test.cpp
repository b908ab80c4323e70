/*
 * Drives MaintChangeLog through a set of file changes in a scratch system folder, then checks what
 * RecoverMaintenance makes of the folder. Begin opens the log, and each change is either made by
 * the log (Move, Remove) or announced to it with WillChange before the test writes the file.
 * Commit ends the run and keeps the changes; without it, recovery restores the earlier files.
 */
#include "issuedata/engine/maint_change_log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>
#include <string>

#include "tests/support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;

class MaintChangeLogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(folder_ + "SysDt");
    folder_.Put("SysDt/moved", "moved");
    folder_.Put("SysDt/removed", "removed");
    folder_.Put("SysDt/rewritten", "old text");
    system_ = folder_ + "SysDt/";
  }

  // Every step kind once: a move, a deletion, a rewrite and a file made.
  void Change(MaintChangeLog& log) {
    ASSERT_TRUE(log.Begin(system_.c_str()));
    EXPECT_TRUE(log.Move(system_ + "moved", system_ + "moved.new"));
    EXPECT_TRUE(log.Remove(system_ + "removed"));
    EXPECT_FALSE(log.Remove(system_ + "never there"));
    // WillChange has to come before the write, since the roll-back needs the old text.
    EXPECT_TRUE(log.WillChange(system_ + "rewritten"));
    folder_.Put("SysDt/rewritten", "new text");
    EXPECT_TRUE(log.WillChange(system_ + "rewritten"));  // the first content is the one kept
    folder_.Put("SysDt/rewritten", "newer text");
    // The file does not exist yet, so there is no content to keep and the roll-back has to delete
    // it.
    EXPECT_TRUE(log.WillChange(system_ + "made"));
    folder_.Put("SysDt/made", "made");
  }

  // Maps every name in the folder to its content, so a log or a kept copy left behind also breaks
  // a comparison.
  std::map<std::string, std::string> Files() const {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(system_)) {
      files[entry.path().filename().string()] = folder_.Get("SysDt/" + entry.path().filename().string());
    }
    return files;
  }

  ScratchFolder folder_;
  std::string system_;
};

TEST_F(MaintChangeLogTest, ARunWithoutItsCommitIsRolledBackWhole) {
  const auto before = Files();
  MaintChangeLog log;
  Change(log);
  EXPECT_EQ(RecoverMaintenance(system_.c_str()), MaintRecovery::kRolledBack);
  EXPECT_EQ(Files(), before);
  // The first recovery also removed the log, so a second one finds nothing to do.
  EXPECT_EQ(RecoverMaintenance(system_.c_str()), MaintRecovery::kNone);
}

TEST_F(MaintChangeLogTest, ACommittedRunKeepsEveryStepAndLeavesNothingAside) {
  MaintChangeLog log;
  Change(log);
  log.Commit();
  EXPECT_EQ(Files(), (std::map<std::string, std::string>{
                         {"made", "made"}, {"moved.new", "moved"}, {"rewritten", "newer text"}}));
  EXPECT_EQ(RecoverMaintenance(system_.c_str()), MaintRecovery::kNone);
}

TEST_F(MaintChangeLogTest, ALogTheStartCouldNotSettleIsNeverWrittenOver) {
  MaintChangeLog first;
  Change(first);
  // The log's content is compared as a whole, to show that the refused Begin did not touch it.
  const std::string kept = folder_.Get("SysDt/" + fs::path(MaintChangeLog::PathIn(system_.c_str())).filename().string());
  MaintChangeLog second;
  EXPECT_FALSE(second.Begin(system_.c_str()));
  EXPECT_FALSE(second.IsOpen());
  EXPECT_EQ(folder_.Get("SysDt/" + fs::path(MaintChangeLog::PathIn(system_.c_str())).filename().string()), kept);
}

// A run given the folder and the files in other letter cases keeps each file aside under the name
// the disk spells, so that the roll-back and the clean-up find it at their first look.
TEST_F(MaintChangeLogTest, TheFilesKeptAsideAreNamedAsTheDiskSpellsThem) {
  folder_.Put("SysDt/MCode0.dat", "rewritten");
  folder_.Put("SysDt/MCode1.dat", "removed");
  const auto before = Files();
  const std::string otherCase = folder_ + "Sysdt/";
  MaintChangeLog log;
  ASSERT_TRUE(log.Begin(otherCase.c_str()));
  EXPECT_TRUE(log.WillChange(otherCase + "mcode0.dat"));
  EXPECT_TRUE(log.Remove(otherCase + "mcode1.dat"));
  std::istringstream lines(folder_.Get("SysDt/" + fs::path(MaintChangeLog::PathIn(system_.c_str())).filename().string()));
  int kept = 0;
  for (std::string line; std::getline(lines, line);) {
    if (!line.starts_with("K\t")) continue;
    ++kept;
    // The path of the kept copy is the last tab-separated field of a K line.
    const std::string held = line.substr(line.rfind('\t') + 1);
    // Both the folder and the file name must have the disk's spelling, although Begin got Sysdt
    // and the calls got mcode.
    EXPECT_TRUE(held.starts_with(system_ + ".MCode")) << line;
    EXPECT_TRUE(fs::exists(held)) << line;
  }
  EXPECT_EQ(kept, 2);
  EXPECT_EQ(RecoverMaintenance(otherCase.c_str()), MaintRecovery::kRolledBack);
  EXPECT_EQ(Files(), before);
}

}  // namespace
