// The application's settings profile: values under HKEY_CURRENT_USER\Software\<company>\<app>,
// one sub-key per section (a section with a backslash is a nested key), read with defaults and
// written creating the keys as needed. Texts are CP932. The application object forwards its
// profile calls here; a save of many values is one RegistryBatch (registry_store.h).
#pragma once

#include <string>
#include <vector>

#include "platform/win/types.h"

class ApplicationProfile {
 public:
  // Places the profile under "Software\<company>\<appName>"; until then reads give the defaults
  // and writes fail.
  void SetRegistryKey(LPCSTR company, LPCSTR appName);

  // The profile's key below HKEY_CURRENT_USER (CP932), "" before SetRegistryKey.
  const std::string& RegistryKeyPath() const { return root_; }

  // The stored 32-bit number, or defaultValue when the value is missing or not a number.
  UINT GetProfileInt(LPCSTR section, LPCSTR entry, int defaultValue) const;

  // The stored text, or defaultValue ("" for null) when the value is missing or not a text.
  std::string GetProfileString(LPCSTR section, LPCSTR entry, LPCSTR defaultValue = nullptr) const;

  // The stored bytes into data; FALSE (data empty) when the value is missing or not binary.
  BOOL GetProfileBinary(LPCSTR section, LPCSTR entry, std::vector<BYTE>& data) const;

  // Stores a 32-bit number; FALSE when the registry file cannot be written.
  BOOL WriteProfileInt(LPCSTR section, LPCSTR entry, int value);

  // Stores a text; a null value removes the entry, a null entry removes the whole section.
  BOOL WriteProfileString(LPCSTR section, LPCSTR entry, LPCSTR value);

  // Stores bytes as a binary value.
  BOOL WriteProfileBinary(LPCSTR section, LPCSTR entry, const BYTE* data, UINT size);

 private:
  // The section's key path in the file's form (UTF-8).
  std::string SectionPath(LPCSTR section) const;
  BOOL Write(LPCSTR section, LPCSTR entry, DWORD type, std::vector<BYTE> data);

  std::string root_;
};
