// Where the keys are in a list (inside platform/afx): a list that has the focus shows it also
// while it has no current row, as a Win32 list does round its first row's place even when empty.
#pragma once

class QAbstractItemView;

// Draws, after the view's own paint, a dotted rectangle round the first row's place (one line of
// the view's font where it has no rows) while view has the focus and no current row.
void AfxPaintListFocusSign(QAbstractItemView* view);
