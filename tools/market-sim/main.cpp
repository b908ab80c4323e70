// Keeps the demo's data service moving: at every multiple of the step on the local clock (the
// platform's clock) in trading hours each issue and index takes one step of a seeded random walk
// from its last close, the service folder's quotes and index values are rewritten safely, and the
// numbered block is added to the service's bounded record of the day ("blocks.txt"). Outside
// trading hours the last quotes stay. Runs until it is ended.
//
// "market-sim clock-shift [<price folder>/]" prints the seconds from now to 09:00 of the demo's
// market day, for TESVANE_CLOCK_SHIFT: the latest trading day (today when it is one), or the
// trading day after the newest daily bar of the price folder when that bar is of that day or later
// (a day imported): the demo's programs then run inside trading hours, and each start after an
// import is the next day's market, opening from the close the charts show last.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/win/clock.h"
#include "platform/win/error.h"
#include "tools/market-walk/market_walk.h"

namespace {

int Usage() {
  std::fprintf(stderr,
               "usage: market-sim <price folder>/ <service folder> [step seconds (10)] [seed (1)]\n"
               "       market-sim clock-shift [<price folder>/]\n");
  return 2;
}

int PrintClockShift(const char* prices) {
  std::vector<WalkQuote> issues, indexes;
  const std::int32_t newestBar = prices != nullptr ? ReadDemoMarket(prices, issues, indexes) : 0;
  SYSTEMTIME now{};
  GetLocalTime(&now);
  std::printf("%lld\n", static_cast<long long>(SecondsToTradingMorning(now, newestBar)));
  return 0;
}

// Milliseconds from local to the next multiple of the step since midnight: steps stay on the same
// marks of the clock however long a write takes.
DWORD MsToNextStep(const SYSTEMTIME& local, long stepSeconds) {
  const long ms = ((local.wHour * 60 + local.wMinute) * 60 + local.wSecond) * 1000L + local.wMilliseconds;
  return static_cast<DWORD>(stepSeconds * 1000 - ms % (stepSeconds * 1000));
}

}  // namespace

int main(int argc, char** argv) {
  if ((argc == 2 || argc == 3) && std::string(argv[1]) == "clock-shift") return PrintClockShift(argc == 3 ? argv[2] : nullptr);
  if (argc < 3 || argc > 5) return Usage();
  const std::string prices = argv[1], service = argv[2];
  const long stepSeconds = argc > 3 ? std::strtol(argv[3], nullptr, 10) : 10;
  const unsigned long seed = argc > 4 ? std::strtoul(argv[4], nullptr, 10) : 1;
  if (stepSeconds < 1 || stepSeconds > 3600) return Usage();

  std::vector<WalkQuote> issues, indexes;
  ReadDemoMarket(prices, issues, indexes);
  if (issues.empty()) {
    std::fprintf(stderr, "market-sim: no issue has a price file under %s\n", prices.c_str());
    return 1;
  }
  MarketWalk walk(std::move(issues), std::move(indexes), static_cast<std::uint32_t>(seed));
  for (bool first = true;; first = false) {
    SYSTEMTIME now{};
    GetLocalTime(&now);
    const bool stepped = walk.Step(now);
    // The first write gives the service its quotes even outside trading hours.
    if ((stepped || first) && !WriteMarketFiles(service, walk)) {
      std::fprintf(stderr, "market-sim: cannot write into %s (%u)\n", service.c_str(), GetLastError());
      return 1;
    }
    if (stepped && !RecordBlock(service, walk, now)) {
      std::fprintf(stderr, "market-sim: cannot add block %d to the record in %s\n", walk.Blocks(), service.c_str());
      return 1;
    }
    GetLocalTime(&now);
    Sleep(MsToNextStep(now, stepSeconds));
  }
}
