#include "libs/pricebase/issue_file_path.h"

#include <cstdio>
#include <cstring>

namespace {

const char* PrefixOf(IssueFileKind kind) { return kind == IssueFileKind::Prices ? "Dd" : "Yd"; }

// n in decimal, filled on the left with `fill` to `width` characters, as "%0*d" or "%*d" writes it.
void AppendNumber(std::string& text, unsigned n, std::size_t width, char fill) {
  char digits[12];
  char* start = digits + sizeof digits;
  do {
    *--start = static_cast<char>('0' + n % 10);
    n /= 10;
  } while (n != 0);
  const std::size_t length = static_cast<std::size_t>(digits + sizeof digits - start);
  if (length < width) text.append(width - length, fill);
  text.append(start, length);
}

// "<prefix><number, two digits at least>", a bucket's name.
void AppendBucketName(std::string& text, IssueFileKind kind, BrandId id) {
  text += PrefixOf(kind);
  AppendNumber(text, id.code / 500u * 5u, 2, '0');
}

}  // namespace

std::string IssueBucketName(IssueFileKind kind, int number) {
  char name[16];
  std::snprintf(name, sizeof name, "%s%02d", PrefixOf(kind), number);
  return name;
}

// An issue's folder and file are named by hand, without a format to interpret: every read of a
// price file names them.
std::string IssueBucketFolder(const char* root, IssueFileKind kind, BrandId id) {
  std::string folder = root;
  AppendBucketName(folder, kind, id);
  folder += '/';
  return folder;
}

std::string IssueFilePath(const char* root, IssueFileKind kind, BrandId id) {
  // "<root><bucket>/<prefix><market><code, four characters at least>"
  std::string path;
  path.reserve(std::strlen(root) + 16);
  path = root;
  AppendBucketName(path, kind, id);
  path += '/';
  path += PrefixOf(kind);
  AppendNumber(path, id.market, 1, ' ');
  AppendNumber(path, id.code, 4, ' ');
  return path;
}

bool IssueOfFileName(std::string_view name, BrandId& id) {
  if (name.size() != 7) return false;
  if (name[2] < '0' || name[2] > '5') return false;
  int code = 0;
  for (std::size_t i = 3; i < 7; ++i) {
    if (name[i] < '0' || name[i] > '9') return false;
    code = code * 10 + (name[i] - '0');
  }
  if (code < 1000) return false;
  id = BrandId{static_cast<WORD>(code), static_cast<BYTE>(name[2] - '0'), 0};
  return true;
}
