// The analysis data: one entry of 26 item values per coded issue for one bar kind and date, the
// passes that compute, search, rank and colour them, their file and their texts.
#pragma once

#include "analysis/engine/bda_condition.h"
#include "analysis/engine/bda_entry.h"
#include "analysis/engine/bda_list_items.h"
#include "chart/engine/chart_indicators.h"
#include "libs/pricebase/pricebase.h"
#include "platform/win/types.h"
#include "settings/calc_period.h"

#include <cstddef>
#include <string>

class CBDAData {
 public:
  DWORD loaded = 0;  // 1 once an entry holds values
  SHORT count = 0;   // allocated entries
  SHORT barKind = -1;
  DWORD analysisDate = 0;
  PriceBlock priceBlock{};
  // Bars columnsFirst..columnsEnd-1 of the block, field by field, from which the windows are
  // copied: each bar is taken apart once however many windows hold it.
  KChartSeries columns{};
  int columnsFirst = 0, columnsEnd = 0;
  KChartSeries series{};
  CKChartIndicators indicators{};
  MovingAverageRec priceAverage[3]{};   // Kabuka1-3
  MovingAverageRec volumeAverage[3]{};  // Dekidaka1-3
  IndicatorRec volumeRatio[3]{};        // VRatio1-3
  IndicatorRec psychoLine{};            // SLogic1
  IndicatorRec priceMoveLine{};         // SLogic2
  IndicatorRec rsi{};
  IndicatorRec rci[3]{};  // RCI1-3
  StochasticsRec stochastics{};
  WORD priceChangePeriod = 0;   // KabukaDev
  WORD volumeChangePeriod = 0;  // VolumeDev
  WORD lastReadResult = 0;
  DWORD blockAdjusted = 0;  // 1 when the block's bars carry the rights-offs (read adjusted)
  COLORREF currentTextColor = RGB(255, 255, 255);
  COLORREF currentBackColor = RGB(0, 0, 255);

  // Allocates entries for the first min(count, 9999) issues and loads the file of the current
  // bar kind (activeKind, the ActiveDat setting).
  explicit CBDAData(SHORT issueCount, SHORT activeKind);
  ~CBDAData();
  CBDAData(const CBDAData&) = delete;
  CBDAData& operator=(const CBDAData&) = delete;

  // Allocates and resets one entry per issue index below min(count, 9999), then, when any, loads
  // the analysis data file of activeKind; returns the number allocated (less when memory ran out).
  SHORT Init(SHORT issueCount, SHORT activeKind);
  // Frees every slot and allocates again for the issue table's coded issues; returns the count.
  SHORT Reallocate(SHORT activeKind);
  // Deletes the allocated entries and clears their slots.
  void FreeEntries();
  // Every entry zero with its issue's code and market, close -1 (no data).
  void ResetEntries();
  // Loaded cleared, then every entry reset.
  void ResetForRun();
  // Every high and low hit flag and count cleared.
  void ClearHits();
  // Takes the first 19 periods of a calculation-period record into the analysis records.
  void SetCalcPeriods(const CalcPeriodRec* periods);
  // 0 both hits, 1 high only, -1 low only, 99 neither or no such entry.
  SHORT GetHitState(LONG issueIndex, BYTE item) const;
  // The first display row of the issue; the display count when it is not listed.
  SHORT FindDisplayRow(WORD issueIndex) const;

  // The calculation of one issue's entry for the set bar kind and date.
  // 1 when the entry now holds computed values; 0 when it could not (no data, no date set).
  LONG CalcEntry(SHORT issueIndex);
  // 1 computed, 0 no usable bar (close -1).
  DWORD CalcIssue(BDAEntry* entry);
  // Reads one ring of the issue's price file into the block: 0 usable, else the error number.
  WORD ReadPrices(BrandId key, PriceBlock* block, WORD kind);
  // Rights adjustment in place, newest to oldest, starting with the given factor.
  static void AdjustRights(PriceBlock* block, float factor);
  // Index of the first bar of that date, -1 when none.
  static SHORT FindDateIndex(const PriceBlock* block, DWORD date);
  // The bar fields a window's indicator reads.
  enum SeriesField : unsigned { kOpen = 1, kHigh = 2, kLow = 4, kClose = 8, kVolume = 16, kSplit = 32 };
  // Copies the fields of the block's bars first..first+length-1 into the series (the others keep
  // what they held); the length, 0 when the window is not inside the block.
  SHORT CopySeries(SHORT first, SHORT length, unsigned fields);
  // Items 3..26 of the entry from windows ending at the analysis bar.
  void CalcItems(BDAEntry* entry, SHORT index);

