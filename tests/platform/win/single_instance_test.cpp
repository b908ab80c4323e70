/*
 * Checks that a named InstanceMark has one holder at a time, within one process and across two.
 * Create succeeds even when another holds the name; the caller tells the cases apart by Held,
 * AlreadyExists or the last error. The fixture points the runtime folder into a scratch folder.
 */
#include "platform/win/single_instance.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/win/error.h"
#include "scoped_env.h"
#include "tests/support/scratch_folder.h"

namespace {

class InstanceMarkTest : public testing::Test {
 protected:
  ScratchFolder tmp;
  // Declared after tmp because it uses its path; it is also destroyed first, so the variable is
  // restored while tmp still exists.
  ScopedEnv runtime{"TESVANE_RUNTIME_DIR", tmp.path() + "/run"};
};

TEST_F(InstanceMarkTest, SecondCreateReportsAlreadyExistsUntilTheFirstCloses) {
  InstanceMark first, second;
  ASSERT_TRUE(first.Create("Enable_QMR3"));
  EXPECT_EQ(GetLastError(), ERROR_SUCCESS);
  EXPECT_TRUE(first.Held());
  ASSERT_TRUE(second.Create("Enable_QMR3"));
  EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
  EXPECT_TRUE(second.AlreadyExists());
  EXPECT_FALSE(second.Held());

  InstanceMark other;  // marks of other names are independent
  ASSERT_TRUE(other.Create("Norrow"));
  EXPECT_TRUE(other.Held());

  first.Close();
  // The same object may call Create again; its earlier failed claim does not count as a holder.
  ASSERT_TRUE(second.Create("Enable_QMR3"));
  EXPECT_TRUE(second.Held());
  EXPECT_FALSE(second.AlreadyExists());
}

TEST_F(InstanceMarkTest, KilledHolderReleasesTheMark) {
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    InstanceMark mark;
    char ok = mark.Create("Norrow") && mark.Held() ? 'y' : 'n';
    (void)!write(ready[1], &ok, 1);
    // Keeps the child alive, and with it the mark, until the parent kills it.
    pause();
    _exit(0);
  }
  // With the parent's copy of the write end closed, a child that dies early gives an end of file
  // instead of a read that blocks forever.
  close(ready[1]);
  char ok = 0;
  ASSERT_EQ(read(ready[0], &ok, 1), 1);
  close(ready[0]);
  ASSERT_EQ(ok, 'y');

  InstanceMark mark;
  ASSERT_TRUE(mark.Create("Norrow"));
  EXPECT_TRUE(mark.AlreadyExists());

  kill(child, SIGKILL);
  // SIGKILL runs no destructors, so only the end of the process can release the mark; waiting
  // makes sure that end has come.
  waitpid(child, nullptr, 0);
  // The lock file stays behind; a stale file of a dead process is no mark.
  ASSERT_TRUE(mark.Create("Norrow"));
  EXPECT_TRUE(mark.Held());
  EXPECT_EQ(GetLastError(), ERROR_SUCCESS);
}

TEST_F(InstanceMarkTest, BadNamesAndAnUnusableRuntimeFolderFail) {
  InstanceMark mark;
  for (const char* name : {"", "a/b", "..", "."}) {
    EXPECT_FALSE(mark.Create(name)) << name;
    EXPECT_EQ(GetLastError(), ERROR_INVALID_NAME) << name;
  }
  EXPECT_FALSE(mark.Create(nullptr));

  ScopedEnv bad("TESVANE_RUNTIME_DIR", tmp.path() + "/file");
  // A plain file stands where the runtime folder should be, so no lock file can be made below it.
  close(creat((tmp.path() + "/file").c_str(), 0600));
  EXPECT_FALSE(mark.Create("Norrow"));
  EXPECT_FALSE(mark.Held());
  EXPECT_FALSE(mark.AlreadyExists());
}

}  // namespace
