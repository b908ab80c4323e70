/*
 * Serves CP932 registry calls from a UTF-8 tree that the store keeps. A handle stands for a key
 * path, not for a node of the tree, so a call first turns its handle into a path and then looks
 * that path up again inside ReadRegistry or ChangeRegistry. That is how a key deleted since it was
 * opened is noticed. Callbacks leave their own outcome in a captured variable, and an error of the
 * store takes precedence over it.
 */
#include "platform/win/registry.h"

#include <cstring>
#include <map>
#include <mutex>
#include <string>

#include "platform/win/error.h"
#include "platform/win/text.h"

namespace {

// Open handles and the key path (UTF-8, normal form) each one names.
class Handles {
 public:
  // The predefined key has no entry in the map: it stands for the empty path, the root. Other
  // paths are copied out under the lock, so a Close on another thread cannot pull the string away.
  bool PathOf(HKEY key, std::string& path) {
    if (key == HKEY_CURRENT_USER) {
      path.clear();
      return true;
    }
    std::lock_guard<std::mutex> hold(mutex_);
    auto it = open_.find(key);
    if (it == open_.end()) return false;
    path = it->second;
    return true;
  }

  // Two opens of the same path give two different handles, and closing one leaves the other
  // usable.
  HKEY Open(const std::string& path) {
    std::lock_guard<std::mutex> hold(mutex_);
    HKEY key = next_++;
    open_[key] = path;
    return key;
  }

  // A second close of the same handle finds nothing to erase and gives false.
  bool Close(HKEY key) {
    std::lock_guard<std::mutex> hold(mutex_);
    return open_.erase(key) > 0;
  }

 private:
  std::mutex mutex_;
  std::map<HKEY, std::string> open_;
  HKEY next_ = 1;
};

Handles& TheHandles() {
  static Handles handles;
  return handles;
}

std::string Utf8Name(LPCSTR cp932) { return cp932 ? Cp932ToUtf8(cp932) : std::string(); }

// Only the sub-key is normalized, because the parent was when its handle was opened. With parent
// "Software\App", the sub-key "\View\" gives "Software\App\View"; a null or empty one gives the
// parent itself.
std::string ChildPath(const std::string& parent, LPCSTR cp932SubKey) {
  std::string sub = RegistryTree::NormalPath(Utf8Name(cp932SubKey));
  if (parent.empty()) return sub;
  return sub.empty() ? parent : parent + '\\' + sub;
}

// The stored form of a value given at the API, or false for a type or size the store refuses.
bool StoredForm(DWORD type, const BYTE* data, DWORD size, std::vector<BYTE>& out) {
  // Null data is accepted with size 0 and makes an empty string or binary value; for REG_DWORD the
  // size test below still refuses it.
  if (size > 0 && !data) return false;
  switch (type) {
    case REG_SZ: {
      const char* text = reinterpret_cast<const char*>(data);
      // The search for the zero stops at size, so text without a terminator is not read past its
      // end. The four bytes 'A', 'B', 0, 'C' store only "AB".
      std::size_t length = text ? strnlen(text, size) : 0;
      std::string utf8 = Cp932ToUtf8(std::string_view(text ? text : "", length));
      out.assign(utf8.begin(), utf8.end());
      return true;
    }
    case REG_DWORD:
      if (size != 4) return false;
      out.assign(data, data + 4);
      return true;
    case REG_BINARY:
      out.assign(data, data + size);
      return true;
    default: return false;
  }
}

}  // namespace

LONG RegCreateKeyEx(HKEY key, LPCSTR subKey, DWORD, LPSTR, DWORD, REGSAM, LPVOID, PHKEY result,
                    DWORD* disposition) {
  std::string parent;
  if (!result) return ERROR_INVALID_PARAMETER;
  if (!TheHandles().PathOf(key, parent)) return ERROR_INVALID_HANDLE;
  std::string path = ChildPath(parent, subKey);
  if (!RegistryTree::IsValidPath(path)) return ERROR_INVALID_PARAMETER;
  bool created = false;
  LONG deleted = ERROR_SUCCESS;
  LONG error = ChangeRegistry([&](RegistryTree& tree) {
    // Create would silently bring back a deleted parent, so its existence is checked first, under
    // the same lock as the creation. The root needs no check.
    if (!parent.empty() && !tree.Find(parent)) {
      deleted = ERROR_KEY_DELETED;
      return false;
    }
    tree.Create(path, &created);
    // Only a new key causes a save; opening an existing one leaves the file alone.
    return created;
  });
  if (error == ERROR_SUCCESS) error = deleted;
  if (error != ERROR_SUCCESS) return error;
  *result = TheHandles().Open(path);
  if (disposition) *disposition = created ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
  return ERROR_SUCCESS;
}

LONG RegOpenKeyEx(HKEY key, LPCSTR subKey, DWORD, REGSAM, PHKEY result) {
  std::string parent;
  if (!result) return ERROR_INVALID_PARAMETER;
  if (!TheHandles().PathOf(key, parent)) return ERROR_INVALID_HANDLE;
  std::string path = ChildPath(parent, subKey);
  bool exists = false;
  // The callback also runs when the file could not be read, on an empty tree, so the error must be
  // tested before exists is believed.
  LONG error = ReadRegistry([&](RegistryTree& tree) { exists = tree.Find(path) != nullptr; });
  if (error != ERROR_SUCCESS) return error;
  if (!exists) return ERROR_FILE_NOT_FOUND;
  *result = TheHandles().Open(path);
  return ERROR_SUCCESS;
}

