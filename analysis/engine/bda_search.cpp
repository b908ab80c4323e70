// The range pass, the search and the ranking over the entries and the shared display list.
#include "analysis/engine/bda_data.h"

#include "issuedata/engine/center_current.h"
#include "issuedata/engine/issue_table.h"
#include "issuedata/engine/running_data_job.h"
#include "platform/win/user.h"

#include <cmath>
#include <vector>

namespace {

bool IsCross(int item) { return item >= 23 && item <= 26; }

GroupListEntry& Row(int position) { return *CurrentGroupList[position]; }

void SwapRows(int a, int b) {
  GroupListEntry t = Row(a);
  Row(a) = Row(b);
  Row(b) = t;
}

}  // namespace

// Marks each entry's hits for items that are shown, enabled and valid. Low means at or below the
// first bound, high at or above the second, so one value can be both. With areas first 20 and
// second 80, a value of 85 is high only; with a search range first 10 and second 5, a value of 7
// is both.
void CBDAData::EvalRange(const BDACondition* condition, const BDAListItems* table) {
  if (loaded == 0) return;
  ClearHits();
  for (int i = 0; i < count && i < kBDAMaxEntries; ++i) {
    BDAEntry* entry = g_BDAEntries[i];
    if (entry == nullptr) continue;
    // GetSortKey ranks by these counts for items -2 and -3, so they have to start from zero in
    // each pass.
    entry->highHitCount = entry->lowHitCount = 0;
    for (int k = 1; k <= kBDAItemCount; ++k) {
      if (table->shown[k] == 0 || condition->enable[k] == 0 || entry->valid[k] == 0) continue;
      bool low;
      bool high;
      if (k == 1) {
        low = entry->close <= condition->item1First;
        high = entry->close >= condition->item1Second;
      } else if (!IsCross(k)) {
        float v = entry->Value(k);
        // Item 1 has its own two fields, so the bounds array starts with item 2 at index 0.
        low = v <= condition->bounds[k - 2][0];
        high = v >= condition->bounds[k - 2][1];
      } else {
        float v = entry->Value(k);
        // A cross value is 1 for up and -1 for down, and it hits only when the matching bound
        // holds that same number.
        low = v == -1.0f && condition->bounds[k - 2][0] == -1.0f;
        high = v == 1.0f && condition->bounds[k - 2][1] == 1.0f;
      }
      if (low) {
        entry->lowHit[k] = 1;
        ++entry->lowHitCount;
      }
      if (high) {
        entry->highHit[k] = 1;
        ++entry->highHitCount;
      }
    }
  }
}

// Narrows the display list in place to the rows meeting every enabled condition and returns how
// many remain. With -1 (nothing loaded, an empty list or no enabled condition) the list is
// unchanged.
SHORT CBDAData::Search(const BDACondition* condition, const BDAListItems* table, LONG) {
  if (loaded == 0) return -1;
  const int n = theIssueTable.CurrentGroupCount;
  std::vector<WORD> rows;
  rows.reserve(n > 0 ? n : 0);
  for (int r = 0; r < n; ++r) rows.push_back(Row(r).issueIndex);
  // Runs before the early returns below, so the hit flags are renewed even when the list is empty.
  EvalRange(condition, table);
  if (n <= 0) return -1;

  // Cross items ask for an upward cross with the bounds (2, 1), a downward one otherwise.
  bool wantsUp[27] = {};
  bool anyEnabled = false;
  for (int k = 1; k <= kBDAItemCount; ++k) {
    if (condition->enable[k] == 0) continue;
    anyEnabled = true;
    double first = 0.0;
    double second = 0.0;
    if (IsCross(k) && condition->GetBounds(static_cast<BYTE>(k), &first, &second) != 0) {
      wantsUp[k] = second == 1.0 && first == 2.0;
    }
  }
  if (!anyEnabled) return -1;

  int kept = 0;
  for (WORD issue : rows) {
    const BDAEntry* entry = EntryAt(issue);
    bool keep = entry != nullptr;
    for (int k = 1; keep && k <= kBDAItemCount; ++k) {
      // An enabled item that EvalRange passed over, being not shown or not valid, gets neither hit
      // in this pass and so drops the row.
      if (condition->enable[k] == 0) continue;
      bool high = entry->highHit[k] != 0;
      bool low = entry->lowHit[k] != 0;
      if (!IsCross(k)) {
        // Both hits together mean second <= value <= first, the inside of the range.
        keep = high && low;
      } else {
        keep = wantsUp[k] ? (high && !low) : (low && !high);
      }
    }
    // The mark stays with the position, only the issue moves.
    if (keep) Row(kept++).issueIndex = issue;
  }
  // Rows past the kept ones still hold old issues; only the count cuts them off.
  theIssueTable.CurrentGroupCount = static_cast<SHORT>(kept);
  return static_cast<SHORT>(kept);
}

