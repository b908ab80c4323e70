/*
 * Small helpers for the query pages that keep no state between calls: item names and slider
 * ranges, conversion between bounds and text, and list columns. BDABoundTexts prepares stored
 * bounds for display, and ReadBoundText checks a typed one before it is used as a number.
 */
#include "analysis/bda_item_texts.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "platform/afx/controls.h"
#include "platform/afx/dc.h"

CString BDAItemName(int item) {
  CString name;
  if (item >= 1 && item <= 26) name.LoadString(static_cast<UINT>(2000 + item));
  return name;
}

// The order of the tests matters: 15-17 match the first one and get -100 to 100, so the second
// covers only 9, 10, 14 and 18-20. Item 11 has 0 to 1000 on daily bars and -100 to 100 on others.
// On false the outputs stay untouched.
bool BDAItemRange(int item, WORD barKind, int* maximum, int* minimum) {
  int hi = 100;
  int lo = 0;
  if ((item >= 3 && item <= 8) || (item >= 15 && item <= 17) || item == 21) {
    lo = -100;
  } else if (item == 9 || item == 10 || (item >= 14 && item <= 20)) {
    lo = 0;
  } else if (item >= 11 && item <= 13) {
    // Daily volume ratios run far above 100.
    if (barKind == 0) hi = 1000; else lo = -100;
  } else if (item == 22) {
    hi = 1000;
  } else {
    return false;
  }
  *maximum = hi;
  *minimum = lo;
  return true;
}

bool ReadBoundText(const char* text, double* value) {
  while (*text == ' ' || *text == '\t') ++text;
  if (*text == '\0') return false;
  // Only decimal notation: strtod would also take "nan", "inf" and hexadecimal.
  for (const char* p = text; *p != '\0'; ++p) {
    if (std::strchr("0123456789+-.eE \t", *p) == nullptr) return false;
  }
  char* end = nullptr;
  // strtod sets errno only on an error, so an old value must be cleared first.
  errno = 0;
  const double v = std::strtod(text, &end);
  while (*end == ' ' || *end == '\t') ++end;
  // "1 2" passes the character filter but leaves "2" unread, "+-" yields no number at all, and
  // "1e999" overflows; all three are refused.
  if (end == text || *end != '\0' || errno == ERANGE || !std::isfinite(v)) return false;
  *value = v;
  return true;
}

void BDABoundTexts(const BDACondition& condition, int item, char* first, char* second) {
  condition.FormatBounds(static_cast<BYTE>(item), first, second, BDACondition::kBoundTextSize);
  for (char* text : {first, second}) {
    // Source and target overlap, hence memmove; the extra byte carries the terminator.
    const std::size_t blanks = std::strspn(text, " ");
    std::memmove(text, text + blanks, std::strlen(text + blanks) + 1);
  }
}

void AddTitledColumns(CListCtrl& list, std::initializer_list<const char*> titles) {
  list.SetExtendedStyle(list.GetExtendedStyle() | LVS_EX_FULLROWSELECT);
  CDC* dc = list.GetDC();
  int column = 0;
  for (const char* title : titles) list.InsertColumn(column++, title, LVCFMT_LEFT, dc->GetTextExtent(title).cx + 15);
  list.ReleaseDC(dc);
}
