#include "tools/shipped-files/demo_issues.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace {

constexpr WORD kFirstCode = 1300, kLastCode = 9999;
constexpr const char* kWideDigits[10] = {"０", "１", "２", "３", "４", "５", "６", "７", "８", "９"};

// About the real market's shares: half the issues on market 0, a quarter on market 3.
BYTE MarketOf(double draw) {
  if (draw < 0.50) return 0;
  if (draw < 0.60) return 1;
  if (draw < 0.65) return 2;
  if (draw < 0.90) return 3;
  return 5;
}

}  // namespace

DemoIssueList::DemoIssueList(std::size_t count) {
  const std::span<const ShippedIssue> shipped = ShippedIssues();
  issues_.assign(shipped.begin(), shipped.end());
  auto isShipped = [&](WORD code) {
    return std::any_of(shipped.begin(), shipped.end(), [code](const ShippedIssue& s) { return s.code == code; });
  };
  std::size_t freeCodes = 0;
  for (WORD code = kFirstCode; code <= kLastCode; ++code) freeCodes += isShipped(code) ? 0 : 1;
  std::size_t wanted = count > issues_.size() ? std::min(count - issues_.size(), freeCodes) : 0;
  std::mt19937 random(4000);
  std::uniform_real_distribution<double> uniform(0.0, 1.0);
  std::lognormal_distribution<double> price(std::log(900.0), 0.9);
  // Each free code is taken with the chance of the issues still wanted among the codes still free,
  // which takes exactly the number wanted, spread evenly over the codes.
  for (WORD code = kFirstCode; code <= kLastCode && wanted > 0; ++code) {
    if (isShipped(code)) continue;
    const bool taken = uniform(random) * static_cast<double>(freeCodes--) < static_cast<double>(wanted);
    if (!taken) continue;
    --wanted;
    const std::string digits = std::to_string(code);
    std::string name = "銘柄";
    for (char d : digits) name += kWideDigits[d - '0'];
    const char* nameText = texts_.emplace_back(name).c_str();
    const char* readingText = texts_.emplace_back("ﾒｲｶﾞﾗ" + digits).c_str();
    const LONG base = std::clamp<LONG>(static_cast<LONG>(std::lround(price(random))), 50, 60000);
    issues_.push_back({code, MarketOf(uniform(random)), nameText, readingText, 0, base});
  }
  std::stable_sort(issues_.begin(), issues_.end(), [](const ShippedIssue& a, const ShippedIssue& b) {
    return a.market != b.market ? a.market < b.market : a.code < b.code;
  });
}
