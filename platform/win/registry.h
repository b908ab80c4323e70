// The Win32 registry calls over the user's registry file (registry_store.h): only the
// HKEY_CURRENT_USER tree, with string (REG_SZ), 32-bit number (REG_DWORD) and binary (REG_BINARY)
// values. Key paths are backslash-separated; keys and value names match in any case; names and
// strings are CP932 at these calls and UTF-8 in the file. Results are ERROR_* codes.
#pragma once

#include <cstdint>

#include "platform/win/error.h"
#include "platform/win/registry_store.h"
#include "platform/win/registry_tree.h"
#include "platform/win/types.h"

using HKEY = std::uint32_t;
using PHKEY = HKEY*;
using REGSAM = DWORD;

constexpr HKEY HKEY_CURRENT_USER = 0x80000001;

constexpr REGSAM KEY_QUERY_VALUE = 0x0001;
constexpr REGSAM KEY_SET_VALUE = 0x0002;
constexpr REGSAM KEY_CREATE_SUB_KEY = 0x0004;
constexpr REGSAM KEY_ENUMERATE_SUB_KEYS = 0x0008;
constexpr REGSAM KEY_READ = 0x20019;
constexpr REGSAM KEY_WRITE = 0x20006;
constexpr REGSAM KEY_ALL_ACCESS = 0xF003F;

constexpr DWORD REG_OPTION_NON_VOLATILE = 0;
constexpr DWORD REG_CREATED_NEW_KEY = 1;
constexpr DWORD REG_OPENED_EXISTING_KEY = 2;

// Opens a key below key, creating it and its missing parents; disposition (may be null) tells
// REG_CREATED_NEW_KEY from REG_OPENED_EXISTING_KEY. ERROR_INVALID_HANDLE for an unknown key,
// ERROR_INVALID_PARAMETER for a name with a control character, or the error of saving the file.
LONG RegCreateKeyEx(HKEY key, LPCSTR subKey, DWORD reserved, LPSTR keyClass, DWORD options,
                    REGSAM access, LPVOID security, PHKEY result, DWORD* disposition);

// Opens an existing key below key; ERROR_FILE_NOT_FOUND when it does not exist.
LONG RegOpenKeyEx(HKEY key, LPCSTR subKey, DWORD options, REGSAM access, PHKEY result);

// Releases a key handle; ERROR_INVALID_HANDLE for one that is not open.
LONG RegCloseKey(HKEY key);

// Stores a value (null or "" name: the key's default value). REG_SZ data is CP932 text up to its
// first zero byte; REG_DWORD data is exactly 4 bytes; REG_BINARY any bytes. ERROR_INVALID_PARAMETER
// for another type or size, ERROR_KEY_DELETED when the key was deleted since it was opened.
LONG RegSetValueEx(HKEY key, LPCSTR valueName, DWORD reserved, DWORD type, const BYTE* data, DWORD size);

// Reads a value: its type into type and its bytes into data (REG_SZ as CP932 with a terminating
// zero) when both are given; *size is set to the bytes it needs. With data null only the type and
// size are reported. ERROR_FILE_NOT_FOUND for a missing value, ERROR_MORE_DATA when *size is too
// small (nothing is copied).
LONG RegQueryValueEx(HKEY key, LPCSTR valueName, DWORD* reserved, DWORD* type, BYTE* data, DWORD* size);

// Removes a value; ERROR_FILE_NOT_FOUND when there is none.
LONG RegDeleteValue(HKEY key, LPCSTR valueName);

// Removes a key below key that has no sub-keys (ERROR_ACCESS_DENIED otherwise);
// ERROR_FILE_NOT_FOUND when it does not exist.
LONG RegDeleteKey(HKEY key, LPCSTR subKey);
