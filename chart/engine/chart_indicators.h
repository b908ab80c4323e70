// The indicator block of one chart or analysis pass and every computation on a price series.
// A block is plain data owned by its chart view or analysis object; its routines read the series
// passed to them and write only into the block (or the record passed), so blocks on different
// threads never share anything.
#pragma once

#include <cstdint>

#include "chart/engine/kchart_series.h"
#include "settings/calc_period.h"

struct MarginFileBuffer;

// One moving average with the percent distance of each bar's value from it.
struct MovingAverageRec {
  std::int16_t period;
  float average[kChartBars];
  float deviation[kChartBars];
};

// Change rate and change mark of a value against the previous bar's average.
struct ChangeRateRec {
  std::int16_t period;
  std::int16_t markPercent;  // 110 for the close, 500 for the volume
  std::uint8_t mark[kChartBars];
  float changeRate[kChartBars];
};

// One oscillator line.
struct IndicatorRec {
  std::int16_t period;
  float value[kChartBars];
};

struct StochasticsRec {
  std::uint16_t K;
  std::uint16_t D;
  float percentK[kChartBars];
  float percentD[kChartBars];
  float slowD[kChartBars];
};

struct IchimokuRec {
  std::uint16_t BalBase;
  std::uint16_t BalConv;
  std::uint16_t BalLate;  // used only when drawing
  std::uint16_t BalPrece;
  float kijun[kChartBars];
  float tenkan[kChartBars];
  float senkouA[kChartBars];
  float senkouB[kChartBars];
};

// New-price bar states: bit 0x1 rising, 0x2 falling, 0x4 a new line starts at the bar, 0x8 a new
// line starts after the bar (and the last bar).
enum NewPriceState : std::uint16_t {
  kNewPriceRising = 0x1,
  kNewPriceFalling = 0x2,
  kNewPriceNewLine = 0x4,
  kNewPriceLineEnds = 0x8,
};

struct NewPriceRec {
  std::int16_t lines;  // lines a reversal must break
  std::uint16_t state[kChartBars];
  std::int32_t top[kChartBars];
  std::int32_t bottom[kChartBars];
};

// Kagi flags: low bits the kind of the bar's line (1 or 2), 0x4 a turn starts at the bar, 0x8 the
// kind changes at this turn, 0x10 a split bar where the chart restarts.
enum KagiFlag : std::uint16_t {
  kKagiKindPositive = 0x1,
  kKagiKindNegative = 0x2,
  kKagiTurn = 0x4,
  kKagiKindChange = 0x8,
  kKagiSplit = 0x10,
};

struct KagiRec {
  std::int16_t percent;  // reversal amount in percent
  std::uint16_t flags[kChartBars];
  std::int32_t price[kChartBars];  // extreme of the bar's line; a split bar's own close
};

// The margin balance of a bar that has none.
constexpr float kNoBalance = -1.0f;

class CKChartIndicators {
 public:
  MovingAverageRec priceAverage[3];
  ChangeRateRec priceChange;
  MovingAverageRec volumeAverage[3];
  ChangeRateRec volumeChange;
  IndicatorRec volumeRatio[3];
  IndicatorRec psychoLine;
  IndicatorRec priceMovePsycho;
  IndicatorRec rsi;
  IndicatorRec rci[3];
  IchimokuRec ichimoku;
  StochasticsRec stochastics;
  NewPriceRec newPrice;
  KagiRec kagi;
  float marginSell[kChartBars];  // kNoBalance where the bar has no balance
  float marginBuy[kChartBars];
  std::uint16_t marginPresent;
  // Fixed 25 bars: average holds the close average, deviation ends as the volume average.
  MovingAverageRec average25;
  // The up and down classes of the bars: 1 up, 255 down, 0 unchanged.
  using UpDownRow = std::uint8_t[kChartBars];
  UpDownRow upDown;  // what CalcUpDownFlags gave last
  float workA[kChartBars];
  float workB[kChartBars];

  // Copies the periods of one bar kind into the records, with the fixed mark thresholds 110 and
  // 500 and the fixed 25-bar period.
  void SetPeriods(const CalcPeriodRec& periods);
  // Computes the whole block in the chart's order; barKind 0 day, 1 week, 2 month.
  void CalcAll(int barKind, const KChartSeries& s);

