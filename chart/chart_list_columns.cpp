/*
 * Holds the fixed table of price-list columns and the code that selects, orders and formats them.
 * ListColumnShown tests one table row against the display words of the settings. MergeListColumns
 * runs that test on every row and builds a new column order from the old one, matching names
 * through FindListColumn. FormatListCell goes back to the same row to read one bar's value and
 * turn it into text. The functions keep no state between calls, so a name or a table index is all
 * that ties a caller to a column.
 */
#include "chart/chart_list_columns.h"

#include <cstdio>
#include <cstring>

namespace {

// Pointers to members, so a table row can name a display word without having a settings object.
// ListColumnShown applies them to the ListSettingsRec it is given.
constexpr auto kListPrice = &ChartSettingsRec::ChartDispPrice;
constexpr auto kListVolume = &ChartSettingsRec::ChartDispVolume;
constexpr auto kListAnalys = &ChartSettingsRec::ChartDispAnalys;

using Ind = CKChartIndicators;

// Fills the row in the field order of ListColumnSpec, so a field added or moved there must be
// followed here. The float reader stays null, which is why kind must be Date or Price.
constexpr ListColumnSpec Whole(const char* name, ListValueKind kind, DWORD ChartSettingsRec::*word, DWORD bits,
                               LONG (*value)(const KChartSeries&, int)) {
  return {name, kind, word, bits, false, 0, value, nullptr};
}

// The counterpart for float values: kind is fixed to Float and the whole-number reader stays null.
// weeklyOnly comes last here only so that it can default to false; the row still stores it before
// item.
constexpr ListColumnSpec Real(const char* name, DWORD ChartSettingsRec::*word, DWORD bits, BYTE item,
                              float (*value)(const KChartSeries&, const Ind&, int), bool weeklyOnly = false) {
  return {name, ListValueKind::Float, word, bits, weeklyOnly, item, nullptr, value};
}

}  // namespace

