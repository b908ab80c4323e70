// The temporaries of safe writes carry their writer's pid in their names, so that one left by a
// writer that died half-way (killed, or the machine stopped) is known and removed.
#pragma once

#include <string>
#include <string_view>

// The hidden name of a temporary of this process for a write of the file named base.
std::string TemporaryName(std::string_view base, unsigned int salt);
// A salt for the next temporary of this process: a counter that starts at a random number, so
// that names seldom meet those a dead writer of the same pid left.
unsigned int NextTemporarySalt();

// Removes the temporaries in folder whose writers no longer run. With everyTime (the user's own
// entries, written seldom and flushed) the folder is looked at each time; otherwise when this
// process first writes there and then at most once a minute, so the thousands of writes of a data
// job read a folder once.
void RemoveLeftoverTemporaries(const std::string& folder, bool everyTime);

// The same at a start, in folder and every folder below it (symbolic links are not followed): the
// temporaries a writer killed before it could commit are gone, whether or not anything is written
// there again.
void RemoveLeftoverTemporariesUnder(const std::string& folder);
