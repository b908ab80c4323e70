#include "chart/tline_edits.h"

#include <gtest/gtest.h>

namespace {

KChartTLine Line(DWORD n) { return KChartTLine{20240100 + n, static_cast<LONG>(n), 20240200 + n, static_cast<LONG>(n)}; }

// A view's table of lines 1..n.
struct Lines {
  explicit Lines(int n) : count(static_cast<WORD>(n)) {
    for (int i = 0; i < n; ++i) lines[i] = Line(static_cast<DWORD>(i + 1));
  }
  KChartTLine lines[kChartTLineCapacity]{};
  WORD count;
};

TEST(TLineEditsTest, UndoTakesBackAnAdditionADeletionAndAChange) {
  Lines view(3);
  TLineTable t{view.lines, &view.count};
  TLineUndo undo;
  // A deleted line comes back at the end, not at its old place; a second undo deletes it again.
  ASSERT_TRUE(DeleteTLine(t, 0, undo));
  EXPECT_EQ(view.count, 2);
  EXPECT_EQ(view.lines[0].price1, 2);
  EXPECT_EQ(view.lines[2].date1, 0u);  // the freed place is zero
  ASSERT_TRUE(UndoTLineEdit(t, undo));
  EXPECT_EQ(view.count, 3);
  EXPECT_EQ(view.lines[2].price1, 1);
  EXPECT_EQ(undo.kind, kTLineUndoAdded);
  ASSERT_TRUE(UndoTLineEdit(t, undo));
  EXPECT_EQ(view.count, 2);
  EXPECT_EQ(undo.kind, kTLineUndoDeleted);

  // A change swaps, so undo and undo again is a redo.
  ChangeTLine(t, 1, Line(9), undo);
  ASSERT_TRUE(UndoTLineEdit(t, undo));
  EXPECT_EQ(view.lines[1].price1, 3);
  ASSERT_TRUE(UndoTLineEdit(t, undo));
  EXPECT_EQ(view.lines[1].price1, 9);
}

TEST(TLineEditsTest, AFullTableTakesNoLineAndForgetsADeletionItCannotRestore) {
  Lines view(10);
  TLineTable t{view.lines, &view.count};
  TLineUndo undo;
  EXPECT_EQ(AppendTLine(t, Line(11), undo), -1);
  EXPECT_EQ(undo.kind, kTLineUndoNone);
  ASSERT_TRUE(DeleteTLine(t, 4, undo));
  AppendTLine(t, Line(12), undo);  // the table is full again; this addition is the undo step now
  undo = TLineUndo{kTLineUndoDeleted, 4, Line(5)};
  EXPECT_FALSE(UndoTLineEdit(t, undo));
  EXPECT_EQ(undo.kind, kTLineUndoNone);
  EXPECT_EQ(view.count, 10);
  EXPECT_FALSE(DeleteTLine(t, 10, undo));
  EXPECT_FALSE(DeleteTLine(t, -1, undo));
}

}  // namespace
