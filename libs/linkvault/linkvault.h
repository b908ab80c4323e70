// Linkvault: the store of the issues' home-page addresses, one file "UrlData.udb" in the folder
// named by LKQ_SetDBFilePath (the system folder). Every call returns 1 for success, else 0 with the
// reason in GetLastError(): one of the LKQ_ERR_ codes or a platform error code.
#pragma once

#include "platform/win/types.h"

constexpr DWORD LKQ_ERR_NOT_REGISTERED = 0x20000001;  // no address for the code
constexpr DWORD LKQ_ERR_STORE = 0x20000002;           // the store cannot be read or written
constexpr DWORD LKQ_ERR_NO_FILE = 0x20000003;         // no folder set, or no store file in it
constexpr DWORD LKQ_ERR_BROWSER = 0x20000004;         // the browser could not be started

constexpr char kLinkvaultFileName[] = "UrlData.udb";
constexpr DWORD kLinkvaultMaxUrl = 255;  // bytes of an address, without terminator

// Names the folder (ending in '/') of the store; ERROR_INVALID_PARAMETER for a null or empty one.
DWORD LKQ_SetDBFilePath(const char* folder);
// Copies the code's address into buffer (size bytes, terminator included): LKQ_ERR_NOT_REGISTERED
// when the code has none, LKQ_ERR_NO_FILE without a store, ERROR_INSUFFICIENT_BUFFER when it does
// not fit (buffer then empty).
DWORD LKQ_GetUrlText(WORD code, char* buffer, DWORD size);
// Stores length bytes of text as the code's address (an empty one removes it), creating the store
// when it is missing; ERROR_INVALID_PARAMETER for the code 0xFFFF, an address above 255 bytes or
// one with a control character; LKQ_ERR_STORE when the file cannot be written (it then stays as
// it was).
DWORD LKQ_SetUrlText(WORD code, const char* text, DWORD length);
// Opens the code's address in the desktop's browser: the look-up's errors, or LKQ_ERR_BROWSER when
// the address is not an http or https one or the browser cannot be started.
DWORD LKQ_Browse(WORD code);
