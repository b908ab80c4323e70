// What list boxes and combo boxes share: the order of a sorted list and the search of an item by
// its text, compared as Win32 does (CP932 bytes, letters in either case).
#pragma once

#include <string>

// <0, 0 or >0 as a sorts before, with or after b.
int CompareItemText(const std::string& a, const std::string& b);
// True when text starts with prefix (letters in either case).
bool ItemTextStartsWith(const std::string& text, const std::string& prefix);

// The row where text goes in a sorted list of count items: after the items that sort with it.
template <class TextAt>
int SortedInsertRow(int count, const std::string& text, TextAt textAt) {
  int low = 0;
  int high = count;
  while (low < high) {
    const int mid = (low + high) / 2;
    if (CompareItemText(textAt(mid), text) <= 0) {
      low = mid + 1;
    } else {
      high = mid;
    }
  }
  return low;
}

// The first item after start (-1: from the top; the search wraps round) whose text begins with
// text, or equals it when exact; -1 when none does.
template <class TextAt>
int FindItemText(int count, int start, const std::string& text, bool exact, TextAt textAt) {
  if (count <= 0) return -1;
  const int first = start < -1 || start >= count ? 0 : start + 1;
  for (int n = 0; n < count; ++n) {
    const int row = (first + n) % count;
    const std::string t = textAt(row);
    if (exact ? CompareItemText(t, text) == 0 : ItemTextStartsWith(t, text)) return row;
  }
  return -1;
}
