// The registry's keys and values in memory, and their text form on disk (UTF-8):
//   [Software\Maker\App\Section]
//   "Number"=dword:0000013f
//   "Text"=sz:"C:\\data\\ \"quoted\""
//   "Bytes"=hex:0a0b0c
// Key paths and value names are UTF-8 and matched with ASCII letters in any case.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/win/types.h"

constexpr DWORD REG_NONE = 0;
constexpr DWORD REG_SZ = 1;
constexpr DWORD REG_BINARY = 3;
constexpr DWORD REG_DWORD = 4;

struct RegistryValue {
  std::string name;         // "" is the key's default value
  DWORD type = REG_NONE;    // REG_SZ, REG_DWORD or REG_BINARY
  std::vector<BYTE> data;   // REG_SZ: UTF-8 without terminator; REG_DWORD: 4 bytes little-endian
};

struct RegistryKey {
  std::string path;  // as first spelt, components separated by '\'
  std::vector<RegistryValue> values;
  // Its lines that do not parse as values (another version's, or damaged), written back after
  // its values as they were read.
  std::vector<std::string> unread;

  // The value of that name in any case, or null.
  RegistryValue* FindValue(std::string_view name);
  // Sets (replacing one of the same name in any case, keeping its spelling) a value; false when it
  // held that already, so nothing needs saving.
  bool SetValue(std::string_view name, DWORD type, std::vector<BYTE> data);
  // Removes a value; false when there is none.
  bool EraseValue(std::string_view name);
};

class RegistryTree {
 public:
  // A key path without leading, trailing or doubled '\'; "" is the root.
  static std::string NormalPath(std::string_view path);
  // False for a path that holds a control character (the text form keeps one key per line).
  static bool IsValidPath(std::string_view path);

  // The key of a normal path in any case, or null. The root always exists.
  RegistryKey* Find(std::string_view normalPath);
  // The key of a normal path, created with every missing parent; created tells whether it was new.
  RegistryKey& Create(std::string_view normalPath, bool* created = nullptr);
  // True when the key has sub-keys.
  bool HasSubKeys(std::string_view normalPath) const;
  // Removes one key (not its sub-keys).
  void Erase(std::string_view normalPath);
  // Removes a key with all its sub-keys; false when it does not exist.
  bool EraseTree(std::string_view normalPath);

  // The text form; Parse reads it back. A line that does not parse fully is not used, but kept
  // and written back where it was: under its key, or before every key when it lies outside one (a
  // header that is no key path, and its lines). No save loses what another version wrote.
  std::string Serialize() const;
  static RegistryTree Parse(std::string_view text);

 private:
  std::map<std::string, RegistryKey> keys_;  // by path with letters folded to upper case
  std::vector<std::string> unreadOutsideKeys_;
};
