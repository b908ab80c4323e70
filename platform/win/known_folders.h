// The folders the system finds rather than being told: its own, the user's documents, the settings.
#pragma once

#include <string>

// The full path of the running program file (CP932), from /proc/self/exe; empty when unknown.
std::string GetProgramFilePath();

// The folder of the running program file, ending in '/'; empty when unknown.
std::string GetProgramFolder();

// The user's documents folder (CP932, no trailing '/'), as xdg-user-dir DOCUMENTS finds it:
// XDG_DOCUMENTS_DIR of $XDG_CONFIG_HOME/user-dirs.dirs (else ~/.config/user-dirs.dirs), else
// $HOME/Documents; empty when $HOME is not set.
std::string GetDocumentsFolder();

// The settings folder (CP932, ending in '/'), home of the registry file and the account store:
// $TESVANE_CONFIG_DIR, else $XDG_CONFIG_HOME/tesvane, else $HOME/.config/tesvane. It may not
// exist yet; empty when none of the variables is set.
std::string GetSettingsFolder();
