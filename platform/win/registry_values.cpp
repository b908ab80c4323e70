/*
 * Wraps the raw query and set calls for one value at a time. Results pass through local variables
 * and reach the caller only once the call succeeded and the type matched.
 */
#include "platform/win/registry_values.h"

#include <cstring>
#include <utility>

bool ReadRegistryText(HKEY key, LPCSTR name, DWORD maxSize, std::string* text) {
  std::string bytes(maxSize, '\0');
  DWORD type = 0;
  DWORD size = maxSize;
  // A longer value answers ERROR_MORE_DATA and counts as not there.
  if (RegQueryValueEx(key, name, nullptr, &type, reinterpret_cast<BYTE*>(bytes.data()), &size) != ERROR_SUCCESS ||
      type != REG_SZ) {
    return false;
  }
  // The size now counts the terminator: "abc" reports 4 and is cut to 3.
  bytes.resize(strnlen(bytes.data(), size));
  *text = std::move(bytes);
  return true;
}

bool ReadWholeRegistryText(HKEY key, LPCSTR name, std::string* text) {
  DWORD type = 0;
  DWORD size = 0;
  if (RegQueryValueEx(key, name, nullptr, &type, nullptr, &size) != ERROR_SUCCESS || type != REG_SZ) return false;
  // The size asked for includes the terminator, so the value just fits. If it grows between the
  // two calls, the second read gives false.
  return ReadRegistryText(key, name, size, text);
}

bool ReadRegistryNumber(HKEY key, LPCSTR name, DWORD* value) {
  DWORD type = 0;
  DWORD number = 0;
  DWORD size = sizeof number;
  // A shorter value of another type may be copied into number before the type is tested, hence the
  // local variable.
  if (RegQueryValueEx(key, name, nullptr, &type, reinterpret_cast<BYTE*>(&number), &size) != ERROR_SUCCESS ||
      type != REG_DWORD) {
    return false;
  }
  *value = number;
  return true;
}

LONG WriteRegistryText(HKEY key, LPCSTR name, const std::string& text) {
  // The length takes in the zero that c_str() supplies. A zero inside text ends the stored string
  // there.
  return RegSetValueEx(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                       static_cast<DWORD>(text.size() + 1));
}

LONG WriteRegistryNumber(HKEY key, LPCSTR name, DWORD value) {
  return RegSetValueEx(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
}
