/*
 * Runs the start-up initializers of the global issue table and checks the fields they fill against
 * the values the test platform must report.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "issuedata/engine/issue_table.h"

TEST(IssueTableSystemInfo, IsFilledWhenTheApplicationStarts) {
  CIssueTable& t = theIssueTable;
  t.InitSystemInfo();
  EXPECT_EQ(t.OsKind, 7u);
  EXPECT_EQ(t.ScreenWidth, 1280);
  EXPECT_EQ(t.ScreenHeight, 1024);
  EXPECT_EQ(t.ScreenLargeEnough, 1u);
  EXPECT_GT(std::strlen(t.DocumentsFolder), 0u);

  t.InitProgramFolder();
  const std::size_t n = std::strlen(t.ProgramFolder);
  // An empty string would make n - 1 wrap around below.
  ASSERT_GT(n, 1u);
  EXPECT_EQ(t.ProgramFolder[n - 1], '/');
}
