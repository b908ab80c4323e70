// The texts of the special-quote marks that an issue's mark bytes index, in a full-width and a
// half-width form. The real-time snapshot stores the table.
#pragma once

#include <cstddef>

#include "platform/win/types.h"

constexpr int kMaxQuoteMarks = 30;

struct QuoteMarkTable {
  char fullWidth[kMaxQuoteMarks][16];
  char halfWidth[kMaxQuoteMarks][8];
  WORD count;  // at most 30

  // The built-in marks: blank, blank, no value, no price yet, both quotes, special bid, special
  // ask, halted, bid quote only, ask quote only.
  QuoteMarkTable();
};
static_assert(sizeof(QuoteMarkTable) == 722);
static_assert(offsetof(QuoteMarkTable, halfWidth) == 480);
static_assert(offsetof(QuoteMarkTable, count) == 720);

extern QuoteMarkTable g_quoteMarkTable;
