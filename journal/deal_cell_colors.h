// The colours a journal list cell is drawn in: its own, or the system's menu or highlight colours
// by its look.
#pragma once

#include "journal/engine/deal_book.h"

struct DealCellColors {
  COLORREF text;
  COLORREF back;
};

DealCellColors CellColorsOf(const DealCell& cell);