  // Moving-average family.
  // Close average and deviation into rec.
  void CalcPriceAverage(const KChartSeries& s, MovingAverageRec& rec) const;
  // Sum of the closes of bars last-n+1..last adjusted to bar last; 0 when n < 1 or the window
  // lies outside the series.
  double SumAdjustedCloses(const KChartSeries& s, int last, int n) const;
  // Volume average and deviation into rec.
  void CalcAverageDeviation(const KChartSeries& s, MovingAverageRec& rec) const;
  // The three close averages, the close change rate and marks, the 25-bar close average.
  void CalcPriceAverages(const KChartSeries& s);
  // The three volume averages, the volume change rate and marks, the 25-bar volume average.
  void CalcVolumeAverages(const KChartSeries& s);

  // Oscillators.
  // upDown of every bar: mode 1 against the previous close (bar 0 its own open), else close
  // against open of the same bar. Returns upDown, for the lines below that read the classes.
  const UpDownRow& CalcUpDownFlags(int mode, const KChartSeries& s);
  // Volume ratio from the classes; formula 0 the daily form (0..99999), else -100..100.
  void CalcVolumeRatio(int formula, const KChartSeries& s, const UpDownRow& flags, IndicatorRec& rec) const;
  // Share of up bars among the last n, in percent, from the classes.
  void CalcPsychoLine(const KChartSeries& s, const UpDownRow& flags, IndicatorRec& rec) const;
  // RSI on the classes of mode 1, which it leaves in upDown as CalcUpDownFlags(1) does; uses
  // workA while a split bar lies in the window.
  void CalcRsi(const KChartSeries& s, IndicatorRec& rec);
  // Rise and fall sums of bars last-n+1..last on closes adjusted to bar last (kept in workA), from
  // the classes of mode 1; both 0 when n < 1 or the window lies outside the series.
  void CalcRiseFallSums(const KChartSeries& s, const UpDownRow& flags, int last, int n, float& rises, float& falls);
  // Rank correlation index.
  void CalcRci(int barKind, const KChartSeries& s, IndicatorRec& rec) const;
  // Returns Σ (price rank - date rank)² over bars last-n+1..last, also into out; 0 when n < 1 or
  // the window lies outside the series.
  float CalcRankDiffSquares(const KChartSeries& s, int last, int n, float& out) const;
  // a = close minus lowest low, b = highest high minus lowest low over n bars, from bar n-1 on,
  // on the newest bar's price basis; bars before n-1 are left alone.
  void CalcHighLowRange(const KChartSeries& s, int n, float a[kChartBars], float b[kChartBars]) const;
  // %K, %D and slow %D; uses workA and workB.
  void CalcStochastics(const KChartSeries& s, StochasticsRec& rec);

  // The chart's oscillator steps.
  void CalcVolumeRatios(int barKind, const KChartSeries& s);
  void CalcPsychoLines(int barKind, const KChartSeries& s);
  void UpdateRsi(int barKind, const KChartSeries& s);
  void CalcRcis(int barKind, const KChartSeries& s);
  void UpdateStochastics(int barKind, const KChartSeries& s);

  // Price-chart indicators.
  // (highest high + lowest low) × 0.5 over bars last-n+1..last; the bar's own mid price for
  // n <= 1; 0 when the window lies outside the series.
  float CalcMidPrice(const KChartSeries& s, int last, int n) const;
  void CalcIchimoku(const KChartSeries& s, IchimokuRec& rec) const;
  void CalcNewPriceBars(const KChartSeries& s, NewPriceRec& rec) const;
  // The price a close at bar must break to reverse a line of direction (a state value); 0 when
  // no line qualifies or bar is outside 1..191.
  std::int32_t FindNewPriceRef(const NewPriceRec& rec, int bar, std::uint16_t direction) const;
  void CalcKagi(const KChartSeries& s, KagiRec& rec) const;
  // The price of the second turn before bar, or of bar 0 or of a split bar met first; -1 when bar
  // is 0 or outside the series' places.
  std::int32_t FindKagiTurn(const KagiRec& rec, int bar) const;

  // Weekly margin balances (weekly charts only).
  // Reads the margin file and matches its weeks to the bars by date, balances times unit
  // (1000 when the issue counts its balances in thousands, else 1). Returns the margin file's
  // result, 0 when read; on any failure every bar is left without a balance.
  std::int16_t ReadMarginBalance(const KChartSeries& s, const char* folder, std::uint16_t code, std::uint8_t market,
                                 float unit);
  // Each bar takes the first week of the file with its date; bars without one keep -1.0, and a
  // file counting more weeks than it holds gives no balances at all.
  void MatchMarginBalance(const KChartSeries& s, const MarginFileBuffer& file, float unit);

  void UpdateIchimoku(int barKind, const KChartSeries& s);
  void UpdateNewPrice(int barKind, const KChartSeries& s);
  void UpdateKagi(int barKind, const KChartSeries& s);
};
