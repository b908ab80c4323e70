// The edits of a chart's trend-line table, each recording the one step that undo takes back.
#pragma once

#include <algorithm>
#include <cstdint>

#include "libs/slantbook/tline_records.h"
#include "platform/win/types.h"

// The view's table of up to 10 lines and its count, as the editor reaches them.
struct TLineTable {
  KChartTLine* lines;
  WORD* count;

  // The lines in use: the count, never beyond the table.
  int Size() const { return std::min<int>(*count, kChartTLineCapacity); }
  bool Full() const { return Size() >= kChartTLineCapacity; }
};

// What the last edit did, so that undo can take it back.
enum : WORD {
  kTLineUndoNone = 0,
  kTLineUndoChanged = 1,  // line index was changed; line is the other version
  kTLineUndoAdded = 2,    // line index was added
  kTLineUndoDeleted = 3,  // line was deleted from index
};

struct TLineUndo {
  WORD kind = kTLineUndoNone;
  std::int16_t index = -1;
  KChartTLine line{};
};

// Appends line: its index, or -1 (nothing changed) when the table is full.
int AppendTLine(TLineTable table, const KChartTLine& line, TLineUndo& undo);
// Puts line in place of line index (which must exist); undo keeps the old one.
void ChangeTLine(TLineTable table, int index, const KChartTLine& line, TLineUndo& undo);
// Deletes line index, the later lines moving down; false when there is no such line.
bool DeleteTLine(TLineTable table, int index, TLineUndo& undo);
// Takes the last edit back: a change swaps the two versions (so a second undo redoes it), an
// addition is deleted again and a deletion comes back at the end of the table (or, with the table
// full, is forgotten). True when the table changed.
bool UndoTLineEdit(TLineTable table, TLineUndo& undo);
