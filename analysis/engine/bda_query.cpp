/*
 * Holds the current query and the one under construction, and moves a query's settings between
 * three places: the live fields, the 26 packed item blocks and the program's global period
 * records. PackItems turns the live fields into blocks, while UnpackItems clears the settings,
 * rebuilds them block by block and publishes the periods. Unpacking skips values it can't use, so
 * defaults have to be in place beforehand. The global records are reached through pointers that
 * may be null, and each path checks them before use.
 */
#include "analysis/engine/bda_query.h"

#include "settings/analysis_default_areas.h"
#include "analysis/engine/period_words.h"

#include <cstring>

CBDAQuery g_BDAQuery;

BOOL BDAQueryHighLowColours(int barKind, BYTE item, ListHighLowColours* colours) {
  if (item == 0 || item > 26 || barKind < 0 || barKind > 2) return FALSE;
  if (g_BDAQuery.highLow[barKind].GetBounds(item, &colours->low, &colours->high) == 0) return FALSE;
  colours->lowColor = g_BDAQuery.rows[item - 1].lowColor;
  colours->highColor = g_BDAQuery.rows[item - 1].highColor;
  return TRUE;
}
CBDAQuery g_BDANewQuery;

namespace {

constexpr COLORREF kHighColor = 0x00FF00;
constexpr COLORREF kLowColor = 0xFFFF00;
// PeriodWordOf returns at most 18, so words 19 and up never travel through an item block; Reset
// takes them from the global records instead.
constexpr int kFirstQueryOnlyWord = 19;
constexpr WORD kMaxPeriod = 180;

void CopyPeriodsInto(CalcPeriodRec* const targets[3], const CalcPeriodRec sources[3]) {
  for (int kind = 0; kind < 3; ++kind) {
    if (targets[kind] != nullptr) *targets[kind] = sources[kind];
  }
}

}  // namespace

// The base is value-initialised to zero, but the items array is not part of it and needs its own
// clearing.
CBDAQuery::CBDAQuery() : BDAQuerySettings{} {
  for (int j = 0; j < 26; ++j) rows[j].item = static_cast<BYTE>(j + 1);
  std::memset(items, 0, sizeof items);
}

// Item 3 gives word 0 and item 19 word 16; item 20 reuses word 0, so items 21 and 22 follow on
// with 17 and 18.
int CBDAQuery::PeriodWordOf(BYTE item) {
  if (item >= 3 && item <= 19) return item - 3;
  if (item == 20) return 0;  // the slow %D line shares the first price-average period
  if (item == 21 || item == 22) return item - 4;
  return -1;
}

void CBDAQuery::ResetDefaults() {
  const CCalcPeriodSet periodSet;
  for (int kind = 0; kind < 3; ++kind) {
    periodSet.SetDefaults(&periods[kind], static_cast<WORD>(kind));
    std::memset(&search[kind], 0, sizeof search[kind]);
  }
  for (int k = 3; k <= 26; ++k) {
    for (BDACondition& c : highLow) c.ParseItem(static_cast<BYTE>(k), kBDADefaultAreas[k].low, kBDADefaultAreas[k].high);
  }
  for (int j = 0; j < 26; ++j) rows[j] = {kHighColor, kLowColor, static_cast<BYTE>(j + 1)};
  rankItem = 0;
  rankOrder = 0;
  listItems.SetDefault();
}

void CBDAQuery::Reset() {
  ResetDefaults();
  modified = 0;
  for (int kind = 0; kind < 3; ++kind) {
    if (globalPeriods[kind] == nullptr) continue;
    for (int w = kFirstQueryOnlyWord; w < 27; ++w) {
      SetPeriodWord(periods[kind], w, PeriodWord(*globalPeriods[kind], w));
    }
  }
}

// Periods and row colours stay as they are: UnpackItem overwrites them only from usable blocks, so
// what it skips keeps its earlier value.
void CBDAQuery::ClearSettings() {
  std::memset(search, 0, sizeof search);
  std::memset(highLow, 0, sizeof highLow);
  rankItem = 0;
  rankOrder = 0;
  listItems.Clear();
}

// Assigning through the base class leaves path, comment, bar kind, global pointers, the modified
// flag and the packed blocks of this query untouched.
void CBDAQuery::CopySettings(const CBDAQuery& other) {
  static_cast<BDAQuerySettings&>(*this) = other;
}

