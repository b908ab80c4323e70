// The mark of an after-close import whose day is going into the price files: written before the
// first price file changes, removed once the whole import has ended (every file holds the day,
// the analysis has run and the week's margin data is in the margin files). A run that ends
// between the two (a kill, a failed job) leaves it for the next start, which finishes the import
// from the day's bulk file or tells that it could not.
#pragma once

#include <string>

#include "platform/win/types.h"

struct UnfinishedImport {
  LONG day = 0;           // the imported day, yyyymmdd
  std::string dailyFile;  // the day's bulk file the import reads
};

// The mark's file in the system folder.
std::string UnfinishedImportMarkPath(const char* systemFolder);
// Writes the mark into the system folder (safely, flushed): false, with the system's error as the
// last error, when it cannot be written.
bool MarkImportUnfinished(const char* systemFolder, const UnfinishedImport& import);
// The mark of an import that did not finish: false when there is none (or none that reads whole).
bool FindUnfinishedImport(const char* systemFolder, UnfinishedImport& import);
// Removes the mark: the import has ended, or the user was told it did not.
void ClearUnfinishedImport(const char* systemFolder);
