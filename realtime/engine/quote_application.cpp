#include "realtime/engine/quote_application.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "issuedata/engine/issue_table.h"
#include "issuedata/engine/running_data_job.h"
#include "platform/win/clock.h"
#include "protocol/intake.h"
#include "protocol/exchange_flags.h"
#include "realtime/engine/quote_issue_index.h"
#include "realtime/engine/quote_state.h"
#include "settings/sys_env.h"

namespace {

constexpr char kListedName[] = "仮銘柄";
constexpr BYTE kMarkBlank = 1;
constexpr BYTE kMarkNoTrade = 3;
constexpr BYTE kMarkBothQuotes = 4;
constexpr BYTE kMarkBuyQuote = 8;
constexpr BYTE kMarkSellQuote = 9;

// The values of one record as the issue takes them.
struct QuoteValues {
  LONG current = 0, change = 0, open = 0, low = 0, high = 0;
  DWORD volume = 0;
  LONG ask = 0, bid = 0;
  std::int32_t month = 0, day = 0, hour = 0, minute = 0;
};

bool InRange(std::int32_t v, std::int32_t lo, std::int32_t hi) { return v >= lo && v <= hi; }

// A record that is not a quote (a price below zero, a date or time that cannot be) is not applied:
// the issue's unsigned compares and the time word would make nonsense of it.
bool IsQuote(const QuoteValues& v) {
  const bool prices = v.current >= 0 && v.open >= 0 && v.low >= 0 && v.high >= 0 && v.ask >= 0 && v.bid >= 0;
  return prices && InRange(v.month, 1, 12) && InRange(v.day, 1, 31) && InRange(v.hour, 0, 23) &&
         InRange(v.minute, 0, 59);
}

bool ReadQuote(const QuoteRecord& q, QuoteValues& v) {
  v = {q.current, q.change, q.open, q.low, q.high, q.volume, q.askQuote, q.bidQuote, q.month, q.day, q.hour, q.minute};
  return IsQuote(v);
}

// An index value truncated toward zero; one beyond 32 bits is held at the nearest end (the plain
// conversion of such a value is undefined).
LONG IndexValue(double v) {
  return static_cast<LONG>(std::clamp(std::trunc(v), double{std::numeric_limits<LONG>::min()},
                                      double{std::numeric_limits<LONG>::max()}));
}

bool ReadIndex(const MarketIndexRecord& x, QuoteValues& v) {
  for (double value : {x.open, x.high, x.low, x.current, x.change}) {
    if (!std::isfinite(value)) return false;
  }
  v = {IndexValue(x.current), IndexValue(x.change), IndexValue(x.open), IndexValue(x.low), IndexValue(x.high),
       0, 0, 0, x.month, x.day, x.hour, x.minute};
  return IsQuote(v);
}

// The block's counts as far as its arrays reach.
int QuoteCount() { return std::clamp<int>(g_QuoteBlock.count, 0, kMaxQuoteRecords); }
int IndexCount() { return std::clamp<int>(g_nIndexRecordCount, 0, kMaxIndexRecords); }

bool ReadRecord(int mode, int r, QuoteValues& v) {
  if (mode == kApplyQuote) return r >= 0 && r < QuoteCount() && ReadQuote(g_QuoteBlock.records[r], v);
  if (mode == kApplyIndex) return r >= 0 && r < IndexCount() && ReadIndex(g_QuoteBlock.indexRecords[r], v);
  return false;
}

// A change in 0.1 % of base, held within the 16 bits of the field.
SHORT Permille(std::int64_t change, std::int64_t base) {
  const std::int64_t ratio = change * 1000 / base;
  return static_cast<SHORT>(std::clamp<std::int64_t>(ratio, std::numeric_limits<SHORT>::min(), std::numeric_limits<SHORT>::max()));
}

// A price that differs is stored, marked changed and starts the flash; an equal one loses its mark.
void TakePrice(IssueEntry& e, LONG& field, LONG value, WORD changedBit) {
  if (field != value) {
    field = value;
    e.status |= changedBit;
    e.flashCounter = SysEnv::DEduvi::FlashTime;
  } else {
    e.status &= static_cast<WORD>(~changedBit);
  }
}

void TakeDayAndTime(IssueEntry& e, const QuoteValues& v, const SYSTEMTIME& today) {
  const bool ofToday = v.month == today.wMonth && v.day == today.wDay;
  e.quoteDay = static_cast<WORD>(v.day);
  if (ofToday && v.hour != 0) {
    e.hasTime = 1;
    e.quoteTime = static_cast<WORD>(v.hour << 8 | v.minute);
  } else {
    // A quote of another day, or of today without a time, carries its date.
    e.hasTime = 0;
    e.quoteTime = static_cast<WORD>(v.month << 8 | v.day);
  }
  if (!ofToday) theIssueTable.QuoteDay = static_cast<WORD>(v.day);
}

void TakeTrade(int mode, IssueEntry& e, const QuoteValues& v, SHORT changeRatio) {
  std::fill(std::begin(e.marks), std::end(e.marks), BYTE{0});
  e.status |= ISSUE_CHANGED | ISSUE_HAS_QUOTE;
  e.open = v.open;
  TakePrice(e, e.high, v.high, ISSUE_HIGH_CHANGED);
  TakePrice(e, e.low, v.low, ISSUE_LOW_CHANGED);
  TakePrice(e, e.current, v.current, ISSUE_CURRENT_CHANGED);
  e.changeClose = v.change;
  e.pctClose = changeRatio;
  e.changeOpen = v.current != 0 ? v.current - v.open : 0;
  e.pctOpen = Permille(std::int64_t{v.current} - v.open, v.open);
  if (mode == kApplyQuote) {
    e.volume = v.volume * 0.001;
    if (e.Market() == 0) g_dMarketVolumeSum += v.volume * 0.001 * 0.001;
  }
}

// A quote standing in for a price: always taken, and its mark replaces the price's.
void TakeStandInQuote(IssueEntry& e, LONG& field, LONG quote, WORD changedBit, int priceMark, BYTE stateMark) {
  field = quote;
  e.status |= changedBit;
  e.flashCounter = SysEnv::DEduvi::FlashTime;
  e.marks[MARK_STATE] = stateMark;
  e.marks[priceMark] = 0;
}

// Before the first trade the quotes stand in: the ask as high, the bid as low.
void TakeQuotesOnly(IssueEntry& e, const QuoteValues& v) {
  std::fill(std::begin(e.marks), std::end(e.marks), kMarkNoTrade);
  e.marks[MARK_FIFTH] = 0;
  e.status |= ISSUE_CHANGED | ISSUE_HAS_QUOTE;
  e.open = e.high = e.low = 0;
  if (v.current != 0) {
    TakePrice(e, e.current, v.current, ISSUE_CURRENT_CHANGED);
    e.marks[MARK_CURRENT] = 0;
  }
  if (v.ask != 0) TakeStandInQuote(e, e.high, v.ask, ISSUE_HIGH_CHANGED, MARK_HIGH, kMarkSellQuote);
  if (v.bid != 0) TakeStandInQuote(e, e.low, v.bid, ISSUE_LOW_CHANGED, MARK_LOW, kMarkBuyQuote);
  if (v.ask != 0 && v.bid != 0) e.marks[MARK_STATE] = kMarkBothQuotes;
  e.volume = 0;
  e.changeClose = e.changeOpen = 0;
  e.pctClose = e.pctOpen = 0;
}

// The list holds 100 issues; a batch whose records match more is handed on in full lists.
void ListIssue(int issue, const IssueEntry& e, QuoteViews& views) {
  UpdatedIssueList& list = g_UpdatedIssues;
  if (list.count >= kUpdatedIssueCapacity) {
    views.HandOut(list);
    list.count = 0;
  }
  const int at = std::max<int>(list.count, 0);
  list.issue[at] = static_cast<WORD>(issue);
  list.code[at] = e.code;
  list.flag[at] = 0;
  std::memset(list.name[at], 0, sizeof list.name[at]);
  std::memcpy(list.name[at], kListedName, sizeof kListedName);
  list.count = static_cast<SHORT>(at + 1);
  ++g_nUpdatedIssueTotal;
}

QuoteIssueIndex g_issuesByCode;

bool StillHolds(WORD issue, std::int32_t code, int market) {
  const IssueEntry* e = issue < theIssueTable.IssueCount ? IssueEntryTable[issue] : nullptr;
  return e != nullptr && e->code == code && e->Market() == market;
}

}  // namespace

