#include "libs/quotepull/quotepull.h"

#include "platform/win/registry.h"

namespace {
constexpr const char* kServiceFolderValue = "ServiceFolder";
}

std::string QuotepullServiceFolder() {
  HKEY key = 0;
  if (RegOpenKeyEx(HKEY_CURRENT_USER, kQuotepullKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return "";
  char folder[1024] = {};
  DWORD size = sizeof folder;
  DWORD type = 0;
  const LONG read = RegQueryValueEx(key, kServiceFolderValue, nullptr, &type,
                                    reinterpret_cast<BYTE*>(folder), &size);
  RegCloseKey(key);
  return read == ERROR_SUCCESS && type == REG_SZ ? std::string(folder) : std::string();
}

long SetQuotepullServiceFolder(const std::string& folder) {
  HKEY key = 0;
  LONG result = RegCreateKeyEx(HKEY_CURRENT_USER, kQuotepullKey, 0, nullptr, REG_OPTION_NON_VOLATILE,
                               KEY_WRITE, nullptr, &key, nullptr);
  if (result != ERROR_SUCCESS) return result;
  result = RegSetValueEx(key, kServiceFolderValue, 0, REG_SZ, reinterpret_cast<const BYTE*>(folder.c_str()),
                         static_cast<DWORD>(folder.size() + 1));
  RegCloseKey(key);
  return result;
}
