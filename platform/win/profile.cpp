/*
 * Keeps typed settings in a registry tree under one root key, which SetRegistryKey must set first:
 * until then reads find nothing and writes return FALSE. SectionPath turns the CP932 root and
 * section into the tree's UTF-8 path. Reads go through LookupValue, which copies the bytes out
 * inside ReadRegistry's callback; storing calls go through Write, which edits the tree inside
 * ChangeRegistry's.
 */
#include "platform/win/profile.h"

#include "platform/win/error.h"
#include "platform/win/registry.h"
#include "platform/win/text.h"

namespace {

std::string Utf8(LPCSTR cp932) { return cp932 ? Cp932ToUtf8(cp932) : std::string(); }

// The stored value of that type, or false.
bool LookupValue(const std::string& path, LPCSTR entry, DWORD type, std::vector<BYTE>& data) {
  if (path.empty()) return false;
  std::string name = Utf8(entry);
  bool found = false;
  ReadRegistry([&](RegistryTree& tree) {
    RegistryKey* key = tree.Find(path);
    RegistryValue* value = key ? key->FindValue(name) : nullptr;
    // A value of another type counts as missing: the text "5" read as a number gives the default.
    if (value && value->type == type) {
      data = value->data;
      found = true;
    }
  });
  return found;
}

}  // namespace

void ApplicationProfile::SetRegistryKey(LPCSTR company, LPCSTR appName) {
  root_ = std::string("Software\\") + (company ? company : "") + "\\" + (appName ? appName : "");
}

std::string ApplicationProfile::SectionPath(LPCSTR section) const {
  // The empty path is the mark by which LookupValue and the writers recognise a profile without a
  // root.
  if (root_.empty()) return {};
  return RegistryTree::NormalPath(Cp932ToUtf8(root_) + '\\' + Utf8(section));
}

UINT ApplicationProfile::GetProfileInt(LPCSTR section, LPCSTR entry, int defaultValue) const {
  std::vector<BYTE> data;
  if (!LookupValue(SectionPath(section), entry, REG_DWORD, data) || data.size() != 4) {
    return static_cast<UINT>(defaultValue);
  }
  // Lowest byte first, as WriteProfileInt stores it: 300 is 2C 01 00 00, read back as 44 + 256.
  return static_cast<UINT>(data[0]) | (static_cast<UINT>(data[1]) << 8) | (static_cast<UINT>(data[2]) << 16) |
         (static_cast<UINT>(data[3]) << 24);
}

std::string ApplicationProfile::GetProfileString(LPCSTR section, LPCSTR entry, LPCSTR defaultValue) const {
  std::vector<BYTE> data;
  if (!LookupValue(SectionPath(section), entry, REG_SZ, data)) return defaultValue ? defaultValue : "";
  return Utf8ToCp932(std::string_view(reinterpret_cast<const char*>(data.data()), data.size()));
}

BOOL ApplicationProfile::GetProfileBinary(LPCSTR section, LPCSTR entry, std::vector<BYTE>& data) const {
  // LookupValue leaves data untouched when it finds nothing, so old contents must go first.
  data.clear();
  return LookupValue(SectionPath(section), entry, REG_BINARY, data) ? TRUE : FALSE;
}

BOOL ApplicationProfile::WriteProfileInt(LPCSTR section, LPCSTR entry, int value) {
  UINT v = static_cast<UINT>(value);
  return Write(section, entry, REG_DWORD,
               {static_cast<BYTE>(v), static_cast<BYTE>(v >> 8), static_cast<BYTE>(v >> 16), static_cast<BYTE>(v >> 24)});
}

BOOL ApplicationProfile::WriteProfileString(LPCSTR section, LPCSTR entry, LPCSTR value) {
  std::string path = SectionPath(section);
  if (path.empty()) return FALSE;
  if (entry && value) {
    std::string text = Cp932ToUtf8(value);
    return Write(section, entry, REG_SZ, std::vector<BYTE>(text.begin(), text.end()));
  }
  std::string name = Utf8(entry);
  LONG error = ChangeRegistry([&](RegistryTree& tree) {
    // Tests entry, not name: null and "" both give an empty name, but only null erases the whole
    // section.
    if (!entry) return tree.EraseTree(path);
    RegistryKey* key = tree.Find(path);
    return key && key->EraseValue(name);
  });
  return error == ERROR_SUCCESS ? TRUE : FALSE;
}

BOOL ApplicationProfile::WriteProfileBinary(LPCSTR section, LPCSTR entry, const BYTE* data, UINT size) {
  return Write(section, entry, REG_BINARY, data ? std::vector<BYTE>(data, data + size) : std::vector<BYTE>());
}

BOOL ApplicationProfile::Write(LPCSTR section, LPCSTR entry, DWORD type, std::vector<BYTE> data) {
  std::string path = SectionPath(section);
  if (path.empty() || !RegistryTree::IsValidPath(path)) return FALSE;
  std::string name = Utf8(entry);
  LONG error = ChangeRegistry([&](RegistryTree& tree) {
    bool created = false;
    RegistryKey& key = tree.Create(path, &created);
    // SetValue stands first because || stops at a true left side: with created in front, a new key
    // would never get its value.
    return key.SetValue(name, type, std::move(data)) || created;
  });
  return error == ERROR_SUCCESS ? TRUE : FALSE;
}
