#include "issuedata/engine/market_name.h"

#include <gtest/gtest.h>

TEST(FormatMarketName, NamesMarketsZeroToFiveFromTheLowBitsOnly) {
  char out[8];
  FormatMarketName(out, 0x08 | 5);  // the dictionary bit is not part of the market
  EXPECT_STREQ(out, "ＪＱ");
  FormatMarketName(out, 3);
  EXPECT_STREQ(out, "東Ｍ");
  for (BYTE market : {BYTE{6}, BYTE{7}}) {
    char kept[8] = "keep";
    FormatMarketName(kept, market);
    EXPECT_STREQ(kept, "keep");
  }
}