static_assert(sizeof kListedName <= sizeof(UpdatedIssueList::name[0]));

bool ApplyQuoteRecord(int mode, int r, int issue, QuoteViews& views) {
  QuoteValues v;
  if (issue < 0 || issue >= kMaxIssues || IssueEntryTable[issue] == nullptr || !ReadRecord(mode, r, v)) return false;
  IssueEntry& e = *IssueEntryTable[issue];
  SYSTEMTIME today{};
  GetLocalTime(&today);
  if (theIssueTable.QuoteDay != today.wDay) theIssueTable.QuoteDay = today.wDay;
  const SHORT changeRatio = v.current != v.change ? Permille(v.change, std::int64_t{v.current} - v.change) : 0;
  TakeDayAndTime(e, v, today);
  std::fill(std::begin(e.marks), std::end(e.marks), kMarkBlank);
  if (issue < 2 || v.open != 0) {
    e.status |= ISSUE_TRADING;
  } else {
    e.status &= static_cast<WORD>(~ISSUE_TRADING);
  }
  e.status |= ISSUE_QUOTED_TODAY;
  if (v.open != 0) {
    TakeTrade(mode, e, v, changeRatio);
  } else {
    TakeQuotesOnly(e, v);
  }
  views.CheckAlarm(issue, e.current);
  ListIssue(issue, e, views);
  return true;
}

