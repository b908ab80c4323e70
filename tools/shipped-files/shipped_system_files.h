// The system files that ship beside the programs and that the first start copies into the data
// folder: the dictionaries of markets 0, 1, 2, 3 and 5, "PlSel.dat", "UrlData.udb", the query
// files and "SYList.dat".
#pragma once

#include <span>
#include <string>

#include "tools/shipped-files/shipped_issues.h"

// The names of the built-in queries' files, the basic query first.
extern const char* const kShippedQueryNames[4];

// Writes every shipped system file into folder (ending in '/', created when missing), the
// dictionaries, issue lists and addresses of the issues given: true, or false after the first file
// that could not be written (the last error tells why).
bool WriteShippedSystemFiles(const std::string& folder, std::span<const ShippedIssue> issues = ShippedIssues());
