/*
 * Joins the price root and the subfolder without adding a separator, so the root must already end
 * in one.
 */
#include "analysis/engine/bda_folders.h"

#include "issuedata/engine/issue_table.h"

#include <cstring>

std::string AnalysisFolder() {
  const char* root = theIssueTable.PriceFolder;
  return std::string(root, strnlen(root, sizeof theIssueTable.PriceFolder)) + "Sysdt/";
}
