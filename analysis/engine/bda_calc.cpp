// The calculation pass of one issue: read its bars, find the analysis bar, compute its items.
#include "analysis/engine/bda_data.h"

#include "chart/engine/chart_kenri_hosei.h"
#include "chart/engine/indicator_lines.h"
#include "chart/engine/price_series_fill.h"
#include "issuedata/engine/issue_table.h"
#include "libs/pricebase/rights_off.h"

#include <algorithm>
#include <cstring>

namespace {

// Bars of the block that may be used, whatever its count says.
int UsableBars(const PriceBlock* block) {
  return block->count > kPriceBlockCapacity ? kPriceBlockCapacity : block->count;
}

// What the up and down flags read (and the price-move line and RSI after them).
constexpr unsigned kUpDownFields = CBDAData::kOpen | CBDAData::kClose | CBDAData::kSplit;

// The closes of bars from..to below x and equal to it: a straight run over them, free of jumps.
struct CloseCounts {
  int below, same;
};
CloseCounts CountCloses(const KChartSeries& s, int from, int to, std::int32_t x) {
  CloseCounts counts{0, 0};
  for (int c = from; c <= to; ++c) {
    counts.below += s.close[c] < x;
    counts.same += s.close[c] == x;
  }
  return counts;
}

// The price rank of a bar of an n-bar window: n less the closes below its own, less half the others
// equal to it.
float RankOf(int n, CloseCounts counts) {
  return static_cast<float>(n - counts.below) - 0.5f * static_cast<float>(counts.same - 1);
}

// Σ (rank[k] - (k + 1))² in the order of k, the date ranks.
float SquaresOfRanks(const float* rank, int n) {
  float sum = 0.0f;
  for (int k = 0; k < n; ++k) {
    const float d = rank[k] - static_cast<float>(k + 1);
    sum += d * d;
  }
  return sum;
}

// True when the series is raw and a rights-off on one of bars from+1..last moves the closes
// before it, which RankDiffSquares then ranks adjusted.
bool RightsOffMovesCloses(const KChartSeries& s, int from, int last) {
  if (!AdjustsInWindow(s)) return false;
  for (int b = from + 1; b <= last; ++b) {
    if (IsSplitBar(s, b)) return true;
  }
  return false;
}

// Σ (price rank - date rank)² over bars last-n+1..last, as RankDiffSquares ranks them: on the raw
// closes when no rights-off inside the window moves the older ones, by counting for each bar the
// closes below and equal to its own, else pairwise. Entry k is bar last-k.
float RankDiffSquaresAt(const KChartSeries& s, int last, int n) {
  const int oldest = last - n + 1;
  if (RightsOffMovesCloses(s, oldest, last)) return RankDiffSquares(s, last, n);
  float rank[kChartBars];
  for (int k = 0; k < n; ++k) rank[k] = RankOf(n, CountCloses(s, oldest, last, s.close[last - k]));
  return SquaresOfRanks(rank, n);
}

// RankDiffSquaresAt of the windows ending at last-1 (before) and at last (at), which share bars
// last-n+1..last-1: each shared bar is counted among the shared ones once, and the one bar that
// each window has beyond them is added to its count.
void RankDiffSquaresOfPair(const KChartSeries& s, int last, int n, float& before, float& at) {
  const int only = last - n, shared = last - n + 1;  // `only` the earlier window's, `last` the later's
  if (RightsOffMovesCloses(s, only, last)) {
    before = RankDiffSquaresAt(s, last - 1, n);
    at = RankDiffSquaresAt(s, last, n);
    return;
  }
  const std::int32_t onlyClose = s.close[only], lastClose = s.close[last];
  float rankBefore[kChartBars], rankAt[kChartBars];
  for (int b = shared; b < last; ++b) {
    const std::int32_t x = s.close[b];
    const CloseCounts c = CountCloses(s, shared, last - 1, x);
    rankBefore[last - 1 - b] = RankOf(n, {c.below + (onlyClose < x), c.same + (onlyClose == x)});
    rankAt[last - b] = RankOf(n, {c.below + (lastClose < x), c.same + (lastClose == x)});
  }
  const CloseCounts o = CountCloses(s, shared, last - 1, onlyClose);
  rankBefore[n - 1] = RankOf(n, {o.below, o.same + 1});
  const CloseCounts l = CountCloses(s, shared, last - 1, lastClose);
  rankAt[0] = RankOf(n, {l.below, l.same + 1});
  before = SquaresOfRanks(rankBefore, n);
  at = SquaresOfRanks(rankAt, n);
}

}  // namespace

