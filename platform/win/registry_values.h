// Typed reads and writes of one value of an open registry key: text as REG_SZ, numbers as REG_DWORD.
#pragma once

#include <string>

#include "platform/win/registry.h"

// Sets *text to the REG_SZ value name (up to its first zero byte) when it fits in maxSize bytes,
// its terminator counted. False, *text untouched, when the value is missing, of another type or
// longer: a caller's buffer of maxSize bytes, read once.
bool ReadRegistryText(HKEY key, LPCSTR name, DWORD maxSize, std::string* text);

// The same for a value of any length: the registry is asked its size first.
bool ReadWholeRegistryText(HKEY key, LPCSTR name, std::string* text);

// Sets *value to the REG_DWORD value name. False, *value untouched, when the value is missing or
// of another type.
bool ReadRegistryNumber(HKEY key, LPCSTR name, DWORD* value);

// Stores text as the REG_SZ value name, its stored length counting the terminator; the ERROR_*
// code of RegSetValueEx.
LONG WriteRegistryText(HKEY key, LPCSTR name, const std::string& text);

// Stores value as the REG_DWORD value name; the ERROR_* code of RegSetValueEx.
LONG WriteRegistryNumber(HKEY key, LPCSTR name, DWORD value);
