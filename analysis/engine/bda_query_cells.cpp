// The texts the analysis list's condition rows show for the current query.
#include "analysis/engine/bda_query.h"

#include "analysis/engine/period_words.h"

#include <cstdio>
#include <cstring>

namespace {

// The text after its leading blanks.
const char* Trimmed(const char* text) {
  while (*text == ' ') ++text;
  return text;
}

}  // namespace

// The text is emptied before the row kind is looked at, so a disabled condition or an unknown row
// kind shows a blank cell.
void CBDAQuery::CellText(int rowKind, BYTE item, char* text, std::size_t size, bool* centred) const {
  if (barKind < 0 || barKind > 2 || size == 0) return;
  text[0] = '\0';
  *centred = false;
  const bool cross = item >= 23 && item <= 26;
  char first[BDACondition::kBoundTextSize];
  char second[BDACondition::kBoundTextSize];
  switch (rowKind) {
    case 1:
      *centred = true;
      // Item 20 has the same period word as item 3, yet its cell stays blank.
      if (item >= 3 && item <= 22 && item != 20) {
        std::snprintf(text, size, "%d", static_cast<SHORT>(PeriodWord(periods[barKind], PeriodWordOf(item))));
      }
      break;
    case 2: {
      const BDACondition& c = search[barKind];
      if (c.enable[item] == 0) break;
      c.FormatBounds(item, first, second, sizeof first);
      if (cross) {
        *centred = true;
        // Bounds are compared as text, so the padding blanks must go first. The pair first 2,
        // second 1 means an upward cross, as in CBDAData::Search; any other pair shows as
        // downward.
        bool up = std::strcmp(Trimmed(second), "1") == 0 && std::strcmp(Trimmed(first), "2") == 0;
        std::snprintf(text, size, "%s", up ? "上昇" : "下降");
      } else if (item >= 1 && item <= 22) {
        // The second bound is the lower end: first 10 and second 5 read as 5～10.
        std::snprintf(text, size, "%s～%s", Trimmed(second), Trimmed(first));
      }
      break;
    }
    case 4: {
      const BDACondition& c = highLow[barKind];
      if (c.enable[item] == 0 || cross || item < 1 || item > 26) break;
      c.FormatBounds(item, first, second, sizeof first);
      // A value at or above the second bound is a high hit and one at or below the first a low
      // hit, hence the arrows.
      std::snprintf(text, size, "↑%s ↓%s", Trimmed(second), Trimmed(first));
      break;
    }
    case 8:
      *centred = true;
      if (rankItem == item) std::snprintf(text, size, "%s", rankOrder != 0 ? "↑" : "↓");
      break;
    default:
      break;
  }
}
