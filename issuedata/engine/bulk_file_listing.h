// The lines of the bulk-file lists: one per daily bulk file ("DS" files of the price folder's
// "DAYDT") or margin weekly file ("Ys" files of the margin folder's "DayDt"), giving its name, date,
// issue count and error count.
#pragma once

#include <string>
#include <vector>

struct BulkFileListing {
  std::vector<std::string> lines;  // "%11s  %8s  %5s  %5s" (margin: three blanks between)
  int matched = 0;                 // files whose names match, listed or not
};

// Lists the files of the day-file folder of root (at most 10000); a file that cannot be opened
// is left out.
BulkFileListing ListBulkFiles(const std::string& root, bool margin);

// The date of a bulk file's name ("DS200401.05" is 20040105): 0 when the name is not of that
// form.
long BulkFileNameDate(const std::string& name);
