// The windowed indicator lines as functions of their inputs alone: each reads the series and the
// periods passed and writes only the arrays passed, with its scratch on its own stack, so no call
// depends on what an earlier one left. Each states its look-back, the bars before its first value.
// The block's routines (chart_indicators.h) are these on the block's records.
#pragma once

#include <cstdint>

#include "chart/engine/kchart_series.h"

struct NewPriceRec;

// Up/down class of every bar into upDown: 1 up, 255 down, 0 unchanged; mode 1 against the previous
// close (bar 0 against its own open, a split bar's previous close adjusted in a raw series), else
// the close against the open of the same bar.
void UpDownFlags(const KChartSeries& s, int mode, std::uint8_t upDown[kChartBars]);

// The lines below read the classes upDown gives the bars (UpDownFlags of the series) and write
// value from their look-back on, zeros before (and everywhere when n < 1).
// Volume ratio over n bars; formula 0 the daily form (0..99999), else -100..100.
constexpr int VolumeRatioLookback(int n) { return n - 1; }
void VolumeRatioLine(const KChartSeries& s, const std::uint8_t upDown[kChartBars], int formula, int n,
                     float value[kChartBars]);
// Share of up bars among the last n, in percent.
constexpr int PsychoLookback(int n) { return n - 1; }
void PsychoLine(const KChartSeries& s, const std::uint8_t upDown[kChartBars], int n, float value[kChartBars]);
// RSI over the changes of the last n bars on the classes of mode 1, which it finds in the same
// pass and leaves in upDown (as UpDownFlags of mode 1); no values for fewer than 2 bars. While a
// rights-off lies in the window, the adjusted closes are kept in prices.
constexpr int RsiLookback(int n) { return n; }
void RsiLine(const KChartSeries& s, int n, std::uint8_t upDown[kChartBars], float prices[kChartBars],
             float value[kChartBars]);
// Rise and fall sums of bars last-n+1..last on closes adjusted to bar last (kept in prices); both
// 0 when n < 1 or the window lies outside the series.
void RiseFallSums(const KChartSeries& s, const std::uint8_t upDown[kChartBars], int last, int n,
                  float prices[kChartBars], float& rises, float& falls);

// The places of the bars in the order of their closes (1 the lowest, equal closes one place), for
// the RCI lines of one series.
struct CloseOrder {
  std::uint8_t slot[kChartBars];
  int slots;  // the distinct closes
};
void OrderCloses(const KChartSeries& s, CloseOrder& order);
// Rank correlation index over n bars: value from bar n-1 on, zeros before (and everywhere when
// n < 2, n exceeds the series or the series has fewer than 2 bars). order is OrderCloses of s.
constexpr int RciLookback(int n) { return n - 1; }
void RciLine(const KChartSeries& s, const CloseOrder& order, int n, float value[kChartBars]);
// Σ (price rank - date rank)² over bars last-n+1..last, closes adjusted to bar last, ranked
// pairwise; 0 when n < 1 or the window lies outside the series.
float RankDiffSquares(const KChartSeries& s, int last, int n);

// a = close minus lowest low, b = highest high minus lowest low over n bars, from bar n-1 on, on
// the newest bar's price basis; bars before are left alone, as is everything when n < 1 or n
// exceeds the series.
constexpr int HighLowRangeLookback(int n) { return n - 1; }
void HighLowRange(const KChartSeries& s, int n, float a[kChartBars], float b[kChartBars]);

// %K from bar k-1, %D and slow %D from bar k+d-2, zeros in bars 0..count-1 otherwise; a and b end
// as HighLowRange over k bars.
constexpr int PercentKLookback(int k) { return k - 1; }
constexpr int PercentDLookback(int k, int d) { return k + d - 2; }
void StochasticsLines(const KChartSeries& s, int k, int d, float a[kChartBars], float b[kChartBars],
                      float percentK[kChartBars], float percentD[kChartBars], float slowD[kChartBars]);

// (highest high + lowest low) × 0.5 over bars last-n+1..last, the older bars adjusted to bar last;
// the bar's own mid price for n <= 1; 0 when the window lies outside the series.
float MidPrice(const KChartSeries& s, int last, int n);
// MidPrice of every bar from n-1 on into line; bars before are left alone, as is everything when
// n < 1 or n exceeds the series.
constexpr int MidPriceLookback(int n) { return n - 1; }
void MidPriceLine(const KChartSeries& s, int n, float line[kChartBars]);

// New-price bar states, tops and bottoms of bars 0..count-1 (every bar has one; zeros when
// lines < 1); a reversal must break the last `lines` lines of the run.
void NewPriceBars(const KChartSeries& s, int lines, NewPriceRec& rec);
