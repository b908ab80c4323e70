/*
 * Looks names up in fixed tables after checking the index range; an unknown market gives nullptr
 * in the short form and blanks in the full one.
 */
#include "issuedata/engine/market_name.h"

#include <cstring>

namespace {

constexpr int kMarketNames = 6;
constexpr const char* kBlankName = "　　";

}  // namespace

const char* ShortMarketName(int market) {
  static constexpr const char* kNames[kMarketNames] = {"東１", "東２", "大証", "東Ｍ", "ＨＣ", "ＪＱ"};
  return market >= 0 && market < kMarketNames ? kNames[market] : nullptr;
}

void FormatMarketName(char* out, BYTE flags) {
  // The mask drops the higher bits: flags 0x0B gives market 3, "東Ｍ".
  if (const char* name = ShortMarketName(flags & 0x07)) std::strcpy(out, name);
}

const char* FullMarketName(int market) {
  static constexpr const char* kNames[kMarketNames] = {"東証１部", "東証２部", "大証", "東Ｍ", "ＨＣ", "ＪＱ"};
  return market >= 0 && market < kMarketNames ? kNames[market] : kBlankName;
}

const char* BarKindHeading(int kind) {
  static constexpr const char* kNames[3] = {"＜日足＞", "＜週足＞", "＜月足＞"};
  return kind >= 0 && kind < 3 ? kNames[kind] : kBlankName;
}
