#include <gtest/gtest.h>

#include <string>

#include "tools/literal-rewrite/literal_rewrite.h"

namespace {

// The inputs are UTF-8 source text, spelt as escapes because this file's own narrow literals are
// CP932: "\xe6\xa0\xaa" is U+682A, whose CP932 bytes are 0x8A 0x94 (octal 212 224).
#define KABU "\xe6\xa0\xaa"

TEST(LiteralRewrite, RewritesOnlyNarrowLiteralsOutsideComments) {
  struct Case {
    const char* source;
    const char* expected;
  } cases[] = {
      {"f(\"" KABU "1\");", "f(\"\\212\\2241\");"},  // a digit after a run stays a digit
      {"'" KABU "'", "'\\212\\224'"},
      {"\"a\\\"" KABU "\"", "\"a\\\"\\212\\224\""},  // an escaped quote does not end the literal
      {"// \"" KABU "\"\n/* '" KABU "' */", "// \"" KABU "\"\n/* '" KABU "' */"},
      {"u8\"" KABU "\" u\"" KABU "\" U\"" KABU "\" L\"" KABU "\"",
       "u8\"" KABU "\" u\"" KABU "\" U\"" KABU "\" L\"" KABU "\""},
      {"1'000 + 0x1'F; \"" KABU "\"", "1'000 + 0x1'F; \"\\212\\224\""},  // separators open nothing
      {"u8R\"x(" KABU ")x\" \"" KABU "\"", "u8R\"x(" KABU ")x\" \"\\212\\224\""},
  };
  for (const Case& c : cases) {
    std::string out, error;
    ASSERT_TRUE(RewriteNarrowLiterals(c.source, out, error)) << c.source << ": " << error;
    EXPECT_EQ(out, c.expected) << c.source;
  }
}

TEST(LiteralRewrite, RefusesWhatEscapesCannotCarry) {
  const char* sources[] = {
      "R\"(" KABU ")\"",    // a narrow raw literal takes no escapes
      "\"\xe6\xa0\"",       // cut UTF-8
      "\"\xf0\x9f\x98\x80\"",  // a character CP932 lacks
  };
  for (const char* source : sources) {
    std::string out, error;
    EXPECT_FALSE(RewriteNarrowLiterals(source, out, error)) << source;
    EXPECT_FALSE(error.empty());
  }
}

}  // namespace
