/*
 * Holds the keys in one flat map sorted by upper-cased path; parents and children are related only
 * by path prefix, which the sub-key searches rely on. Lookups and changes expect paths that went
 * through NormalPath. Serialize and Parse convert between the map and lines of text: a header line
 * selects a key, the lines after it are its values, and quoting keeps each name and string on one
 * line. Lines that cannot be understood travel along unchanged.
 */
#include "platform/win/registry_tree.h"

#include <cstdio>

#include "platform/win/text.h"

namespace {

// Only ASCII letters change; bytes of multi-byte UTF-8 characters lie outside 'a' to 'z' and pass
// through whole. "Software\App" becomes "SOFTWARE\APP".
std::string Folded(std::string_view s) {
  std::string out(s);
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

void AppendQuoted(std::string& out, std::string_view s) {
  out += '"';
  for (char c : s) {
    switch (c) {
      case '\\': out += "\\\\"; break;
      case '"': out += "\\\""; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        // Without the cast, UTF-8 bytes from 0x80 up could be negative as char and be escaped as
        // if below 0x20. A byte of 1 is written as \x01.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
          char hex[8];
          std::snprintf(hex, sizeof hex, "\\x%02x", static_cast<unsigned char>(c));
          out += hex;
        } else {
          out += c;
        }
    }
  }
  out += '"';
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Reads a quoted string at the start of s; the position after its closing quote, or npos.
std::size_t ParseQuoted(std::string_view s, std::string& out) {
  out.clear();
  if (s.empty() || s[0] != '"') return std::string_view::npos;
  for (std::size_t i = 1; i < s.size(); ++i) {
    char c = s[i];
    // For "ab"=... the closing quote is at 3 and the result is 4, the position of the '='.
    if (c == '"') return i + 1;
    if (c != '\\') {
      out += c;
      continue;
    }
    // A backslash as the last character escapes nothing, and the string is unclosed.
    if (++i >= s.size()) break;
    switch (s[i]) {
      case '\\': out += '\\'; break;
      case '"': out += '"'; break;
      case 'n': out += '\n'; break;
      case 'r': out += '\r'; break;
      case 't': out += '\t'; break;
      case 'x': {
        // Here i is at the 'x', and both digits must lie inside s. For \x1f the digits give 1 * 16
        // + 15 = 31.
        int hi = i + 2 < s.size() ? HexDigit(s[i + 1]) : -1;
        int lo = i + 2 < s.size() ? HexDigit(s[i + 2]) : -1;
        if (hi < 0 || lo < 0) return std::string_view::npos;
        out += static_cast<char>(hi * 16 + lo);
        i += 2;
        break;
      }
      // An unknown escape fails the whole string, so its line is kept as it stands rather than
      // read with a changed meaning.
      default: return std::string_view::npos;
    }
  }
  return std::string_view::npos;
}

// No digits at all is valid and gives no bytes, as for an empty binary value. On failure out may
// hold the bytes decoded so far.
bool ParseHex(std::string_view s, std::vector<BYTE>& out) {
  if (s.size() % 2 != 0) return false;
  out.clear();
  for (std::size_t i = 0; i < s.size(); i += 2) {
    int hi = HexDigit(s[i]);
    int lo = HexDigit(s[i + 1]);
    if (hi < 0 || lo < 0) return false;
    out.push_back(static_cast<BYTE>(hi * 16 + lo));
  }
  return true;
}

// One value line: "name"=dword:xxxxxxxx, "name"=sz:"text" or "name"=hex:bytes.
bool ParseValue(std::string_view line, RegistryValue& value) {
  // On failure value may be partly filled, so the caller must not use it.
  std::size_t pos = ParseQuoted(line, value.name);
  if (pos == std::string_view::npos || pos >= line.size() || line[pos] != '=') return false;
  std::string_view rest = line.substr(pos + 1);
  if (rest.substr(0, 6) == "dword:") {
    std::vector<BYTE> be;
    // Exactly 14 characters: the 6 of "dword:" and 8 digits, which make the four bytes used below.
    if (rest.size() != 14 || !ParseHex(rest.substr(6), be)) return false;
    value.type = REG_DWORD;
    // The text has the highest byte first, the stored form the lowest: 0000013f is parsed to 00 00
    // 01 3f and kept as 3f 01 00 00.
    value.data = {be[3], be[2], be[1], be[0]};
    return true;
  }
  if (rest.substr(0, 3) == "sz:") {
    std::string text;
    // The closing quote must be the last character; anything after it fails the line.
    if (ParseQuoted(rest.substr(3), text) != rest.size() - 3) return false;
    value.type = REG_SZ;
    value.data.assign(text.begin(), text.end());
    return true;
  }
  if (rest.substr(0, 4) == "hex:") {
    value.type = REG_BINARY;
    return ParseHex(rest.substr(4), value.data);
  }
  return false;
}

}  // namespace

// The pointer goes into the values vector and does not survive adding or erasing a value.
RegistryValue* RegistryKey::FindValue(std::string_view name) {
  for (RegistryValue& v : values) {
    if (Utf8EqualNoCase(v.name, name)) return &v;
  }
  return nullptr;
}

bool RegistryKey::SetValue(std::string_view name, DWORD type, std::vector<BYTE> data) {
  RegistryValue* v = FindValue(name);
  // The type is compared as well, since the same bytes under another type are a change.
  if (v && v->type == type && v->data == data) return false;
  if (!v) {
    values.push_back(RegistryValue{std::string(name), type, {}});
    // Taken again from the vector, since v was null and the new element sits at its end.
    v = &values.back();
  }
  v->type = type;
  v->data = std::move(data);
  return true;
}

bool RegistryKey::EraseValue(std::string_view name) {
  for (auto it = values.begin(); it != values.end(); ++it) {
    if (Utf8EqualNoCase(it->name, name)) {
      // The erase invalidates the loop's iterator, so the search ends here.
      values.erase(it);
      return true;
    }
  }
  return false;
}

std::string RegistryTree::NormalPath(std::string_view path) {
  std::string out;
  std::size_t pos = 0;
  // The "<=" is harmless: at the end no separator is found, nothing is appended, and pos moves
  // beyond the size. "\A\\B\" gives "A\B", and a path of separators alone gives "".
  while (pos <= path.size()) {
    std::size_t end = path.find('\\', pos);
    if (end == std::string_view::npos) end = path.size();
    if (end > pos) {
      if (!out.empty()) out += '\\';
      out.append(path.substr(pos, end - pos));
    }
    pos = end + 1;
  }
  return out;
}

// Bytes of UTF-8 characters pass thanks to the cast. A ']' within a path is fine too, because
// Parse looks only at the last character of a header.
bool RegistryTree::IsValidPath(std::string_view path) {
  for (char c : path) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return false;
  }
  return true;
}

