// The search behind the issue look-up: the entries of a source (the issue table, the maintenance
// edit records or the current group list) that a typed code prefix or part of a name or reading
// finds, and the hit line the look-up lists for each.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/win/types.h"

// The sources a look-up searches.
inline constexpr BYTE kCallSourceIssues = 0;
inline constexpr BYTE kCallSourceEditRecords = 1;
inline constexpr BYTE kCallSourceGroup = 2;

// One entry a look-up may list. The texts belong to the source and stay while it is searched.
struct CallEntry {
  SHORT index;  // its index in the source
  WORD code;
  BYTE flags;
  const char* name;
  const char* reading;
};

// The entries of a source that a look-up may list, in the source's order: the issues with a code
// (source 0), the edit records that have a code and are not deleted (source 1; none outside a
// maintenance run), the current group's positions (source 2). Any other source has none.
std::vector<CallEntry> CollectCallEntries(BYTE source);

// What a keystroke does with the typed text.
enum class CallSearchResult {
  Listed,     // hits holds the positions in entries of the hits, in order
  ClearText,  // a code of five digits or more: the text is to be cleared, nothing is listed
};

// Searches entries for text (at most 128 bytes are taken). A code search (nameSearch false) lists
// the codes that start with the 1-4 typed digits; a text that is not all digits lists nothing. A
// name search lists the entries whose name or reading starts with a text of one byte or one
// double-byte character, or else contains the text starting on a character boundary. An empty
// text lists nothing.
CallSearchResult SearchCallEntries(const std::vector<CallEntry>& entries, bool nameSearch, std::string_view text,
                                   std::vector<int>& hits);

// The hit line of an entry: "%s  %d  %s %s" with the market's short name, the code, the name padded
// with blanks to 12 bytes, and the reading.
std::string FormatCallHit(const CallEntry& entry);
