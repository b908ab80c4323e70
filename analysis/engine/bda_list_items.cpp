/*
 * Keeps a column choice in two tables that must agree: a flag per item and the item of each
 * column. Place sets both, and SetDefault clears them before filling columns from 0.
 */
#include "analysis/engine/bda_list_items.h"

#include <cstring>

namespace {
// The position is the column: item 9 at index 4 becomes column 4.
constexpr BYTE kDefaultColumns[] = {1, 2, 3, 4, 9, 10, 11, 12, 14, 15, 16, 18, 21, 22, 23, 24, 25, 26};
}

void BDAListItems::SetDefault() {
  Clear();
  int column = 0;
  for (BYTE item : kDefaultColumns) Place(item, column++);
}

void BDAListItems::Clear() {
  std::memset(shown, 0, sizeof shown);
  std::memset(order, 0, sizeof order);
}

void BDAListItems::Place(BYTE item, int column) {
  if (column < 0 || column >= 26) return;
  shown[item] = 1;
  order[column] = item;
}

int BDAListItems::ColumnOf(BYTE item) const {
  for (int j = 0; j < 26; ++j) {
    if (order[j] == item) return j;
  }
  return -1;
}

bool BDAListItems::operator==(const BDAListItems& other) const {
  return std::memcmp(shown + 1, other.shown + 1, sizeof shown - 1) == 0 &&
         std::memcmp(order, other.order, sizeof order) == 0;
}
