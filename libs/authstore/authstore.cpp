/*
 * Stores named values under key paths in one text file, handling two values per call. Reading and
 * writing both load the whole file into entries and search them by key path and name; writing then
 * changes the entries in memory and replaces the file through a temporary one. Both calls return 0
 * for a null record or a size that differs from the structure's. The folder override is shared by
 * all calls, so it has to be set before the first one meant to use it.
 */
#include "libs/authstore/authstore.h"

#include <sys/stat.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "platform/win/paths.h"
#include "platform/win/runtime_dir.h"
#include "platform/win/temp_file.h"
#include "platform/win/text.h"

namespace {

std::string g_folder;

// One stored value. The file holds one line per value: key path, name and value, each as hex
// digits of its CP932 bytes, separated by blanks, so no text can break the format.
struct Entry {
  std::string keyPath, name, value;
};


// Empty text becomes "-", which Unhex turns back into empty text. Bytes are taken as unsigned,
// since a negative char would index outside the digit table.
std::string Hex(std::string_view text) {
  static const char kDigits[] = "0123456789abcdef";
  std::string out;
  for (unsigned char c : text) {
    out += kDigits[c >> 4];
    out += kDigits[c & 15];
  }
  return out.empty() ? "-" : out;
}

bool Unhex(std::string_view hex, std::string& out) {
  out.clear();
  if (hex == "-") return true;
  if (hex.size() % 2) return false;
  for (std::size_t i = 0; i < hex.size(); i += 2) {
    int v = 0;
    for (char c : hex.substr(i, 2)) {
      // Only lowercase digits are accepted, as Hex writes them: "4a" gives 4 * 16 + 10 = 74.
      const int d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
      if (d < 0) return false;
      v = v * 16 + d;
    }
    out += static_cast<char>(v);
  }
  return true;
}

// The stored values; a line that does not parse is skipped.
std::vector<Entry> ReadEntries(const std::string& path) {
  std::vector<Entry> entries;
  std::ifstream in(path, std::ios::binary);
  if (path.empty() || !in) return entries;
  const std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::string_view text(content);
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    const std::size_t a = line.find(' ');
    const std::size_t b = a == std::string_view::npos ? a : line.find(' ', a + 1);
    // The value runs from the second blank to the line's end, so a further blank lands in it and
    // makes Unhex refuse the line.
    if (b == std::string_view::npos) continue;
    Entry e;
    if (Unhex(line.substr(0, a), e.keyPath) && Unhex(line.substr(a + 1, b - a - 1), e.name) &&
        Unhex(line.substr(b + 1), e.value)) {
      entries.push_back(std::move(e));
    }
  }
  return entries;
}

// Key paths and names match in any case, as registry names do.
Entry* FindEntry(std::vector<Entry>& entries, std::string_view keyPath, std::string_view name) {
  for (Entry& e : entries) {
    if (Cp932CompareNoCase(e.keyPath, keyPath) == 0 && Cp932CompareNoCase(e.name, name) == 0) return &e;
  }
  return nullptr;
}

// A field filled to its last byte has no terminator, so the length is bounded by the array size.
std::string_view Field(const char* field, std::size_t size) { return {field, strnlen(field, size)}; }

// Writes the entries readable by the owner only, from the moment the file exists.
bool WriteEntries(const std::string& path, const std::vector<Entry>& entries) {
  std::string text;
  for (const Entry& e : entries) text += Hex(e.keyPath) + ' ' + Hex(e.name) + ' ' + Hex(e.value) + '\n';
  // The result is not checked because the folder usually exists already; if it could not be made,
  // creating the temporary file fails.
  mkdir(ParentOfPath(path).c_str(), 0700);
  TempFileBeside temp;
  if (!temp.Create(path) || fchmod(temp.fd(), 0600) != 0) return false;
  return temp.Write(text.data(), text.size()) && temp.Commit(true, false);
}

}  // namespace

std::string AuthStoreFilePath() {
  std::string folder = g_folder;
  if (folder.empty() && !GetSettingsFolder(folder)) return {};
  return folder + "/authstore";
}

// Null or empty text removes the override, and the settings folder is used again.
void SetAuthStoreFolder(const char* fsFolder) { g_folder = fsFolder ? fsFolder : ""; }

int GetAuthMemberInfo(_tag_AuthInfo* record, DWORD size) {
  if (record == nullptr || size != sizeof(_tag_AuthInfo)) return 0;
  std::vector<Entry> entries = ReadEntries(AuthStoreFilePath());
  const std::string_view keyPath = Field(record->keyPath, sizeof record->keyPath);
  const Entry* first = FindEntry(entries, keyPath, Field(record->firstName, sizeof record->firstName));
  const Entry* second = FindEntry(entries, keyPath, Field(record->secondName, sizeof record->secondName));
  // A value that is not stored comes back empty and the call still returns 1, so callers cannot
  // tell it from a stored empty one.
  CopyToZeroField(record->firstValue, first ? first->value : "");
  CopyToZeroField(record->secondValue, second ? second->value : "");
  return 1;
}

int PutAuthMemberInfo(const _tag_AuthInfo* record, DWORD size) {
  if (record == nullptr || size != sizeof(_tag_AuthInfo)) return 0;
  const std::string path = AuthStoreFilePath();
  if (path.empty()) return 0;
  // The file is rebuilt from these entries, so a line that did not parse is dropped by the next
  // write.
  std::vector<Entry> entries = ReadEntries(path);
  const std::string keyPath(Field(record->keyPath, sizeof record->keyPath));
  const std::pair<std::string_view, std::string_view> values[2] = {
      {Field(record->firstName, sizeof record->firstName), Field(record->firstValue, sizeof record->firstValue)},
      {Field(record->secondName, sizeof record->secondName), Field(record->secondValue, sizeof record->secondValue)}};
  for (const auto& [name, value] : values) {
    // The lookup is repeated for each value because push_back may move the entries and invalidate
    // earlier pointers. If both names match, the second value replaces the first.
    if (Entry* e = FindEntry(entries, keyPath, name)) {
      e->value = value;
    } else {
      entries.push_back({keyPath, std::string(name), std::string(value)});
    }
  }
  return WriteEntries(path, entries) ? 1 : 0;
}
