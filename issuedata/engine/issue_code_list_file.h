// The system folder's lists of issues by market and code: "PlSel.dat", the issues the converter
// takes from the day files, and "SYList.dat", the issues with weekly margin balances. Each is text,
// a first line naming the list ("PlSel 1" or "SYList 1"), then one line "<market> <code>" per issue
// in list order, each ending in "\n".
#pragma once

#include <string>
#include <vector>

#include "platform/win/types.h"

constexpr char kConverterListFile[] = "PlSel.dat";
constexpr char kMarginListFile[] = "SYList.dat";

struct IssueCodeListEntry {
  WORD market;
  WORD code;
  bool operator==(const IssueCodeListEntry&) const = default;
};

// The first line of a list file by its file name ("PlSel 1" for "PlSel.dat").
std::string IssueCodeListHeader(const std::string& fileName);

// Writes the list as the file folder + fileName, safely and flushed: 1, or 0 with the last error
// (the previous file then stays).
DWORD WriteIssueCodeList(const std::string& folder, const std::string& fileName,
                         const std::vector<IssueCodeListEntry>& entries);
// Reads a list file: 1 and its entries; 0 when it cannot be read (the last error) or its first line
// is not its header (ERROR_INVALID_DATA). Lines that do not parse whole (a market above 5, a code
// above 9999) are skipped; at most 9999 entries are taken.
DWORD ReadIssueCodeList(const std::string& folder, const std::string& fileName,
                        std::vector<IssueCodeListEntry>& entries);