LONG CBDAData::CalcEntry(SHORT issueIndex) {
  BDAEntry* entry = EntryAt(issueIndex);
  if (entry == nullptr || barKind < 0 || analysisDate == 0) return 0;
  entry->barKind = static_cast<WORD>(barKind);
  entry->date = analysisDate;
  std::memset(entry->valid, 0, sizeof entry->valid);
  if (CalcIssue(entry) != 1) return 0;
  loaded = 1;
  return 1;
}

DWORD CBDAData::CalcIssue(BDAEntry* entry) {
  auto noData = [entry] {
    entry->close = -1;
    entry->Volume() = 0.0f;
    return DWORD{0};
  };
  BrandId key{entry->code, entry->market, 0};
  if (ReadPrices(key, &priceBlock, entry->barKind) != 0) return noData();
  SHORT index = FindDateIndex(&priceBlock, entry->date);
  if (index < 0) return noData();
  const PriceRecord& bar = priceBlock.records[index];
  entry->close = bar.close;
  entry->Volume() = bar.volume;
  entry->open = bar.open;
  entry->high = bar.high;
  entry->low = bar.low;
  if (bar.close == 0 && bar.volume == 0.0f) {  // a bar without trading
    entry->close = -1;
    return 0;
  }
  CalcItems(entry, index);
  return 1;
}

WORD CBDAData::ReadPrices(BrandId key, PriceBlock* block, WORD kind) {
  SHORT read = PBS_ReadBrandDataSel(theIssueTable.PriceFolder, key, block, RingFirstSlot(kind));
  lastReadResult = static_cast<WORD>(read);
  columnsFirst = columnsEnd = 0;
  if (lastReadResult != 0) return lastReadResult;
  blockAdjusted = ChartKenriHosei == 1 ? 1 : 0;
  if (blockAdjusted != 0) AdjustRights(block, 1.0f);
  lastReadResult = static_cast<WORD>(PBS_CheckDataUnusual(block));
  return lastReadResult;
}

void CBDAData::AdjustRights(PriceBlock* block, float factor) {
  float running = factor;
  for (int k = UsableBars(block) - 1; k >= 0; --k) {
    PriceRecord& r = block->records[k];
    AdjustBarForRights(r.open, r.high, r.low, r.close, r.volume, running);
    running = RunningFactorBefore(running, r.factor);
  }
}

SHORT CBDAData::FindDateIndex(const PriceBlock* block, DWORD date) {
  for (int k = 0; k < UsableBars(block); ++k) {
    if (static_cast<DWORD>(block->records[k].date) == date) return static_cast<SHORT>(k);
  }
  return -1;
}

SHORT CBDAData::CopySeries(SHORT first, SHORT length, unsigned fields) {
  if (first < 0 || length < 0 || length > kChartBars || first + length > UsableBars(&priceBlock)) return 0;
  // Only the fields the indicator reads: a dozen windows are copied per issue.
  TakeIntoColumns(first, first + length);
  auto copy = [&](unsigned field, const auto& from, auto& to) {
    if (fields & field) std::copy_n(from + first, length, to);
  };
  copy(kOpen, columns.open, series.open);
  copy(kHigh, columns.high, series.high);
  copy(kLow, columns.low, series.low);
  copy(kClose, columns.close, series.close);
  copy(kVolume, columns.volume, series.volume);
  copy(kSplit, columns.splitFactor, series.splitFactor);
  series.count = length;
  series.rightsAdjusted = blockAdjusted;
  return length;
}