RegistryKey* RegistryTree::Find(std::string_view normalPath) {
  // The root is made on demand, so this never gives null for "". Pointers to keys stay valid while
  // other keys come and go, as map nodes do not move.
  if (normalPath.empty()) return &Create("");
  auto it = keys_.find(Folded(normalPath));
  return it == keys_.end() ? nullptr : &it->second;
}

RegistryKey& RegistryTree::Create(std::string_view normalPath, bool* created) {
  if (created) *created = false;
  // Parents first, so that every key on the way can be opened.
  std::size_t slash = normalPath.rfind('\\');
  // Recursion works upwards: "A\B\C" first asks for "A\B", which asks for "A". No created is
  // passed on, so the caller hears only about the last key.
  if (slash != std::string_view::npos) Create(normalPath.substr(0, slash));
  auto [it, inserted] = keys_.try_emplace(Folded(normalPath));
  if (inserted) {
    // The map's key is folded; the spelling given first is kept here for the file.
    it->second.path = std::string(normalPath);
    if (created) *created = true;
  }
  return it->second;
}

bool RegistryTree::HasSubKeys(std::string_view normalPath) const {
  // The trailing separator keeps "APPLE" from counting as a sub-key of "APP". For the root the
  // prefix is empty, and upper_bound steps past the root's own entry to any other key.
  std::string prefix = normalPath.empty() ? "" : Folded(normalPath) + '\\';
  auto it = keys_.upper_bound(prefix);
  return it != keys_.end() && it->first.compare(0, prefix.size(), prefix) == 0 && !it->first.empty();
}

