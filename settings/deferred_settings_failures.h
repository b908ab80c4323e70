// Failed writes of the settings while the main window ends, told in one box: the journal's
// settings and the program's go into the one settings file one after the other, and the program's
// save, which comes last, tells every failure of them together with its own.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/win/types.h"

// A settings file's file-system path and the system error of writing it.
using SettingsFailure = std::pair<std::string, DWORD>;

// From now until TakeDeferredSettingsFailures, a failed write of the settings is noted here for
// the last save's box instead of being told by its writer. GUI thread.
void DeferSettingsFailures();
// Notes a failed write; false when no failures are being deferred: the writer tells it itself.
bool DeferSettingsFailure(const std::string& fsPath, DWORD error);
// Ends the deferral and returns what was noted, oldest first.
std::vector<SettingsFailure> TakeDeferredSettingsFailures();