  // The window routines: 1 when the window was copied and its indicator ran, 0 when it does not
  // exist.
  DWORD CalcPriceAverageWindow(SHORT first, SHORT length, MovingAverageRec* record);
  DWORD CalcVolumeAverageWindow(SHORT first, SHORT length, MovingAverageRec* record);
  DWORD CalcPsychoWindow(SHORT first, SHORT length);
  DWORD CalcPriceMoveWindow(SHORT first, SHORT length);
  DWORD CalcVolumeRatioWindow(SHORT first, SHORT length, IndicatorRec* record);
  DWORD CalcRsiWindow(SHORT first, SHORT length, IndicatorRec* record);
  DWORD CalcRciWindow(SHORT first, SHORT length, IndicatorRec* record);
  DWORD CalcStochasticsWindow(SHORT first, SHORT length, StochasticsRec* record);

  // Marks every entry's items at or below the first bound (low) and at or above the second (high)
  // for the shown, enabled, valid items; nothing unless loaded.
  void EvalRange(const BDACondition* condition, const BDAListItems* table);
  // Keeps the display rows whose enabled items all lie in range; the rows kept, or -1 when not
  // loaded, the list is empty or no item is enabled (the list is then unchanged).
  SHORT Search(const BDACondition* condition, const BDAListItems* table, LONG flag);
  // Orders the display list by an item (0 market and code, -1 code, -2/-3 hit counts, 1..26),
  // ties in market and code order, keeping the current issue current.
  void SortRows(LONG item, LONG descending, LONG warn);
  // The sort key of an entry; entries without a value sort last either way.
  double GetSortKey(LONG item, LONG descending, SHORT issueIndex) const;
  void QuickSortAscending(LONG item, SHORT first, SHORT last);
  void QuickSortDescending(LONG item, SHORT first, SHORT last);
  void OrderTies(LONG item, LONG descending);

  // Writes the entries of a bar kind to its analysis data file, safely: 0 written, 1 not created,
  // 2 disk full, 5 other error.
  WORD SaveAnaData(SHORT kind);
  // Restores the entries whose code and market a stored record matches: 0 read, 1 not opened,
  // 5 read error, 32 not an analysis data file.
  SHORT LoadAnaData(SHORT kind);

  // The title of an item column (empty for unknown numbers).
  static void GetItemTitle(BYTE item, char* text, LONG flag);
  // Market mark, code, name and a blank of a display row (fromDisplay 1) or an issue index, at
  // most length bytes; nothing for an index out of range.
  void GetRowTitle(LONG index, char* text, LONG length, WORD fromDisplay) const;
  // The value text of one cell, in a buffer of kItemTextSize bytes; nothing for a display row
  // without an entry.
  void FormatItem(LONG position, BYTE item, char* text) const;
  static constexpr std::size_t kItemTextSize = 64;
  // The display list as CSV (CP932, CR LF), written safely: 0 written, 1 not created, 2 disk
  // full, 5 other error.
  WORD WriteCsv(const char* path, SHORT kind, const BDAListItems* table);
  // The header line and one display row's line of the CSV, appended to out.
  void WriteCsvHeader(std::string& out, const BDAListItems* table) const;
  void WriteCsvRow(std::string& out, const BDAListItems* table, SHORT position) const;

 private:
  BDAEntry* EntryAt(LONG issueIndex) const;
  // Widens the columns to hold the block's bars first..end-1 as well.
  void TakeIntoColumns(int first, int end);
  bool AllocateEntries(SHORT issueCount);
};
