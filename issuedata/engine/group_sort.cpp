// Sorting and searching the current group list.
#include <utility>

#include "issuedata/engine/issue_table.h"
#include "settings/issue_table_settings.h"

namespace {

// The pseudo-issues keep their market volume in thousands while their unit bit is clear.
double VolumeKey(const IssueEntry& e) {
  const bool pseudo = e.code == ISSUE_CODE_AVERAGE || e.code == ISSUE_CODE_TOPIX;
  // A pseudo-issue stored as 1234 with the bit clear sorts as 1,234,000, on the same scale as the
  // other issues.
  return pseudo && !(e.flags & ISSUE_VOLUME_UNIT_ONE) ? e.volume * 1000.0 : e.volume;
}

}  // namespace

// Looks through the list entry to the issue it points at. Bad positions, empty slots and unknown
// keys give 0.0, so under an unknown key all positions tie and the later pass by market and code
// sets the order.
double CIssueTable::GetSortValue(SHORT pos, SHORT key) const {
  if (pos < 0 || pos >= kMaxIssues || CurrentGroupList[pos] == nullptr) return 0.0;
  const WORD index = CurrentGroupList[pos]->issueIndex;
  if (index >= kMaxIssues || IssueEntryTable[index] == nullptr) return 0.0;
  const IssueEntry& e = *IssueEntryTable[index];
  switch (key) {
    // Codes compare as signed 16-bit numbers, so one above 32767 sorts as negative, ahead of the
    // ordinary codes.
    case SORT_KEY_CODE: return static_cast<SHORT>(e.code);
    case SORT_KEY_MARKET: return e.Market();
    case SORT_KEY_CHANGE_CLOSE: return e.changeClose;
    case SORT_KEY_CHANGE_OPEN: return e.changeOpen;
    case SORT_KEY_PCT_CLOSE: return e.pctClose;
    case SORT_KEY_PCT_OPEN: return e.pctOpen;
    case SORT_KEY_CURRENT: return static_cast<DWORD>(e.current);
    case SORT_KEY_VOLUME: return VolumeKey(e);
    default: return 0.0;
  }
}

// Exchanges the contents of the two entries and leaves the pointers in place, so a pointer to a
// list entry shows a different issue after a sort.
void CIssueTable::SwapEntries(SHORT a, SHORT b) {
  if (CurrentGroupList[a] != nullptr && CurrentGroupList[b] != nullptr) {
    std::swap(*CurrentGroupList[a], *CurrentGroupList[b]);
  }
}

// Quicksort on the value in the middle: the left part is sorted by recursion, the right part by
// the next turn of the outer loop. Order 0 is ascending, anything else descending. Equal values
// may end up in any order, which is why Resort follows it with a pass over the ties.
void CIssueTable::SortRange(SHORT lo, SHORT hi, SHORT key, WORD order) {
  if (lo < 0 || hi >= kMaxIssues) return;
  const bool ascending = order == 0;
  int first = lo;
  while (first < hi) {
    const double pivot = GetSortValue(static_cast<SHORT>((first + hi) / 2), key);
    int i = first;
    int j = hi;
    // The strict comparisons stop at values equal to the pivot, and the checks against hi and
    // first keep both scans inside the range. Ascending, 3, 1, 2 takes pivot 1 and becomes 1, 3,
    // 2; the next turn takes pivot 3 on the last two and gives 1, 2, 3.
    do {
      if (ascending) {
        while (GetSortValue(static_cast<SHORT>(i), key) < pivot && i < hi) ++i;
        while (GetSortValue(static_cast<SHORT>(j), key) > pivot && j > first) --j;
      } else {
        while (GetSortValue(static_cast<SHORT>(i), key) > pivot && i < hi) ++i;
        while (GetSortValue(static_cast<SHORT>(j), key) < pivot && j > first) --j;
      }
      if (i <= j) {
        SwapEntries(static_cast<SHORT>(i), static_cast<SHORT>(j));
        ++i;
        --j;
      }
    } while (i <= j);
    if (first < j) SortRange(static_cast<SHORT>(first), static_cast<SHORT>(j), key, order);
    first = i;
  }
}

// Hands each run of two or more neighbours with equal runKey values to sortRun. Values 5, 5, 7, 8,
// 8 give the runs 0-1 and 3-4. The range must already be sorted by runKey, or equal values lie in
// separate runs.
template <typename SortRun>
void CIssueTable::SortRuns(SHORT from, SHORT to, SHORT runKey, SortRun sortRun) {
  int start = from;
  double runValue = GetSortValue(from, runKey);
  for (int p = from + 1; p <= to; ++p) {
    const double value = GetSortValue(static_cast<SHORT>(p), runKey);
    if (value != runValue) {
      if (p - start > 1) sortRun(static_cast<SHORT>(start), static_cast<SHORT>(p - 1));
      start = p;
      runValue = value;
    } else if (p == to) {
      sortRun(static_cast<SHORT>(start), to);
    }
  }
}

void CIssueTable::SortRangeByCode(SHORT lo, SHORT hi) {
  if (lo >= hi) return;
  // The market pass must come first: the code pass then works inside one market at a time and
  // cannot disturb the market order.
  SortRange(lo, hi, SORT_KEY_MARKET, 0);
  SortRuns(lo, hi, SORT_KEY_MARKET, [this](SHORT s, SHORT e) { SortRange(s, e, SORT_KEY_CODE, 0); });
}

// Ties are ordered by ascending market and code even when the main sort is descending.
void CIssueTable::SortTiesByMarketCode(SHORT key) {
  if (CurrentGroupCount < 2) return;
  SortRuns(0, static_cast<SHORT>(CurrentGroupCount - 1), key,
           [this](SHORT s, SHORT e) { SortRangeByCode(s, e); });
}

void CIssueTable::Resort() {
  if (CurrentGroupCount <= 0) return;
  const bool hasCurrent = CurrentGroupPos >= 0 && CurrentGroupPos < CurrentGroupCount;
  // Sorting moves the entries, so the current position is remembered by its issue and looked up
  // again afterwards.
  const WORD current = hasCurrent ? CurrentGroupList[CurrentGroupPos]->issueIndex : 0;
  const SHORT key = SysEnv::RealSort::RSortKind;
  SortRange(0, static_cast<SHORT>(CurrentGroupCount - 1), key, static_cast<WORD>(SysEnv::RealSort::RSortRank));
  SortTiesByMarketCode(key);
  if (hasCurrent) CurrentGroupPos = FindGroupPos(current);
}

// When an issue stands in the list twice, the lower position wins.
SHORT CIssueTable::FindGroupPos(WORD issueIndex) const {
  for (int pos = 0; pos < CurrentGroupCount; ++pos) {
    if (CurrentGroupList[pos] != nullptr && CurrentGroupList[pos]->issueIndex == issueIndex) {
      return static_cast<SHORT>(pos);
    }
  }
  return -1;
}
