// What the query pages show of an analysis item: its name (string 2000 + k), the slider range it
// has on the search and high-and-low pages, and the reading of a typed bound.
#pragma once

#include <initializer_list>

#include "analysis/engine/bda_condition.h"
#include "platform/afx/cstring.h"
#include "platform/win/types.h"

class CListCtrl;

// The name of item k (1..26), empty for other numbers.
CString BDAItemName(int item);

// True for the crossing items (23..26), which take a direction instead of two bounds.
inline bool BDAItemIsCross(int item) { return item >= 23 && item <= 26; }

// The slider range of item k for a bar kind: false for the items without one (the price, the
// volume and the crosses).
bool BDAItemRange(int item, WORD barKind, int* maximum, int* minimum);

// True when text (leading and trailing blanks aside) is one whole finite number, stored in value;
// text, "nan", "inf" and an empty text are not.
bool ReadBoundText(const char* text, double* value);

// The condition's two bound texts of an item without their leading blanks (both empty when it is
// disabled); each buffer holds BDACondition::kBoundTextSize bytes.
void BDABoundTexts(const BDACondition& condition, int item, char* first, char* second);

// A page's list view: full-row selection and one column per title, each as wide as its title
// and 15 pixels.
void AddTitledColumns(CListCtrl& list, std::initializer_list<const char*> titles);
