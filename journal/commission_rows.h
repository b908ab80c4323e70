// The bracket rows of a commission form as the form dialog edits them: the list line of a row,
// inserting and removing rows, and sorting and checking them.
#pragma once

#include <string>

#include "journal/engine/deal_records.h"

// A row whose four values are 0 is shown as its number only.
bool IsBlankBracket(const CommissionBracket& row);
// The list line of row index (0-19): "%02d:" with the row number, then the bounds, percent and
// fixed yen in fixed columns of the list's monospaced font.
std::string BracketLine(const CommissionBracket& row, int index);
// Inserts an empty row at index; the rows from there move down and the last row's content is lost.
void InsertBracket(CommissionForm& form, int index);
// Removes the row at index; the rows after it move up and the last row becomes empty.
void RemoveBracket(CommissionForm& form, int index);
// Sorts the rows (empty ones, whose bounds add up to 0, last; the others by ascending lower bound)
// and checks that each closed row's upper bound is the next row's lower bound. Returns the first
// conflicting row, -1 when the brackets join.
int ArrangeBrackets(CommissionForm& form);
