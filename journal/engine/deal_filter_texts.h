// The texts of the filter fields over the journal lists: the trade file, the buy and settle
// years, the order kind, the state and the tax kind, as the filter bar shows them and the print's
// filter lines repeat them.
#pragma once

#include <string>

#include "journal/engine/deal_book.h"

struct DealFilterField {
  const char* caption;  // "ﾌｧｲﾙ名", "仕込年度", ...
  std::string value;    // "全て" when that filter is off
};

// Field 0 the file title, 1 buy year, 2 settle year, 3 order kind, 4 state, 5 tax kind; any other
// field has an empty caption and value.
DealFilterField DealFilterFieldText(const CDealBook& book, int field);
