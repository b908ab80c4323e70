#include "tools/shipped-files/demo_issues.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <random>

namespace {

constexpr WORD kFirstCode = 1300, kLastCode = 9999;

struct NamePart {
  const char* text;
  const char* reading;
};
// A made-up name is two of these and a trade (at most 10 bytes, its reading at most 12), so that
// names differ in their first characters, which is what a narrow board cell shows.
constexpr NamePart kHeads[] = {
    {"東", "ﾄｳ"},   {"西", "ｾｲ"},   {"南", "ﾅﾝ"},   {"北", "ﾎｸ"},   {"中", "ﾁｭｳ"}, {"新", "ｼﾝ"},   {"大", "ﾀﾞｲ"},
    {"光", "ｺｳ"},   {"朝", "ﾁｮｳ"}, {"明", "ﾒｲ"},   {"星", "ｾｲ"},   {"富", "ﾌ"},    {"春", "ｼｭﾝ"}, {"秋", "ｼｭｳ"},
    {"青", "ｾｲ"},   {"白", "ﾊｸ"},   {"金", "ｷﾝ"},   {"銀", "ｷﾞﾝ"}, {"緑", "ﾘｮｸ"}, {"松", "ｼｮｳ"}, {"竹", "ﾁｸ"},
    {"桜", "ｵｳ"},   {"月", "ｹﾞﾂ"}, {"雪", "ｾﾂ"},   {"山", "ｻﾝ"},   {"海", "ｶｲ"},   {"天", "ﾃﾝ"},   {"和", "ﾜ"},
    {"栄", "ｴｲ"},   {"協", "ｷｮｳ"}, {"興", "ｺｳ"},   {"昭", "ｼｮｳ"}};
constexpr NamePart kTrades[] = {
    {"建設", "ｹﾝｾﾂ"},   {"食品", "ｼｮｸﾋﾝ"},   {"繊維", "ｾﾝｲ"},       {"化学", "ｶｶﾞｸ"},     {"薬品", "ﾔｸﾋﾝ"},
    {"鉄鋼", "ﾃｯｺｳ"},   {"機械", "ｷｶｲ"},     {"電機", "ﾃﾞﾝｷ"},     {"精密", "ｾｲﾐﾂ"},     {"商事", "ｼｮｳｼﾞ"},
    {"銀行", "ｷﾞﾝｺｳ"},  {"証券", "ｼｮｳｹﾝ"},   {"運輸", "ｳﾝﾕ"},       {"電力", "ﾃﾞﾝﾘｮｸ"},   {"通信", "ﾂｳｼﾝ"},
    {"物産", "ﾌﾞｯｻﾝ"},  {"工業", "ｺｳｷﾞｮｳ"}, {"興産", "ｺｳｻﾝ"},     {"製作所", "ｾｲｻｸｼｮ"}, {"不動産", "ﾌﾄﾞｳｻﾝ"}};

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
    std::uniform_int_distribution<std::size_t> head(0, std::size(kHeads) - 1), trade(0, std::size(kTrades) - 1);
    const NamePart& first = kHeads[head(random)];
    const NamePart& second = kHeads[head(random)];
    const NamePart& third = kTrades[trade(random)];
    const char* nameText = texts_.emplace_back(std::string(first.text) + second.text + third.text).c_str();
    const char* readingText = texts_.emplace_back(std::string(first.reading) + second.reading + third.reading).c_str();
    const LONG base = std::clamp<LONG>(static_cast<LONG>(std::lround(price(random))), 50, 60000);
    issues_.push_back({code, MarketOf(uniform(random)), nameText, readingText, 0, base});
  }
  std::stable_sort(issues_.begin(), issues_.end(), [](const ShippedIssue& a, const ShippedIssue& b) {
    return a.market != b.market ? a.market < b.market : a.code < b.code;
  });
}
