// The issue dictionary as one set of files: "MCode0.Dat" to "MCode5.Dat" and "PlSel.Dat".
#pragma once

#include <string>

#include "issuedata/engine/running_data_job.h"

// Copies the dictionary files found in sourceFolder into systemFolder (both ending in '/') as one
// set, each named on the status line with one step: every "MCode?.Dat" must hold whole 30-byte
// records (or only the probe text of an empty market), at most 9999 in all; each file is copied
// beside its target under a temporary name, and the temporaries replace the targets only once all
// are copied and on disk (one FileCommit). 0 when installed (or when the folder holds none); else
// the system error (ERROR_INVALID_DATA for a damaged file) with the file's name in failedName, the
// old set kept.
DWORD InstallDictionarySet(RunningDataJob& job, const std::string& sourceFolder,
                           const std::string& systemFolder, std::string* failedName);
