// The reason the program's own messages give for a failed file operation: the file wrapper's text
// where its table names the error, and a name of its own for the errors a user meets beyond that
// table (a read-only file system), so no such message says only that an undefined error occurred.
#pragma once

#include <string>

#include "platform/win/types.h"

// The text naming a system error (Win32 numbering); empty for no error.
std::string SystemErrorText(DWORD win32Error);
