#include "platform/afx/font_texts.h"

#include <gtest/gtest.h>

namespace {

// Values kept for texts, each made value telling how many were made before it.
class Kept {
 public:
  explicit Kept(std::size_t count) : texts_(count) {}

  // True when the text was made afresh.
  bool Made(const QFont& font, int dpi, const char* text) {
    const int before = made_;
    texts_.Get(font, dpi, QString::fromLatin1(text), [&] { return made_++; });
    return made_ != before;
  }

 private:
  FontTexts<int> texts_;
  int made_ = 0;
};

// Past the count the text used longest ago is made again; the others, and the texts used since,
// are still kept.
TEST(FontTextsTest, PastTheCountLetsGoTheTextUsedLongestAgo) {
  const QFont font("Sans", 10);
  Kept kept(3);
  for (const char* text : {"a", "b", "c"}) EXPECT_TRUE(kept.Made(font, 96, text)) << text;
  EXPECT_FALSE(kept.Made(font, 96, "a"));
  EXPECT_TRUE(kept.Made(font, 96, "d"));  // "b" goes
  for (const char* text : {"a", "c", "d"}) EXPECT_FALSE(kept.Made(font, 96, text)) << text;
  EXPECT_TRUE(kept.Made(font, 96, "b"));
}

// A text is kept per font and resolution; a font whose last text went, and the font a text is
// being kept in when its own last text goes, are painted with again as before.
TEST(FontTextsTest, KeepsTextsPerFontAndResolutionAcrossLettingGo) {
  const QFont sans("Sans", 10), serif("Serif", 12);
  Kept kept(1);
  EXPECT_TRUE(kept.Made(sans, 96, "x"));
  EXPECT_FALSE(kept.Made(sans, 96, "x"));
  EXPECT_TRUE(kept.Made(sans, 72, "x"));
  EXPECT_TRUE(kept.Made(serif, 96, "x"));
  EXPECT_TRUE(kept.Made(serif, 96, "y"));
  EXPECT_FALSE(kept.Made(serif, 96, "y"));
  EXPECT_TRUE(kept.Made(sans, 96, "x"));
  EXPECT_FALSE(kept.Made(sans, 96, "x"));
}

}  // namespace
