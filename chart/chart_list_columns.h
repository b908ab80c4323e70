// The price list's column catalogue: 34 columns, each named by its header text. A column's name is
// its identity everywhere (order, widths, settings). The catalogue says which display bits bring a
// column into the list, how its value is read and printed, and which analysis item's high-and-low
// condition may colour it.
#pragma once

#include <cstddef>

#include "chart/engine/chart_indicators.h"
#include "chart/engine/chart_settings.h"
#include "platform/win/types.h"

inline constexpr int kListCatalogueCount = 34;
inline constexpr int kListMaxColumns = 64;  // room of every column-name table
inline constexpr int kListNameSize = 32;    // bytes of one column name

using ListColumnNames = char[kListMaxColumns][kListNameSize];

// How a column's value is read: dates and prices are whole numbers, the rest floats.
enum class ListValueKind { Date, Price, Float };

struct ListColumnSpec {
  const char* name;
  ListValueKind kind;
  DWORD ChartSettingsRec::*word;  // the display word of its bits; nullptr: always shown
  DWORD bits;                     // every one of them must be set
  bool weeklyOnly;                // the margin balances
  BYTE item;                      // analysis item of its high-and-low colours, 0 none
  // The value of bar b; only one of the two is set, by kind.
  LONG (*intValue)(const KChartSeries& s, int b);
  float (*floatValue)(const KChartSeries& s, const CKChartIndicators& ind, int b);
};

extern const ListColumnSpec kListCatalogue[kListCatalogueCount];

// The catalogue index of a column name (0 "日付" .. 33 "信用残(買)"); any other name gives 1.
short ListColumnIndex(const char* name);
// The catalogue index of a name, -1 for a name outside the catalogue.
int FindListColumn(const char* name);

// Whether the settings bring catalogue column c into the list; barKind 1 is weekly.
bool ListColumnShown(int c, const ListSettingsRec& settings, int barKind);

// The new column order for the settings: "日付" first, then every name of previous (count entries)
// that is still shown, in its old order, then the newly shown columns in catalogue order. out is
// cleared past them. Returns the number of columns (previous and out may not overlap).
int MergeListColumns(const ListSettingsRec& settings, int barKind, const ListColumnNames& previous, int count,
                     ListColumnNames& out);

// The cell text of catalogue column c for bar b by the column's format ("%4d/%2d/%2d", "%8d",
// "%6.1f"), into out of size bytes.
void FormatListCell(int c, const KChartSeries& s, const CKChartIndicators& ind, int b, char* out, std::size_t size);
