/*
 * Manages the entries' lifetime and the state around them: allocation, reset, hit flags, periods
 * and lookups. The entries sit in the global table g_BDAEntries, indexed by issue, and count says
 * how many leading slots are in use. Init and Reallocate follow one order: allocate, reset, then
 * load the stored data. The reset must precede the load, because stored records are matched by the
 * code and market it writes.
 */
#include "analysis/engine/bda_data.h"

#include "analysis/engine/period_words.h"
#include "issuedata/engine/issue_table.h"
#include "issuedata/engine/running_data_job.h"
#include "platform/win/user.h"

#include <algorithm>
#include <cstring>
#include <new>

BDAEntry* g_BDAEntries[kBDAMaxEntries];

CBDAData::CBDAData(SHORT issueCount, SHORT activeKind) { Init(issueCount, activeKind); }

CBDAData::~CBDAData() { FreeEntries(); }

BDAEntry* CBDAData::EntryAt(LONG issueIndex) const {
  if (issueIndex < 0 || issueIndex >= count || issueIndex >= kBDAMaxEntries) return nullptr;
  return g_BDAEntries[issueIndex];
}

// Slots are overwritten without being deleted, so entries from before must be freed first, as
// Reallocate does. The contents are not set here; ResetEntries has to follow.
bool CBDAData::AllocateEntries(SHORT issueCount) {
  int wanted = std::clamp<int>(issueCount, 0, kBDAMaxEntries);
  count = 0;
  for (int i = 0; i < wanted; ++i) {
    g_BDAEntries[i] = nullptr;
    g_BDAEntries[i] = new (std::nothrow) BDAEntry;
    if (g_BDAEntries[i] == nullptr) {
      MessageBox(0, "メモリの確保に失敗しました。", kDataJobAppTitle, MB_OK);
      return false;
    }
    // Raised only after a successful allocation, so when memory runs out the entries made so far
    // remain usable and are freed later.
    ++count;
  }
  return true;
}

SHORT CBDAData::Init(SHORT issueCount, SHORT activeKind) {
  loaded = 0;
  // CalcEntry returns 0 while the bar kind is negative or the date is 0.
  barKind = -1;
  analysisDate = 0;
  currentTextColor = RGB(255, 255, 255);
  currentBackColor = RGB(0, 0, 255);
  AllocateEntries(issueCount);
  ResetEntries();
  if (count != 0) LoadAnaData(activeKind);
  return count;
}

SHORT CBDAData::Reallocate(SHORT activeKind) {
  // Walks the whole table rather than the first count slots; deleting a null slot does nothing.
  for (BDAEntry*& slot : g_BDAEntries) {
    delete slot;
    slot = nullptr;
  }
  count = 0;
  AllocateEntries(theIssueTable.CodedIssueCount);
  loaded = 0;
  ResetEntries();
  if (count != 0) LoadAnaData(activeKind);
  return count;
}

void CBDAData::FreeEntries() {
  for (int i = 0; i < count && i < kBDAMaxEntries; ++i) {
    delete g_BDAEntries[i];
    g_BDAEntries[i] = nullptr;
  }
  count = 0;
}

void CBDAData::ResetEntries() {
  for (int i = 0; i < count && i < kBDAMaxEntries; ++i) {
    BDAEntry* entry = g_BDAEntries[i];
    if (entry == nullptr) break;
    std::memset(entry, 0, sizeof *entry);
    // Without an issue at this index, code and market stay 0 from the memset.
    if (const IssueEntry* issue = IssueEntryTable[i]) {
      entry->code = issue->code;
      entry->market = issue->flags & 0x07;
    }
    // Set after the memset, since 0 would not read as "no data".
    entry->close = -1;
    entry->Volume() = 0.0f;
  }
}

void CBDAData::ResetForRun() {
  loaded = 0;
  ResetEntries();
}

// Computed values and valid flags are kept, so hits can be marked again without a new calculation.
void CBDAData::ClearHits() {
  for (int i = 0; i < count && i < kBDAMaxEntries; ++i) {
    BDAEntry* entry = g_BDAEntries[i];
    if (entry == nullptr) continue;
    std::memset(entry->highHit, 0, sizeof entry->highHit);
    std::memset(entry->lowHit, 0, sizeof entry->lowHit);
    entry->highHitCount = entry->lowHitCount = 0;
  }
}

void CBDAData::SetCalcPeriods(const CalcPeriodRec* periods) {
  auto word = [periods](int w) { return static_cast<SHORT>(PeriodWord(*periods, w)); };
  // Word numbers by group: for j = 1 these are words 1, 4, 9 and 13. Words 6, 7 and 11 lie between
  // the groups and are taken singly below.
  for (int j = 0; j < 3; ++j) {
    priceAverage[j].period = word(0 + j);
    volumeAverage[j].period = word(3 + j);
    volumeRatio[j].period = word(8 + j);
    rci[j].period = word(12 + j);
  }
  psychoLine.period = word(6);
  priceMoveLine.period = word(7);
  rsi.period = word(11);
  stochastics.K = PeriodWord(*periods, 15);
  stochastics.D = PeriodWord(*periods, 16);
  priceChangePeriod = PeriodWord(*periods, 17);
  volumeChangePeriod = PeriodWord(*periods, 18);
}

SHORT CBDAData::GetHitState(LONG issueIndex, BYTE item) const {
  const BDAEntry* entry = EntryAt(issueIndex);
  // 99 stands for a missing entry as well as for no hit, because 0 already means both hits.
  if (entry == nullptr) return 99;
  bool high = entry->highHit[item] != 0;
  bool low = entry->lowHit[item] != 0;
  if (high && low) return 0;
  if (high) return 1;
  if (low) return -1;
  return 99;
}

SHORT CBDAData::FindDisplayRow(WORD issueIndex) const {
  SHORT rows = theIssueTable.CurrentGroupCount;
  for (SHORT row = 0; row < rows; ++row) {
    if (CurrentGroupList[row]->issueIndex == issueIndex) return row;
  }
  // The result is then one past the last row: with 40 rows, 40. Callers must compare it with the
  // count before using it as an index.
  return std::max<SHORT>(rows, 0);
}