void RegistryTree::Erase(std::string_view normalPath) {
  // The root is left alone, and sub-keys stay, so a caller that wants none orphaned asks
  // HasSubKeys first.
  if (!normalPath.empty()) keys_.erase(Folded(normalPath));
}

bool RegistryTree::EraseTree(std::string_view normalPath) {
  if (normalPath.empty() || !Find(normalPath)) return false;
  std::string folded = Folded(normalPath);
  std::string prefix = folded + '\\';
  // Erased apart from its sub-keys, as the two need not be neighbours: "APP 2" sorts between "APP"
  // and "APP\X", a space being lower than a backslash. The keys that share the prefix do lie
  // together.
  keys_.erase(folded);
  auto it = keys_.lower_bound(prefix);
  while (it != keys_.end() && it->first.compare(0, prefix.size(), prefix) == 0) it = keys_.erase(it);
  return true;
}

std::string RegistryTree::Serialize() const {
  std::string out;
  // Written before the first header, so that Parse again finds them outside a key.
  for (const std::string& line : unreadOutsideKeys_) out += line + '\n';
  for (const auto& [folded, key] : keys_) {
    // A root without content is skipped, since merely looking it up creates it. One with values is
    // written under "[]", which Parse reads as the root.
    if (key.path.empty() && key.values.empty() && key.unread.empty()) continue;
    out += '[';
    out += key.path;
    out += "]\n";
    for (const RegistryValue& v : key.values) {
      AppendQuoted(out, v.name);
      // The bytes are printed from last to first, the reverse of what ParseValue does: 3f 01 00 00
      // becomes 0000013f.
      if (v.type == REG_DWORD && v.data.size() == 4) {
        char hex[16];
        std::snprintf(hex, sizeof hex, "=dword:%02x%02x%02x%02x", v.data[3], v.data[2], v.data[1], v.data[0]);
        out += hex;
      } else if (v.type == REG_SZ) {
        out += "=sz:";
        AppendQuoted(out, std::string_view(reinterpret_cast<const char*>(v.data.data()), v.data.size()));
      } else {
        out += "=hex:";
        for (BYTE b : v.data) {
          char hex[4];
          std::snprintf(hex, sizeof hex, "%02x", b);
          out += hex;
        }
      }
      out += '\n';
    }
    for (const std::string& line : key.unread) out += line + '\n';
  }
  return out;
}

RegistryTree RegistryTree::Parse(std::string_view text) {
  RegistryTree tree;
  RegistryKey* key = nullptr;
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t end = text.find('\n', pos);
    // The last line may lack its line end.
    if (end == std::string_view::npos) end = text.size();
    // A line not used is kept as it came, line end and all, so that it reads back the same.
    const std::string_view whole = text.substr(pos, end - pos);
    std::string_view line = whole;
    pos = end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // Blank lines are not kept, so the next save drops them.
    if (line.empty()) continue;
    if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
      std::string path = NormalPath(line.substr(1, line.size() - 2));
      // After a header that is no valid path, key is null and the lines below it are set aside
      // too; otherwise they would be added to the key before it. A header that appears twice adds
      // to the same key.
      key = IsValidPath(path) ? &tree.Create(path) : nullptr;
      if (key == nullptr) tree.unreadOutsideKeys_.emplace_back(whole);
      continue;
    }
    RegistryValue value;
    if (key == nullptr) {
      tree.unreadOutsideKeys_.emplace_back(whole);
    } else if (ParseValue(line, value)) {
      // When a name occurs twice, the later value wins under the first spelling.
      key->SetValue(value.name, value.type, std::move(value.data));
    } else {
      key->unread.emplace_back(whole);
    }
  }
  return tree;
}
