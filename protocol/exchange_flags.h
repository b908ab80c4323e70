// The data service names exchanges by bit flags; the programs name markets 0 to 5.
#pragma once

#include <cstdint>

// The flags sent for a market: 1, 2, 12, 256, 1024, 512 for markets 0 to 5; 0 for any other.
std::int32_t ExchangeFlagsOfMarket(int market);

// The market of flags the service sends back; 9, a market no issue has, for flags it does not use.
int MarketFromRequestFlag(std::int64_t flags);

// One issue in a message parameter: code × 10000 + flags (commands 18, reports 34, 35 and 1008).
struct IssueArgument {
  std::int32_t code;
  std::int32_t exchangeFlags;
};
std::int64_t PackIssueArgument(std::int32_t code, std::int32_t exchangeFlags);
IssueArgument UnpackIssueArgument(std::int64_t argument);
