#include "libs/textrow/textrow.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(Textrow, JudgesEqualPrefixesAndWholeTexts) {
  struct Case { const char* a; const char* b; int n; int equal; };
  const Case cases[] = {
      {"トヨタ自動車", "トヨタ", 6, 1},   // the first three double-byte characters
      {"トヨタ自動車", "トヨタ", 7, 0},   // one byte past the shorter text
      {"トヨタ", "トヨタ", 0, 1},        // whole texts
      {"トヨタ自動車", "トヨタ", 0, 0},
      {"", "", 0, 1},
      {"ABC", "ABD", 2, 1},
      {"ABC", "ABD", 3, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(TxrJudgeEqualStr(c.a, c.b, c.n), c.equal) << c.n;
}

TEST(Textrow, RemovesHalfWidthBlanksInPlace) {
  char text[] = " ソニー  ｿﾆｰ 　X ";
  const int length = static_cast<int>(std::strlen(text));
  const int kept = TxrDelOfSP(text, length);
  EXPECT_STREQ(text, "ソニーｿﾆｰ　X");  // the full-width blank stays
  EXPECT_EQ(kept, static_cast<int>(std::strlen(text)));
}

TEST(Textrow, RemovesBlanksOnlyWithinTheGivenLength) {
  // A fixed field without terminator: the bytes after it are never touched.
  char field[8] = {'1', ' ', '2', ' ', 'X', ' ', 'Y', 'Z'};
  EXPECT_EQ(TxrDelOfSP(field, 4), 2);
  EXPECT_EQ(std::memcmp(field, "12\0 X YZ", 8), 0);
  char full[4] = {'A', 'B', 'C', 'D'};
  EXPECT_EQ(TxrDelOfSP(full, 4), 4);
  EXPECT_EQ(std::memcmp(full, "ABCD", 4), 0);
}

}  // namespace
