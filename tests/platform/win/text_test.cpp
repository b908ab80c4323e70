#include "platform/win/text.h"

#include <gtest/gtest.h>

#include <cstring>

#include "tests/support/cp932_printer.h"
#include "tests/support/utf8_literal.h"

namespace {

TEST(Cp932Text, ConvertsBothWaysIncludingWindowsExtensions) {
  // "ソ" and "表" have 0x5C as trail byte; "①" and "～" exist only in the Windows variant.
  const char* cp932 = "ｶﾅ日本語ソ表①～\\A";
  std::string utf8 = U8(u8"ｶﾅ日本語ソ表①～\\A");
  EXPECT_EQ(Cp932ToUtf8(cp932), utf8);
  EXPECT_EQ(Cp932Text(Utf8ToCp932(utf8)), Cp932Text(cp932));
  EXPECT_EQ(Cp932ToUtf8(""), "");
}

TEST(Cp932Text, UnconvertibleInputBecomesReplacement) {
  const std::string fffd = "\xEF\xBF\xBD";  // U+FFFD in UTF-8
  EXPECT_EQ(Cp932ToUtf8("A\x85\x40" "B"), "A" + fffd + "B");  // an undefined pair is one character
  EXPECT_EQ(Cp932ToUtf8("A\x82"), "A" + fffd);                // lead byte cut off at the end
  EXPECT_EQ(Utf8ToCp932("a\xF0\x9F\x98\x80" "b"), "a?b");
  EXPECT_EQ(Utf8ToCp932("a\xE3\x81" "b"), "a?b");              // malformed UTF-8
  std::string out;
  EXPECT_FALSE(TryUtf8ToCp932("\xF0\x9F\x98\x80", out));  // an emoji
  ASSERT_TRUE(TryUtf8ToCp932(U8(u8"表"), out));
  EXPECT_EQ(Cp932Text(out), Cp932Text("表"));
}

TEST(Cp932Text, LeadBytes) {
  for (int b : {0x81, 0x9F, 0xE0, 0xFC}) EXPECT_TRUE(IsDbcsLeadByte(static_cast<BYTE>(b))) << b;
  for (int b : {0x00, 0x41, 0x5C, 0x80, 0xA0, 0xB6, 0xDF, 0xFD}) EXPECT_FALSE(IsDbcsLeadByte(static_cast<BYTE>(b))) << b;
}

TEST(Cp932Text, CutNeverSplitsADoubleByteCharacter) {
  struct Case {
    const char* text;
    std::size_t max;
    std::size_t expected;
  } cases[] = {
      {"日本語", 3, 2}, {"日本語", 4, 4}, {"日本語", 100, 6}, {"a日", 2, 1}, {"ソA", 1, 0},
      {"ｶﾅ", 1, 1},     {"ab", 0, 0},     {"a\x82", 2, 2},  // a lone lead byte at the end is one byte
  };
  for (const Case& c : cases) EXPECT_EQ(Cp932CutLength(c.text, c.max), c.expected) << c.text << " " << c.max;
}

TEST(Cp932Text, FixedFieldsAreCutAndPadded) {
  char zero[6];
  std::memset(zero, 'x', sizeof zero);
  CopyToZeroField(zero, "日本語");
  EXPECT_EQ(std::string(zero, sizeof zero), std::string("日本\0\0", 6));

  char blank[5];
  CopyToBlankField(blank, "日本語");
  EXPECT_EQ(std::string(blank, sizeof blank), "日本 ");
  CopyToBlankField(blank, "ab");
  EXPECT_EQ(std::string(blank, sizeof blank), "ab   ");
}

TEST(Cp932Text, CompareFoldsAsciiLettersOnly) {
  struct Case {
    const char* a;
    const char* b;
    int sign;
  } cases[] = {
      {"MCode0.dat", "mcode0.DAT", 0},
      {"基本クエリー.SQI", "基本クエリー.sqi", 0},
      // "ア" is 0x83 0x41 and "ツ" 0x83 0x63: the trail bytes are letters 'A' and 'c' yet never folded.
      {"ア", "ツ", -1},
      {"\x83" "a", "\x83" "A", 1},
      {"abc", "ABCD", -1},
      {"b", "A", 1},
  };
  for (const Case& c : cases) {
    int r = Cp932CompareNoCase(c.a, c.b);
    EXPECT_EQ((r > 0) - (r < 0), c.sign) << Cp932ToUtf8(c.a) << " vs " << Cp932ToUtf8(c.b);
  }
}

}  // namespace
