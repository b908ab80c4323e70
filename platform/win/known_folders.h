// The folders the system finds rather than being told: its own and the user's documents.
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