void CBDAQuery::Assign(const CBDAQuery& other) {
  path = other.path;
  barKind = other.barKind;
  comment = other.comment;
  CopySettings(other);
  // The targets are this query's own pointers, not those of the other query; a null one is passed
  // over.
  CopyPeriodsInto(globalPeriods, periods);
}

DWORD CBDAQuery::SyncPeriods() {
  // All three pointers are checked before anything is copied, so a missing record can't leave the
  // periods half synchronised.
  for (const CalcPeriodRec* global : globalPeriods) {
    if (global == nullptr) return 0;
  }
  DWORD copied = 0;
  for (int kind = 0; kind < 3; ++kind) {
    if (std::memcmp(&periods[kind], globalPeriods[kind], sizeof(CalcPeriodRec)) != 0) {
      periods[kind] = *globalPeriods[kind];
      copied = 1;
    }
  }
  return copied;
}

std::string CBDAQuery::GetName() const {
  // Only '/' separates: a backslash byte can be the second half of a double-byte character.
  std::size_t slash = path.rfind('/');
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  std::size_t dot = name.rfind('.');
  // Only the last dot counts: "a/b.c.sqi" gives "b.c".
  return dot == std::string::npos ? std::string() : name.substr(0, dot);
}

void CBDAQuery::PackItem(BDAQueryItem* block, BYTE item) const {
  block->item = item;
  int word = PeriodWordOf(item);
  for (int kind = 0; kind < 3; ++kind) {
    block->period[kind] = word < 0 ? 0 : PeriodWord(periods[kind], word);
  }
  for (int c = 0; c < 6; ++c) {
    // Conditions 0..2 are the searches and 3..5 the high-and-low areas, so c = 4 is highLow[1],
    // the weekly one.
    const BDACondition& condition = c < 3 ? search[c] : highLow[c - 3];
    BDAQueryBounds& out = block->condition[c];
    double first = 0.0;
    double second = 0.0;
    out.enabled = condition.GetBounds(item, &first, &second);
    out.first = first;
    out.second = second;
  }
  if (item >= 1 && item <= 26) {
    block->highColor = rows[item - 1].highColor;
    block->lowColor = rows[item - 1].lowColor;
  }
  // A rankItem of 0 or below matches no block, so after unpacking such a query rankItem is 0.
  bool ranked = rankItem == item;
  block->ranking = ranked ? 1 : 0;
  block->rankOrder = ranked ? static_cast<WORD>(rankOrder) : 0;
  if (listItems.shown[item] == 0) {
    block->column = -1;
  } else if (int column = listItems.ColumnOf(item); column >= 0) {
    block->column = column;
  }
}

void CBDAQuery::PackItems() {
  std::memset(items, 0, sizeof items);
  for (int j = 0; j < 26; ++j) PackItem(&items[j], static_cast<BYTE>(j + 1));
}

// The number inside the block decides the item, not its place in the array. When several blocks
// carry the ranking flag, the last one unpacked wins.
void CBDAQuery::UnpackItem(const BDAQueryItem& block) {
  BYTE item = block.item;
  if (item < 1 || item > 26) return;
  if (int word = PeriodWordOf(item); word >= 0) {
    for (int kind = 0; kind < 3; ++kind) {
      // A period out of range keeps the default that Reset gave it.
      if (block.period[kind] >= 1 && block.period[kind] <= kMaxPeriod) {
        SetPeriodWord(periods[kind], word, block.period[kind]);
      }
    }
  }
  for (int c = 0; c < 6; ++c) {
    const BDAQueryBounds& in = block.condition[c];
    if (in.enabled == 0) continue;
    BDACondition& condition = c < 3 ? search[c] : highLow[c - 3];
    condition.SetItem(item, in.first, in.second);
  }
  if (block.ranking != 0) {
    rankItem = item;
    rankOrder = block.rankOrder != 0 ? 1 : 0;
  }
  if (block.column >= 0) listItems.Place(item, block.column);
  for (BDAItemRow& row : rows) {
    if (row.item == item) {
      row.highColor = block.highColor;
      row.lowColor = block.lowColor;
    }
  }
}

void CBDAQuery::UnpackItems() {
  // UnpackItem only adds enabled conditions, ranking and shown columns, so anything left from
  // before would survive without this.
  ClearSettings();
  for (const BDAQueryItem& block : items) UnpackItem(block);
  CopyPeriodsInto(globalPeriods, periods);
}