double CBDAData::GetSortKey(LONG item, LONG descending, SHORT issueIndex) const {
  const BDAEntry* entry = EntryAt(issueIndex);
  if (entry == nullptr) return 0.0;
  switch (item) {
    // Market 1 with code 1301 gives 11301, so the market decides before any four-digit code.
    case 0: return entry->market * 10000.0 + entry->code;
    case -1: return entry->code;
    case -2: return entry->highHitCount;
    case -3: return entry->lowHitCount;
    default: break;
  }
  if (item < 1 || item > kBDAItemCount) return 0.0;
  // Entries without a value end up last in either order; a value that is not a number (a damaged
  // analysis data file) counts as none, so the keys keep a total order.
  if (entry->valid[item] == 0 || (item >= 2 && std::isnan(entry->Value(item)))) {
    if (descending == 0) return item <= 2 ? 99999900.0 : 999999.0;
    return item <= 2 ? -1.0 : -999999.0;
  }
  if (item == 1) return entry->close;
  if (item == 2) {
    const IssueEntry* issue = IssueEntryTable[issueIndex];
    bool pseudo = issue != nullptr && (issue->code == 1001 || issue->code == 1002);
    // The factor applies to the sort key alone; FormatItem prints the volume unscaled.
    return pseudo ? entry->Value(2) * 1000.0 : entry->Value(2);
  }
  return entry->Value(item);
}

// Partitions around the middle row's key, recurses into the left part and loops on the right. Keys
// 3 1 2 take pivot 1 and become 1 3 2, then the right part becomes 2 3. Whole rows are swapped, so
// marks travel with their issues, unlike in Search. Equal keys may change places, which is why
// OrderTies follows.
void CBDAData::QuickSortAscending(LONG item, SHORT first, SHORT last) {
  int lo = first;
  const int hi = last;
  while (lo < hi) {
    const double pivot = GetSortKey(item, 0, Row((lo + hi) / 2).issueIndex);
    int i = lo;
    int j = hi;
    do {
      while (GetSortKey(item, 0, Row(i).issueIndex) < pivot && i < hi) ++i;
      while (GetSortKey(item, 0, Row(j).issueIndex) > pivot && j > lo) --j;
      if (i <= j) SwapRows(i++, j--);
    } while (i <= j);
    if (lo < j) QuickSortAscending(item, static_cast<SHORT>(lo), static_cast<SHORT>(j));
    lo = i;
  }
}

void CBDAData::QuickSortDescending(LONG item, SHORT first, SHORT last) {
  int lo = first;
  const int hi = last;
  while (lo < hi) {
    const double pivot = GetSortKey(item, 1, Row((lo + hi) / 2).issueIndex);
    int i = lo;
    int j = hi;
    do {
      while (GetSortKey(item, 1, Row(i).issueIndex) > pivot && i < hi) ++i;
      while (GetSortKey(item, 1, Row(j).issueIndex) < pivot && j > lo) --j;
      if (i <= j) SwapRows(i++, j--);
    } while (i <= j);
    if (lo < j) QuickSortDescending(item, static_cast<SHORT>(lo), static_cast<SHORT>(j));
    lo = i;
  }
}

// Walks the sorted list for runs of equal keys and sorts each by code. Keys 5 5 3 give one run,
// positions 0 to 1; the single 3 needs no call.
void CBDAData::OrderTies(LONG item, LONG descending) {
  const int n = theIssueTable.CurrentGroupCount;
  int runStart = 0;
  for (int pos = 1; pos <= n; ++pos) {
    // Position n closes the last run, and testing it first keeps Row from being read past the end.
    bool runEnds = pos == n || GetSortKey(item, descending, Row(pos).issueIndex) !=
                                   GetSortKey(item, descending, Row(runStart).issueIndex);
    if (!runEnds) continue;
    if (pos - runStart >= 2) {
      theIssueTable.SortRangeByCode(static_cast<SHORT>(runStart), static_cast<SHORT>(pos - 1));
    }
    runStart = pos;
  }
}

void CBDAData::SortRows(LONG item, LONG descending, LONG warn) {
  const int n = theIssueTable.CurrentGroupCount;
  if (n <= 0) {
    if (warn == 1) MessageBox(0, "銘柄が存在しないので並べ替えができません。", kDataJobAppTitle, MB_OK);
    return;
  }
  g_bCenterCurrent = 1;
  const LONG current = theIssueTable.CurrentGroupPos;
  const IssueEntry* remembered = nullptr;
  WORD code = 0;
  BYTE flags = 0;
  // Sorting moves rows, so the current issue is remembered by code and flags and looked up again
  // afterwards.
  if (current >= 0 && current < n) {
    remembered = IssueEntryTable[Row(current).issueIndex];
    if (remembered != nullptr) {
      code = remembered->code;
      flags = remembered->flags;
    }
  }
  if (descending == 1) {
    QuickSortDescending(item, 0, static_cast<SHORT>(n - 1));
  } else {
    QuickSortAscending(item, 0, static_cast<SHORT>(n - 1));
  }
  OrderTies(item, descending);
  // The first row becomes current when there was no valid current row or its issue isn't found
  // again.
  theIssueTable.CurrentGroupPos = 0;
  if (remembered == nullptr) return;
  for (int pos = 0; pos < n; ++pos) {
    const IssueEntry* issue = IssueEntryTable[Row(pos).issueIndex];
    if (issue != nullptr && issue->code == code && issue->flags == flags) {
      theIssueTable.CurrentGroupPos = pos;
      return;
    }
  }
}
