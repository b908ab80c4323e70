// What the journal's number edits take from a typed text. The text is reduced to its digits, one
// sign and one decimal point (a date to its digits); a value the field cannot hold is refused, and
// the field keeps its old value.
#pragma once

#include <string>

#include "platform/win/types.h"

// The largest amount an f64 field takes: 15 digits, every whole yen exact.
constexpr double kMaxTypedAmount = 999999999999999.0;

// A whole number of an i32 field (shares, unit prices, commissions, taxes): 0 to 2,147,483,647,
// decimals dropped; false for a negative or larger value. An empty text is 0.
bool ParseTypedWhole(const char* text, LONG& out);
// An amount of an f64 field (trade amounts, payment, receipt): 0 to kMaxTypedAmount.
bool ParseTypedAmount(const char* text, double& out);
// A date typed as exactly eight digits YYYYMMDD that name a day of the calendar.
bool ParseTypedDate(const char* text, LONG& out);
// Whole numbers as the journal's edits show them: with thousands separators.
std::string WholeText(double value);
