/*
 * Keeps one text value under kQuotepullKey in the current user's part of the registry; the getter
 * answers an empty string when the key cannot be opened, and the setter returns the error code of
 * the step that failed.
 */
#include "libs/quotepull/quotepull.h"

#include "platform/win/registry_values.h"

namespace {
constexpr const char* kServiceFolderValue = "ServiceFolder";
// The folder is read into 1,024 bytes; a longer one counts as not set.
constexpr DWORD kServiceFolderSize = 1024;
}

std::string QuotepullServiceFolder() {
  HKEY key = 0;
  if (RegOpenKeyEx(HKEY_CURRENT_USER, kQuotepullKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return "";
  std::string folder;
  ReadRegistryText(key, kServiceFolderValue, kServiceFolderSize, &folder);
  RegCloseKey(key);
  return folder;
}

long SetQuotepullServiceFolder(const std::string& folder) {
  HKEY key = 0;
  // Opens the key if it exists and creates it otherwise, so a first save needs no preparation.
  LONG result = RegCreateKeyEx(HKEY_CURRENT_USER, kQuotepullKey, 0, nullptr, REG_OPTION_NON_VOLATILE,
                               KEY_WRITE, nullptr, &key, nullptr);
  if (result != ERROR_SUCCESS) return result;
  result = WriteRegistryText(key, kServiceFolderValue, folder);
  RegCloseKey(key);
  return result;
}
