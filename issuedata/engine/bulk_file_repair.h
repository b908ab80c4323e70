// Repair of daily bulk and margin weekly files: issues listed without a code get theirs back by
// name where the issue table knows them, and the lines are put in market and code order.
#pragma once

#include <string>

#include "issuedata/engine/running_data_job.h"

// The repaired text of one file: every line kept byte for byte except the count line and the
// lines whose code was found. margin selects the margin weekly format. Returns false (out
// untouched) for a file that is not of the format.
bool RepairBulkText(const std::string& text, bool margin, std::string& out);

// Repairs the job's files (names in the "DAYDT" folder of the price folder, or of the margin
// folder for the margin op), each rewritten whole. Returns 1, or 0 when stopped or failed.
int RepairBulkFiles(RunningDataJob& job);
