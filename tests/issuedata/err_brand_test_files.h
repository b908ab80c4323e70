// "ErrBrand.dat" fixtures for the error-issue dialogs: a system folder of their own and history
// files of records, and reading printed pages back.
#pragma once

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "issuedata/engine/issue_table.h"
#include "platform/win/text.h"
#include "tests/support/scratch_folder.h"

// The records " <date>, 東１, <code>, <name>" of count issues from code 1301 on, on each date.
inline std::string ErrBrandRecords(const std::vector<long>& dates, int count) {
  std::string text;
  for (long date : dates) {
    for (int i = 0; i < count; ++i) {
      text += " " + std::to_string(date) + ", 東１, " + std::to_string(1301 + i) + ", 見本商事    \r\n";
    }
  }
  return text;
}

// Points the issue table's system folder at a scratch folder for one test.
class ErrBrandFolder {
 public:
  ErrBrandFolder() {
    std::snprintf(theIssueTable.SystemFolder, sizeof theIssueTable.SystemFolder, "%s/", folder_.path().c_str());
  }
  ~ErrBrandFolder() { theIssueTable.SystemFolder[0] = '\0'; }
  void Put(const std::string& text) const { folder_.Put("ErrBrand.dat", text); }
  std::string operator+(const std::string& name) const { return folder_ + name; }

 private:
  ScratchFolder folder_;
};

// The pages of a printed PDF's text, in UTF-8.
inline std::vector<std::string> PdfPages(const std::string& text) {
  std::vector<std::string> pages;
  std::stringstream in(text);
  std::string page;
  while (std::getline(in, page, '\f')) {
    if (!page.empty()) pages.push_back(page);
  }
  return pages;
}

// The number of times text occurs in page.
inline int Occurrences(const std::string& page, const std::string& text) {
  int n = 0;
  for (std::size_t at = page.find(text); at != std::string::npos; at = page.find(text, at + 1)) ++n;
  return n;
}
