// The issue table's data tree inside a kill test's folder.
#pragma once

#include <cstdio>
#include <filesystem>
#include <string>

#include "issuedata/engine/issue_table.h"

// Makes the system, price and margin folders under folder (which ends in '/') and points the
// issue table at them, managing the markets the tests' dictionaries use.
inline void UseIssueTree(const std::string& folder) {
  for (const char* sub : {"SysDt", "price", "margin"}) std::filesystem::create_directories(folder + sub);
  std::snprintf(theIssueTable.SystemFolder, sizeof theIssueTable.SystemFolder, "%sSysDt/", folder.c_str());
  std::snprintf(theIssueTable.PriceFolder, sizeof theIssueTable.PriceFolder, "%sprice/", folder.c_str());
  std::snprintf(theIssueTable.MarginFolder, sizeof theIssueTable.MarginFolder, "%smargin/", folder.c_str());
  theIssueTable.ManagedMarkets = 0x2F;
}