// A row's position is its catalogue index: row 0 must stay the date, which MergeListColumns puts
// first, and row 1 is what ListColumnIndex gives for an unknown name. The row count must equal
// kListCatalogueCount, since a row left unfilled would have a null name that FindListColumn would
// compare. Bits often join several flags: 0x30 needs both 0x10 and 0x20, so a word of 0x31 shows
// "株平(長)" but not "株平(短)", which needs 0x50.
const ListColumnSpec kListCatalogue[kListCatalogueCount] = {
    Whole("日付", ListValueKind::Date, nullptr, 0, [](const KChartSeries& s, int b) { return LONG(s.date[b]); }),
    Whole("始値", ListValueKind::Price, kListPrice, 0x1, [](const KChartSeries& s, int b) { return LONG(s.open[b]); }),
    Whole("高値", ListValueKind::Price, kListPrice, 0x1, [](const KChartSeries& s, int b) { return LONG(s.high[b]); }),
    Whole("安値", ListValueKind::Price, kListPrice, 0x1, [](const KChartSeries& s, int b) { return LONG(s.low[b]); }),
    Whole("終値", ListValueKind::Price, kListPrice, 0x1, [](const KChartSeries& s, int b) { return LONG(s.close[b]); }),
    Real("株変", kListPrice, 0x101, 21, [](const KChartSeries&, const Ind& i, int b) { return i.priceChange.changeRate[b]; }),
    Real("株平(長)", kListPrice, 0x30, 0, [](const KChartSeries&, const Ind& i, int b) { return i.priceAverage[0].average[b]; }),
    Real("株平(短)", kListPrice, 0x50, 0, [](const KChartSeries&, const Ind& i, int b) { return i.priceAverage[1].average[b]; }),
    Real("株平(任)", kListPrice, 0x90, 0, [](const KChartSeries&, const Ind& i, int b) { return i.priceAverage[2].average[b]; }),
    Real("出来高", kListVolume, 0x1, 0, [](const KChartSeries& s, const Ind&, int b) { return s.volume[b]; }),
    Real("出変", kListVolume, 0x101, 22, [](const KChartSeries&, const Ind& i, int b) { return i.volumeChange.changeRate[b]; }),
    Real("出平(長)", kListVolume, 0x30, 0, [](const KChartSeries&, const Ind& i, int b) { return i.volumeAverage[0].average[b]; }),
    Real("出平(短)", kListVolume, 0x50, 0, [](const KChartSeries&, const Ind& i, int b) { return i.volumeAverage[1].average[b]; }),
    Real("出平(任)", kListVolume, 0x90, 0, [](const KChartSeries&, const Ind& i, int b) { return i.volumeAverage[2].average[b]; }),
    Real("ｻｲｺﾛ(勝)", kListAnalys, 0x3, 9, [](const KChartSeries&, const Ind& i, int b) { return i.psychoLine.value[b]; }),
    Real("ｻｲｺﾛ(値)", kListAnalys, 0x5, 10, [](const KChartSeries&, const Ind& i, int b) { return i.priceMovePsycho.value[b]; }),
    Real("株ｶｲﾘ(長)", kListAnalys, 0x30, 3, [](const KChartSeries&, const Ind& i, int b) { return i.priceAverage[0].deviation[b]; }),
    Real("株ｶｲﾘ(短)", kListAnalys, 0x50, 4, [](const KChartSeries&, const Ind& i, int b) { return i.priceAverage[1].deviation[b]; }),
    Real("株ｶｲﾘ(任)", kListAnalys, 0x90, 5, [](const KChartSeries&, const Ind& i, int b) { return i.priceAverage[2].deviation[b]; }),
    Real("VR(長)", kListAnalys, 0x300, 11, [](const KChartSeries&, const Ind& i, int b) { return i.volumeRatio[0].value[b]; }),
    Real("VR(短)", kListAnalys, 0x500, 12, [](const KChartSeries&, const Ind& i, int b) { return i.volumeRatio[1].value[b]; }),
    Real("VR(任)", kListAnalys, 0x900, 13, [](const KChartSeries&, const Ind& i, int b) { return i.volumeRatio[2].value[b]; }),
    Real("RSI", kListAnalys, 0x1000, 14, [](const KChartSeries&, const Ind& i, int b) { return i.rsi.value[b]; }),
    Real("RCI(長)", kListAnalys, 0x30000, 15, [](const KChartSeries&, const Ind& i, int b) { return i.rci[0].value[b]; }),
    Real("RCI(短)", kListAnalys, 0x50000, 16, [](const KChartSeries&, const Ind& i, int b) { return i.rci[1].value[b]; }),
    Real("RCI(任)", kListAnalys, 0x90000, 17, [](const KChartSeries&, const Ind& i, int b) { return i.rci[2].value[b]; }),
    Real("SRV(K%)", kListAnalys, 0x300000, 18, [](const KChartSeries&, const Ind& i, int b) { return i.stochastics.percentK[b]; }),
    Real("SRV(D%)", kListAnalys, 0x500000, 19, [](const KChartSeries&, const Ind& i, int b) { return i.stochastics.percentD[b]; }),
    Real("SRV(SD%)", kListAnalys, 0x900000, 20, [](const KChartSeries&, const Ind& i, int b) { return i.stochastics.slowD[b]; }),
    Real("VK(長)", kListAnalys, 0x3000000, 6, [](const KChartSeries&, const Ind& i, int b) { return i.volumeAverage[0].deviation[b]; }),
    Real("VK(短)", kListAnalys, 0x5000000, 7, [](const KChartSeries&, const Ind& i, int b) { return i.volumeAverage[1].deviation[b]; }),
    Real("VK(任)", kListAnalys, 0x9000000, 8, [](const KChartSeries&, const Ind& i, int b) { return i.volumeAverage[2].deviation[b]; }),
    Real("信用残(売)", kListAnalys, 0x30000000, 0, [](const KChartSeries&, const Ind& i, int b) { return i.marginSell[b]; }, true),
    Real("信用残(買)", kListAnalys, 0x50000000, 0, [](const KChartSeries&, const Ind& i, int b) { return i.marginBuy[b]; }, true),
};