void CBDAData::TakeIntoColumns(int first, int end) {
  if (columnsFirst >= columnsEnd) columnsFirst = columnsEnd = first;
  CopyBarsAsStored(priceBlock, first, columnsFirst, columns);
  CopyBarsAsStored(priceBlock, columnsEnd, end, columns);
  columnsFirst = std::min(columnsFirst, first);
  columnsEnd = std::max(columnsEnd, end);
}

DWORD CBDAData::CalcPriceAverageWindow(SHORT first, SHORT length, MovingAverageRec* record) {
  if (length < 1 || CopySeries(first, length, kClose | kSplit) < length) return 0;
  indicators.CalcPriceAverage(series, *record);
  return 1;
}

DWORD CBDAData::CalcVolumeAverageWindow(SHORT first, SHORT length, MovingAverageRec* record) {
  if (length < 1 || CopySeries(first, length, kVolume) < length) return 0;
  indicators.CalcAverageDeviation(series, *record);
  return 1;
}

DWORD CBDAData::CalcPsychoWindow(SHORT first, SHORT length) {
  if (length < 1 || CopySeries(first, length, kUpDownFields) < length) return 0;
  indicators.CalcPsychoLine(series, indicators.CalcUpDownFlags(barKind == 0 ? 1 : 0, series), psychoLine);
  return 1;
}

DWORD CBDAData::CalcPriceMoveWindow(SHORT first, SHORT length) {
  if (length < 1 || CopySeries(first, length, kUpDownFields) < length) return 0;
  indicators.CalcRsi(series, priceMoveLine);
  return 1;
}

DWORD CBDAData::CalcVolumeRatioWindow(SHORT first, SHORT length, IndicatorRec* record) {
  if (length < 1 || CopySeries(first, length, kUpDownFields | kVolume) < length) return 0;
  indicators.CalcVolumeRatio(barKind, series, indicators.CalcUpDownFlags(barKind == 0 ? 1 : 0, series), *record);
  return 1;
}

DWORD CBDAData::CalcRsiWindow(SHORT first, SHORT length, IndicatorRec* record) {
  if (length < 1 || CopySeries(first, length, kUpDownFields) < length) return 0;
  indicators.CalcRsi(series, *record);
  return 1;
}

DWORD CBDAData::CalcRciWindow(SHORT first, SHORT length, IndicatorRec* record) {
  if (length < 1 || CopySeries(first, length, kClose | kSplit) < length) return 0;
  // The RCI line of the window. A window is the period or one bar more, so the line has a value on
  // its last bar or two only: each is ranked on its own, which gives the line's sums exactly,
  // without ordering the window's closes first; two such share their counts.
  std::fill_n(record->value, length, 0.0f);
  const int n = record->period;
  const int d = n * n * n - n;
  if (length < 2 || n < 1 || n > length || d == 0) return 1;
  auto rci = [d](float squares) { return (1.0f - squares * 6.0f / static_cast<float>(d)) * 100.0f; };
  const int firstValue = RciLookback(n);
  if (length - firstValue == 2) {
    float before = 0.0f, at = 0.0f;
    RankDiffSquaresOfPair(series, length - 1, n, before, at);
    record->value[firstValue] = rci(before);
    record->value[firstValue + 1] = rci(at);
    return 1;
  }
  for (int i = firstValue; i < length; ++i) record->value[i] = rci(RankDiffSquaresAt(series, i, n));
  return 1;
}

DWORD CBDAData::CalcStochasticsWindow(SHORT first, SHORT length, StochasticsRec* record) {
  if (length < 1 || CopySeries(first, length, kHigh | kLow | kClose | kSplit) < length) return 0;
  std::memset(record->percentK, 0, sizeof record->percentK);
  std::memset(record->percentD, 0, sizeof record->percentD);
  std::memset(record->slowD, 0, sizeof record->slowD);
  indicators.CalcStochastics(series, *record);
  return 1;
}
