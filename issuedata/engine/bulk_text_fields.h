// Reading the fixed-column fields and the CR LF lines of the bulk text files.
#pragma once

#include <string_view>
#include <vector>

#include "platform/win/types.h"

// The code written for an issue without code ("????").
constexpr WORD kNoIssueCode = 0xFFFF;

// Parses a signed whole number that fills a fixed field, blanks allowed around it.
bool ParseFieldLong(std::string_view field, LONG& out);

// Parses a finite decimal number that fills a fixed field, blanks allowed around it ("nan" and
// "inf" are not numbers of these files).
bool ParseFieldDouble(std::string_view field, double& out);

// True for a date YYYYMMDD that exists, in the years the date library covers (1900-2199).
bool IsCalendarDate(LONG date);

// The code field of a line: a number 0-9999, or "????" as kNoIssueCode. False when neither.
bool ParseFieldCode(std::string_view field, WORD& out);

// Splits a text into its lines at CR LF, each kept without its CR LF. Returns false when the
// last line lacks its CR LF or a line holds a lone CR or LF.
bool SplitCrLfLines(std::string_view bytes, std::vector<std::string_view>& lines);

// Copies the 12-byte name field without its trailing blanks into a zero-terminated name.
void CopyNameField(std::string_view field, char (&name)[13]);

// The field without its leading and trailing blanks.
std::string_view TrimBlanks(std::string_view field);
