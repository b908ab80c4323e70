// Files that the companion downloads for the main program: each arrives in a folder of its own
// under the price-data folder ("TempDt/file/") and is checked against its kind there before it
// replaces the user's file, so a wrong answer of the server (a notice page sent as the file, a
// body many times too long) never replaces anything.
#pragma once

#include <string>

#include "issuedata/engine/running_data_job.h"
#include "platform/win/types.h"

// The folder the downloads arrive in, ending in '/' (its parent is made when missing, so the
// companion can write there); "TempDt/file" is its name under the price-data folder.
inline constexpr const char* kDownloadArrivalFolder = "TempDt/file";
std::string DownloadArrivalFolder();

// Removes the files in the arrival folder: what was refused, the rest of a dictionary update that
// stopped, whatever a run that ended on the way left there. A writer's temporaries go by their own
// rule.
void RemoveArrivedDownloads();

// Checks the sample price file "DD0<code>" that arrived and moves it over the price file
// (market 0, in the library's spelling): true when installed; false with why in reason (the
// arrived file is then removed and the old one left as it was).
bool InstallDownloadedSample(int code, std::string& reason);

// Why the arrived dictionary file of that name (one of the update's six) cannot replace the
// system folder's, or null when it can.
const char* DownloadedDictionaryDamage(const std::string& name, long long& records);

// The dictionary download's error box text, naming the arrived file and why it was refused.
std::string DictionaryDownloadError(const std::string& name, const char* why);

// The dictionary update's one change: the six arrived files checked together, then, under the
// change log of the system folder, put over the dictionary files, and the price and margin files
// of every issue whose market changed renamed to the new market; a run cut short anywhere is
// rolled back or completed at the next start. 1 when done; 0 after a box that names the file and
// why (nothing changed).
int InstallDownloadedDictionary(RunningDataJob& job);
