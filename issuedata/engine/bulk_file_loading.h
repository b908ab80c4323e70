// Reading a bulk text file whole, refusing one larger than its format allows.
#pragma once

#include <cstddef>
#include <string>

#include "issuedata/engine/running_data_job.h"

enum class LoadResult { Ok, CannotOpen, TooLarge };

// The file's bytes in out. CannotOpen when it is missing or unreadable, TooLarge (nothing read)
// when it holds more than maxBytes.
LoadResult LoadBulkFile(const char* path, std::size_t maxBytes, std::string& out);

// The last n bytes of a path (the whole path when shorter), as the job's title names a file.
std::string PathTail(const char* path, std::size_t n);

// Ends a conversion that skipped damaged lines by saying how many, on the job's status line and
// the status panel's, which outlasts the job; nothing when none was skipped.
void ReportSkippedLines(RunningDataJob& job, int skipped);