int FindListColumn(const char* name) {
  if (name == nullptr) return -1;
  for (int c = 0; c < kListCatalogueCount; ++c) {
    // The compare stops after kListNameSize bytes, so a name that fills its whole table slot
    // without a terminator is not read past its end.
    if (std::strncmp(name, kListCatalogue[c].name, kListNameSize) == 0) return c;
  }
  return -1;
}

short ListColumnIndex(const char* name) {
  const int c = FindListColumn(name);
  // The result can always be used as an index. Code that must tell an unknown name from "始値" has
  // to call FindListColumn instead.
  return static_cast<short>(c < 0 ? 1 : c);
}

bool ListColumnShown(int c, const ListSettingsRec& settings, int barKind) {
  if (c < 0 || c >= kListCatalogueCount) return false;
  const ListColumnSpec& spec = kListCatalogue[c];
  if (spec.weeklyOnly && barKind != 1) return false;
  // The null test comes first because a row without a display word has nothing to apply the member
  // pointer to.
  return spec.word == nullptr || (settings.*spec.word & spec.bits) == spec.bits;
}

// Example: with only bit 0x1 of the price word set and a previous order of 日付, 終値, 始値, the result
// is 日付, 終値, 始値, 高値, 安値 and the return value is 5.
int MergeListColumns(const ListSettingsRec& settings, int barKind, const ListColumnNames& previous, int count,
                     ListColumnNames& out) {
  bool candidate[kListCatalogueCount];
  for (int c = 0; c < kListCatalogueCount; ++c) candidate[c] = ListColumnShown(c, settings, barKind);
  // The whole table is cleared before previous is read, so sharing memory between the two would
  // lose the old order.
  std::memset(out, 0, sizeof out);
  int n = 0;
  auto take = [&](int c) {
    std::snprintf(out[n++], kListNameSize, "%s", kListCatalogue[c].name);
    // Clearing the mark lets a column be taken only once, so a name repeated in previous is
    // dropped the second time and n cannot exceed the catalogue count, well below kListMaxColumns.
    candidate[c] = false;
  };
  take(0);
  // The whole previous order is walked, so a column keeps its place however many others left.
  for (int i = 1; i < count && i < kListMaxColumns; ++i) {
    // One byte more than a slot, so that a name filling all 32 bytes still ends in a zero.
    char name[kListNameSize + 1] = {};
    std::memcpy(name, previous[i], kListNameSize);
    const int c = FindListColumn(name);
    if (c >= 0 && candidate[c]) take(c);
  }
  for (int c = 1; c < kListCatalogueCount; ++c) {
    if (candidate[c]) take(c);
  }
  return n;
}

void FormatListCell(int c, const KChartSeries& s, const CKChartIndicators& ind, int b, char* out, std::size_t size) {
  if (size == 0) return;
  out[0] = '\0';
  // The limit on b is the room of the series arrays, not the number of bars loaded. Anything out
  // of range leaves the empty string set above.
  if (c < 0 || c >= kListCatalogueCount || b < 0 || b >= kChartBars) return;
  const ListColumnSpec& spec = kListCatalogue[c];
  switch (spec.kind) {
    case ListValueKind::Date: {
      const LONG d = spec.intValue(s, b);
      // The date is a YYYYMMDD number: 19990105 splits into 1999, 1 and 5 and prints as "1999/ 1/
      // 5", padded with blanks rather than zeros.
      std::snprintf(out, size, "%4d/%2d/%2d", static_cast<int>(d / 10000), static_cast<int>(d / 100 % 100),
                    static_cast<int>(d % 100));
      break;
    }
    case ListValueKind::Price: std::snprintf(out, size, "%8d", static_cast<int>(spec.intValue(s, b))); break;
    // The width is a minimum: 12.34 becomes "  12.3", while a large volume simply takes more
    // characters.
    case ListValueKind::Float: std::snprintf(out, size, "%6.1f", static_cast<double>(spec.floatValue(s, ind, b))); break;
  }
}
