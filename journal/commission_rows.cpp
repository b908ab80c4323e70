/*
 * Edits and checks the bracket rows of one form in place. Inserting and removing shift rows inside
 * the fixed array, so the row count stays the same and unused rows are zeroed. ArrangeBrackets
 * sorts first and checks afterwards, since its check compares each row only with its neighbour.
 */
#include "journal/commission_rows.h"

#include <utility>

#include "widgets/engine/num_text.h"

namespace {

// The bounds' columns when a bound is open: as wide as a value and its unit.
constexpr const char* kNoLower = "              　　　　";
constexpr const char* kNoUpper = "              　　　 ";

bool IsEmptyRange(const CommissionBracket& row) { return row.lower + row.upper == 0; }

}  // namespace

bool IsBlankBracket(const CommissionBracket& row) {
  return row.lower == 0 && row.upper == 0 && row.percent == 0 && row.fixedYen == 0;
}

std::string BracketLine(const CommissionBracket& row, int index) {
  char text[64];
  std::snprintf(text, sizeof text, "%02d:", index + 1);
  std::string line = text;
  if (IsBlankBracket(row)) return line;
  // The buffer is reused for every number, so each result is copied into the line before the next
  // call. A bound of 0 counts as open and gets blanks of the column's width.
  line += row.lower > 0 ? std::string(g_NumText.FormatDouble(row.lower, text, 14, 0)) + "円を超え" : kNoLower;
  line += row.upper > 0 ? std::string(g_NumText.FormatDouble(row.upper, text, 14, 0)) + "円以下 " : kNoUpper;
  line += std::string(g_NumText.FormatDoublePlain(row.percent, text, 7, 3)) + "％ ＋ ";
  line += std::string(g_NumText.FormatDouble(row.fixedYen, text, 9, 0)) + "円";
  return line;
}

void InsertBracket(CommissionForm& form, int index) {
  if (index < 0 || index >= kBracketRows) return;
  // Runs from the bottom up so that each row is copied before it is overwritten; at the last index
  // nothing moves and the row is only cleared.
  for (int r = kBracketRows - 1; r > index; --r) form.rows[r] = form.rows[r - 1];
  form.rows[index] = {};
}

void RemoveBracket(CommissionForm& form, int index) {
  if (index < 0 || index >= kBracketRows) return;
  for (int r = index; r < kBracketRows - 1; ++r) form.rows[r] = form.rows[r + 1];
  form.rows[kBracketRows - 1] = {};
}

int ArrangeBrackets(CommissionForm& form) {
  CommissionBracket* rows = form.rows;
  // Exchange sort: a later row comes first when its lower bound is smaller, or when this row is
  // empty and the later one is not.
  for (int i = 0; i < kBracketRows - 1; ++i) {
    for (int j = i + 1; j < kBracketRows; ++j) {
      const bool emptyHere = IsEmptyRange(rows[i]);
      const bool emptyThere = IsEmptyRange(rows[j]);
      if ((emptyHere && !emptyThere) || (!emptyHere && !emptyThere && rows[j].lower < rows[i].lower))
        std::swap(rows[i], rows[j]);
    }
  }
  int used = 0;
  while (used < kBracketRows && !(rows[used].lower == 0 && rows[used].upper == 0)) ++used;
  for (int r = 0; r < used; ++r) {
    const bool last = r == used - 1;
    // Only the last used row may have an open upper bound of 0; in the others the lower bound must
    // be below the upper.
    if (rows[r].lower >= rows[r].upper && !(last && rows[r].upper == 0)) return r;
    // Rows 0-100, 100-200, 200-0 join and give -1, while 0-100, 150-0 give 1, the row that fails
    // to continue its predecessor.
    if (!last && rows[r].upper != rows[r + 1].lower) return r + 1;
  }
  return -1;
}
