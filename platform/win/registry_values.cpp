#include "platform/win/registry_values.h"

#include <cstring>
#include <vector>

bool ReadRegistryText(HKEY key, LPCSTR name, std::string* text) {
  DWORD type = 0;
  DWORD size = 0;
  if (RegQueryValueEx(key, name, nullptr, &type, nullptr, &size) != ERROR_SUCCESS || type != REG_SZ) return false;
  std::vector<BYTE> bytes(size);
  if (size > 0 && RegQueryValueEx(key, name, nullptr, &type, bytes.data(), &size) != ERROR_SUCCESS) return false;
  const char* chars = reinterpret_cast<const char*>(bytes.data());
  text->assign(chars, strnlen(chars, size));
  return true;
}

bool ReadRegistryNumber(HKEY key, LPCSTR name, DWORD* value) {
  DWORD type = 0;
  DWORD number = 0;
  DWORD size = sizeof number;
  if (RegQueryValueEx(key, name, nullptr, &type, reinterpret_cast<BYTE*>(&number), &size) != ERROR_SUCCESS ||
      type != REG_DWORD) {
    return false;
  }
  *value = number;
  return true;
}

LONG WriteRegistryText(HKEY key, LPCSTR name, const std::string& text) {
  return RegSetValueEx(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                       static_cast<DWORD>(text.size() + 1));
}

LONG WriteRegistryNumber(HKEY key, LPCSTR name, DWORD value) {
  return RegSetValueEx(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
}
