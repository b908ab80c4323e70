#include "libs/pricebase/issue_file_path.h"

#include <gtest/gtest.h>

TEST(IssueFilePath, NamesTheBucketAndTheFileAsTheirFormatsWrite) {
  // Buckets of 500 codes with two digits at least, the market's digit, the code in four columns
  // at least (blanks before a short one).
  struct Case {
    IssueFileKind kind;
    BrandId id;
    const char* folder;
    const char* path;
  } cases[] = {
      {IssueFileKind::Prices, {1301, 0, 0}, "/r/Dd10/", "/r/Dd10/Dd01301"},
      {IssueFileKind::Margins, {9999, 3, 0}, "/r/Yd95/", "/r/Yd95/Yd39999"},
      {IssueFileKind::Prices, {101, 1, 0}, "/r/Dd00/", "/r/Dd00/Dd1 101"},
      {IssueFileKind::Prices, {7, 5, 0}, "/r/Dd00/", "/r/Dd00/Dd5   7"},
      {IssueFileKind::Prices, {500, 0, 0}, "/r/Dd05/", "/r/Dd05/Dd0 500"},
      {IssueFileKind::Margins, {65535, 12, 0}, "/r/Yd655/", "/r/Yd655/Yd1265535"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IssueBucketFolder("/r/", c.kind, c.id), c.folder);
    EXPECT_EQ(IssueFilePath("/r/", c.kind, c.id), c.path);
  }
  EXPECT_EQ(IssueBucketName(IssueFileKind::Margins, 5), "Yd05");
}
