#include "issuedata/engine/market_name.h"

#include <cstring>

void FormatMarketName(char* out, BYTE flags) {
  static const char* const kNames[6] = {"東１", "東２", "大証", "東Ｍ", "ＨＣ", "ＪＱ"};
  const int market = flags & 0x07;
  if (market < 6) std::strcpy(out, kNames[market]);
}
