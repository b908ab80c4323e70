// Which analysis items the list shows, and in which column order.
#pragma once

#include "platform/win/types.h"

struct BDAListItems {
  BYTE shown[256];  // shown[k] = 1: item k is a column (only 1..26 are used)
  BYTE order[256];  // order[j]: the item of column j (j < 26); 0 ends the list

  // The default columns: 18 items, price and volume first, the four crosses last.
  void SetDefault();
  // Every flag and column cleared.
  void Clear();
  // Shows item k in column j; columns from 26 on are refused.
  void Place(BYTE item, int column);
  // The first column that holds item k, -1 when none of the 26 does.
  int ColumnOf(BYTE item) const;

  // Tables differ when any of shown[1..255] or order[0..255] differ (shown[0] is never set).
  bool operator==(const BDAListItems& other) const;
};

static_assert(sizeof(BDAListItems) == 512);
