/*
 * Checks that an issue code list is written as a header line followed by market and code pairs,
 * and that reading it back keeps just the well-formed lines.
 */
#include "issuedata/engine/issue_code_list_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/win/error.h"
#include "tests/support/scratch_folder.h"

namespace {

TEST(IssueCodeList, LinesThatDoNotParseWholeAreSkipped) {
  ScratchFolder folder;
  const std::string dir = folder.path() + "/";
  ASSERT_EQ(WriteIssueCodeList(dir, kMarginListFile, {{0, 1379}, {5, 7849}}), 1u);
  EXPECT_EQ(folder.Get("SYList.dat"), "SYList 1\n0 1379\n5 7849\n");

  // Market 6, code 10000, a trailing letter, a lone number and a leading blank each lose their
  // line, while CR LF endings and a last line without a line break are accepted.
  folder.Put("SYList.dat", "SYList 1\r\n0 1379\r\n6 1000\r\n0 10000\r\n0 12x\r\n1\r\n 1 2\r\n3 4596");
  std::vector<IssueCodeListEntry> entries;
  ASSERT_EQ(ReadIssueCodeList(dir, kMarginListFile, entries), 1u);
  EXPECT_THAT(entries, testing::ElementsAre(IssueCodeListEntry{0, 1379}, IssueCodeListEntry{3, 4596}));

  // Another list's file under this name is not this list.
  folder.Put("SYList.dat", "PlSel 1\n0 1379\n");
  EXPECT_EQ(ReadIssueCodeList(dir, kMarginListFile, entries), 0u);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_DATA);
  EXPECT_TRUE(entries.empty());
}

}  // namespace
