// What the main program decides before it opens any window of its own: the systems and screens it
// refuses, and the start mode the command line asks for.
#pragma once

#include <string>

#include "platform/win/runtime_dir.h"
#include "platform/win/types.h"

// The box text refusing a Windows version code ("お使いのOS(Windows95)では起動できません。", ...);
// empty when the code is accepted (6, 7, 11, 12 and the never-assigned 9 and 10).
std::string OsRefusalText(DWORD osKind);

// The box text refusing a screen below 800 x 600, with its size; empty when largeEnough is set.
// A display scale above 1 (scale screen pixels to one of the program's) is said to be why, with
// the screen's own size.
std::string ScreenRefusalText(DWORD largeEnough, LONG width, LONG height, double scale = 1.0);

// The box text telling that the runtime folder cannot be used, naming it and why; empty when it
// can. The same on one line in UTF-8, for the standard error.
std::string RuntimeFolderRefusalText(const RuntimeFolderCheck& check);
std::string RuntimeFolderRefusalLine(const RuntimeFolderCheck& check);

// True when "auto" stands anywhere in the command line, in any letter case. Only single-byte
// letters count: the second byte of a double-byte character is never read as a letter.
bool CommandLineAsksAutoStart(const char* commandLine);

// The start mode: 1 or 2 ("Receive"/"AutoReceiveMode") when the command line asks for the
// automatic start and "Receive"/"AutoReceive" is 1; 4 (normal start) otherwise.
WORD StartModeFromCommandLine(const char* commandLine, DWORD autoReceive, SHORT autoReceiveMode);