void ApplyIndexData(QuoteViews& views) {
  g_nUpdatedIssueTotal = 0;
  g_UpdatedIssues.count = 0;
  for (int r = 0; r < IndexCount(); ++r) {
    const DWORD kind = g_QuoteBlock.indexRecords[r].indexKind;
    if (kind == 1) ApplyQuoteRecord(kApplyIndex, r, 1, views);
    if (kind == 2) ApplyQuoteRecord(kApplyIndex, r, 0, views);
  }
  views.HandOut(g_UpdatedIssues);
}

bool ApplyQuoteBatch(QuoteViews& views) {
  const int start = g_nQuoteBatchStart;
  const int count = QuoteCount();
  const bool last = start + kQuoteBatchRecords - 1 >= count;
  const int end = last ? count : start + kQuoteBatchRecords;
  g_nQuoteBatchStart = static_cast<WORD>(last ? 0 : end);
  g_UpdatedIssues.count = 0;
  // A new block looks at the table as it is now.
  if (start == 0) {
    g_issuesByCode.Refresh();
  } else if (g_issuesByCode.Stale()) {
    g_issuesByCode.Rebuild();
  }
  for (int r = start; r < end; ++r) {
    const QuoteRecord& record = g_QuoteBlock.records[r];
    const int market = MarketFromRequestFlag(record.exchangeFlags);
    g_issuesByCode.ForEachOfCode(record.code, [&](WORD issue) {
      if (StillHolds(issue, record.code, market)) ApplyQuoteRecord(kApplyQuote, r, issue, views);
    });
  }
  views.HandOut(g_UpdatedIssues);
  if (last) {
    for (int issue : {0, 1}) {
      if (IssueEntryTable[issue] != nullptr) IssueEntryTable[issue]->volume = g_dMarketVolumeSum;
    }
    g_dMarketVolumeSum = 0;
  }
  return last;
}

bool QuoteApplicationMustWait() { return g_pRunningDataJob != nullptr && g_pRunningDataJob->op != JOB_MAKE_DAILY_BULK; }

bool TakeIndexBlock(const COPYDATASTRUCT& data) {
  std::int32_t count = 0;
  if (!TakePart<QuoteBlock>(data, offsetof(QuoteBlock, count), count)) return false;
  TakePart<QuoteBlock>(data, offsetof(QuoteBlock, indexRecords), g_QuoteBlock.indexRecords);
  g_nIndexRecordCount = ClampedCount(count, kMaxIndexRecords);
  return true;
}
