// The character tests on CP932 text.
#include "platform/win/cp932_chars.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Cp932Chars, OneCharacterHalfWidthAndBoundaries) {
  // "ア" is 83 41; "ｱ" is one byte; 81 40 is the full-width blank.
  EXPECT_TRUE(IsOneDbcsChar("ア"));
  for (const char* text : {"ｱ", "ｱｲ", "アイ", "a\x83", "\x83", "\x83\x7F", ""}) EXPECT_FALSE(IsOneDbcsChar(text)) << text;

  for (const char* text : {"トヨタa", "ﾄﾖﾀ", "トヨ　タ", "トヨ\x83"}) EXPECT_TRUE(HasHalfWidthOrFullBlank(text)) << text;
  for (const char* text : {"トヨタ", ""}) EXPECT_FALSE(HasHalfWidthOrFullBlank(text)) << text;

  // "ソ" is 83 5C: its trail byte is no character of its own.
  const std::string text = "aソb";
  const bool boundary[] = {true, true, false, true, false};
  for (std::size_t pos = 0; pos < 5; ++pos) EXPECT_EQ(IsCharBoundary(text, pos), boundary[pos]) << pos;
}

}  // namespace
