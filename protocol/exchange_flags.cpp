/*
 * Translates between market numbers and exchange flags, and packs a code with its flags into one
 * integer.
 */
#include "protocol/exchange_flags.h"

namespace {
constexpr std::int32_t kFlagsOfMarket[] = {1, 2, 12, 256, 1024, 512};
constexpr int kNoMarket = 9;
}  // namespace

std::int32_t ExchangeFlagsOfMarket(int market) {
  return market >= 0 && market < 6 ? kFlagsOfMarket[market] : 0;
}

int MarketFromRequestFlag(std::int64_t flags) {
  switch (flags) {
    case 1: case 3: return 0;
    case 2: return 1;
    // 12 is 4 and 8 together; either bit alone also means market 2.
    case 4: case 8: case 12: return 2;
    case 256: return 3;
    case 1024: return 4;
    case 512: return 5;
    default: return kNoMarket;
  }
}

std::int64_t PackIssueArgument(std::int32_t code, std::int32_t exchangeFlags) {
  // Flags must be 0 to 9999 to unpack intact: 7203 with 12 gives 72030012.
  return std::int64_t{code} * 10000 + exchangeFlags;
}

IssueArgument UnpackIssueArgument(std::int64_t argument) {
  return {static_cast<std::int32_t>(argument / 10000), static_cast<std::int32_t>(argument % 10000)};
}
