/*
 * Names the fixed groups of issues and counts how their quotes have moved. A key carries both
 * filters, market and code band, so counting needs no table of groups; the texts are found
 * separately by searching for the whole key. Counting reads the shared issue table and changes
 * nothing in it.
 */
#include "realtime/engine/market_universe.h"

#include "issuedata/engine/issue_entry.h"
#include "issuedata/engine/issue_table.h"

const MarketUniverseKey kMarketUniverseKeys[kMarketUniverseCount] = {7,   0,   1,   2,   3,   5,   15,  23,
                                                                     39,  71,  135, 263, 519, 1031, 2055};

namespace {

constexpr MarketUniverseKey kAllMarkets = 7;

struct UniverseText {
  MarketUniverseKey key;
  const char* label;
  const char* name;
};

// Rows are found by key, not by index, so their order is free, but a key without a row here gets
// empty texts.
const UniverseText kTexts[kMarketUniverseCount] = {
    {7, "全銘柄", "全銘柄"},         {0, "東証１部", "東証１部銘柄"},     {1, "東証２部", "東証２部銘柄"},
    {2, "大証", "大証銘柄"},         {3, "東Ｍ", "東Ｍ銘柄"},             {5, "ＪＱ", "ＪＱ銘柄"},
    {15, "1000番台", "1000番台銘柄"}, {23, "2000番台", "2000番台銘柄"}, {39, "3000番台", "3000番台銘柄"},
    {71, "4000番台", "4000番台銘柄"}, {135, "5000番台", "5000番台銘柄"}, {263, "6000番台", "6000番台銘柄"},
    {519, "7000番台", "7000番台銘柄"}, {1031, "8000番台", "8000番台銘柄"}, {2055, "9000番台", "9000番台銘柄"},
};

const UniverseText* TextOf(MarketUniverseKey key) {
  for (const UniverseText& t : kTexts) {
    if (t.key == key) return &t;
  }
  return nullptr;
}

// The inclusive code range of the key's band; false for a band that is no universe.
bool BandRange(MarketUniverseKey key, int* low, int* high) {
  // Key 39 is 7 + 32: its band is 4, which is 1 << 2, so the codes run from 3000 to 3999.
  const int band = (key >> 3) & 0x1FF;
  if (band == 0) {
    *low = 0;
    *high = 9999;
    return true;
  }
  for (int k = 0; k < 9; ++k) {
    // Exactly one band bit must be set; a combination of bands matches nothing and is refused.
    if (band == (1 << k)) {
      *low = 1000 * (k + 1);
      *high = *low + 999;
      return true;
    }
  }
  return false;
}

}  // namespace

const char* MarketUniverseLabel(MarketUniverseKey key) {
  const UniverseText* t = TextOf(key);
  return t != nullptr ? t->label : "";
}

const char* MarketUniverseName(MarketUniverseKey key) {
  const UniverseText* t = TextOf(key);
  return t != nullptr ? t->name : "";
}

int CountMarketUniverse(MarketUniverseKey key, MarketCounts* counts, BYTE viewFlags) {
  *counts = MarketCounts{};
  int low = 0, high = 0;
  if (!BandRange(key, &low, &high)) return 0;
  const int market = key & 0x07;
  const bool today = (viewFlags & MarketView::Today) != 0;
  // The stated count is capped at the table's size, so the loop cannot run past its slots.
  const int n = theIssueTable.CodedIssueCount < kMaxIssues ? theIssueTable.CodedIssueCount : kMaxIssues;
  for (int i = 0; i < n; ++i) {
    const IssueEntry* e = IssueEntryTable[i];
    if (e == nullptr || e->code == ISSUE_CODE_AVERAGE || e->code == ISSUE_CODE_TOPIX) continue;
    if (e->code < low || e->code > high) continue;
    if ((e->status & ISSUE_HAS_QUOTE) == 0 || (e->status & ISSUE_WEEKLY_TOTAL) != 0) continue;
    if (market != kAllMarkets && e->Market() != market) continue;
    // Both changes are kept in the entry; the view flag only picks which one decides the sign.
    const SHORT change = today ? e->pctOpen : e->pctClose;
    if (change > 0) {
      ++counts->up;
    } else if (change < 0) {
      ++counts->down;
    } else if (e->marks[MARK_STATE] != 0) {
      ++counts->idle;
    } else {
      ++counts->same;
    }
  }
  return counts->up != 0 || counts->down != 0 || counts->same != 0 || counts->idle != 0 ? 1 : 0;
}
