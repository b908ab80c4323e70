/*
 * Edits the trend-line table in place and keeps a one-step undo record. TLineTable is passed by
 * value, but its pointers reach the caller's lines and count. Undo runs through the same append
 * and delete functions, which write the opposite record, so a further undo reverses it.
 */
#include "chart/tline_edits.h"

#include <algorithm>
#include <utility>

int AppendTLine(TLineTable table, const KChartTLine& line, TLineUndo& undo) {
  if (table.Full()) return -1;
  const int index = table.Size();
  table.lines[index] = line;
  *table.count = static_cast<WORD>(index + 1);
  undo = TLineUndo{kTLineUndoAdded, static_cast<std::int16_t>(index), line};
  return index;
}

void ChangeTLine(TLineTable table, int index, const KChartTLine& line, TLineUndo& undo) {
  undo = TLineUndo{kTLineUndoChanged, static_cast<std::int16_t>(index), table.lines[index]};
  table.lines[index] = line;
}

bool DeleteTLine(TLineTable table, int index, TLineUndo& undo) {
  const int size = table.Size();
  if (index < 0 || index >= size) return false;
  undo = TLineUndo{kTLineUndoDeleted, static_cast<std::int16_t>(index), table.lines[index]};
  // The removed line is already in undo; copying forwards is right for this overlap, as the target
  // lies below the source.
  std::copy(table.lines + index + 1, table.lines + size, table.lines + index);
  table.lines[size - 1] = KChartTLine{};
  *table.count = static_cast<WORD>(size - 1);
  return true;
}

bool UndoTLineEdit(TLineTable table, TLineUndo& undo) {
  const bool inTable = undo.index >= 0 && undo.index < table.Size();
  switch (undo.kind) {
    case kTLineUndoChanged:
      if (!inTable) break;
      std::swap(table.lines[undo.index], undo.line);
      return true;
    case kTLineUndoAdded:
      if (!inTable) break;
      return DeleteTLine(table, undo.index, undo);
    case kTLineUndoDeleted:
      if (table.Full()) break;
      // The line passed here lives inside undo, so AppendTLine must store it before it rewrites
      // undo.
      AppendTLine(table, undo.line, undo);
      return true;
    default:
      break;
  }
  undo = TLineUndo{};
  return false;
}