LONG RegCloseKey(HKEY key) {
  // The predefined key is not in the handle table; closing it succeeds and it stays usable.
  if (key == HKEY_CURRENT_USER) return ERROR_SUCCESS;
  return TheHandles().Close(key) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

LONG RegSetValueEx(HKEY key, LPCSTR valueName, DWORD, DWORD type, const BYTE* data, DWORD size) {
  std::string path;
  if (!TheHandles().PathOf(key, path)) return ERROR_INVALID_HANDLE;
  std::vector<BYTE> stored;
  if (!StoredForm(type, data, size, stored)) return ERROR_INVALID_PARAMETER;
  std::string name = Utf8Name(valueName);
  LONG result = ERROR_SUCCESS;
  LONG error = ChangeRegistry([&](RegistryTree& tree) {
    RegistryKey* k = tree.Find(path);
    if (!k) {
      result = ERROR_KEY_DELETED;
      return false;
    }
    // SetValue gives false when the value already holds this type and data, which spares the save.
    // Moving stored is fine because the callback runs at most once.
    return k->SetValue(name, type, std::move(stored));
  });
  return error != ERROR_SUCCESS ? error : result;
}

LONG RegQueryValueEx(HKEY key, LPCSTR valueName, DWORD*, DWORD* type, BYTE* data, DWORD* size) {
  std::string path;
  if (!TheHandles().PathOf(key, path)) return ERROR_INVALID_HANDLE;
  if (data && !size) return ERROR_INVALID_PARAMETER;
  std::string name = Utf8Name(valueName);
  LONG result = ERROR_SUCCESS;
  DWORD foundType = REG_NONE;
  std::vector<BYTE> bytes;
  LONG error = ReadRegistry([&](RegistryTree& tree) {
    RegistryKey* k = tree.Find(path);
    RegistryValue* v = k ? k->FindValue(name) : nullptr;
    if (!v) {
      result = k ? ERROR_FILE_NOT_FOUND : ERROR_KEY_DELETED;
      return;
    }
    foundType = v->type;
    // The bytes are copied because v points into the tree, which may change once ReadRegistry has
    // released its lock.
    bytes = v->data;
  });
  if (error != ERROR_SUCCESS) return error;
  if (result != ERROR_SUCCESS) return result;
  // The size must be taken after the conversion, as the stored length differs: one hiragana letter
  // is 3 bytes in UTF-8 and 2 in CP932, so 3 are needed with the zero.
  if (foundType == REG_SZ) {
    std::string text = Utf8ToCp932(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    bytes.assign(text.begin(), text.end());
    bytes.push_back(0);
  }
  // Set before the size test, so a caller that gets ERROR_MORE_DATA still learns the type.
  if (type) *type = foundType;
  DWORD needed = static_cast<DWORD>(bytes.size());
  // With room for 4 bytes and 5 needed, *size becomes 5 and data stays untouched, so the caller
  // can retry with a larger buffer.
  if (data && *size < needed) {
    *size = needed;
    return ERROR_MORE_DATA;
  }
  if (data) std::memcpy(data, bytes.data(), needed);
  if (size) *size = needed;
  return ERROR_SUCCESS;
}

LONG RegDeleteValue(HKEY key, LPCSTR valueName) {
  std::string path;
  if (!TheHandles().PathOf(key, path)) return ERROR_INVALID_HANDLE;
  std::string name = Utf8Name(valueName);
  LONG result = ERROR_SUCCESS;
  LONG error = ChangeRegistry([&](RegistryTree& tree) {
    RegistryKey* k = tree.Find(path);
    if (k && k->EraseValue(name)) return true;
    result = k ? ERROR_FILE_NOT_FOUND : ERROR_KEY_DELETED;
    return false;
  });
  return error != ERROR_SUCCESS ? error : result;
}

LONG RegDeleteKey(HKEY key, LPCSTR subKey) {
  std::string parent;
  if (!TheHandles().PathOf(key, parent)) return ERROR_INVALID_HANDLE;
  std::string path = ChildPath(parent, subKey);
  // An empty sub-key leads back to the handle's own key; refusing it also protects the root.
  if (path.empty() || path == parent) return ERROR_ACCESS_DENIED;
  LONG result = ERROR_SUCCESS;
  LONG error = ChangeRegistry([&](RegistryTree& tree) {
    if (!tree.Find(path)) {
      result = ERROR_FILE_NOT_FOUND;
      return false;
    }
    // Erase takes out a single entry, so sub-keys would be left in the tree without their parent.
    if (tree.HasSubKeys(path)) {
      result = ERROR_ACCESS_DENIED;
      return false;
    }
    // Handles to this path stay in the table. They find no key from now on, but work again if the
    // same path is created anew.
    tree.Erase(path);
    return true;
  });
  return error != ERROR_SUCCESS ? error : result;
}
