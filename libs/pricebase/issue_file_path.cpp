#include "libs/pricebase/issue_file_path.h"

#include <cstdio>

namespace {

const char* PrefixOf(IssueFileKind kind) { return kind == IssueFileKind::Prices ? "Dd" : "Yd"; }

}  // namespace

std::string IssueBucketName(IssueFileKind kind, int number) {
  char name[16];
  std::snprintf(name, sizeof name, "%s%02d", PrefixOf(kind), number);
  return name;
}

std::string IssueBucketFolder(const char* root, IssueFileKind kind, BrandId id) {
  return std::string(root) + IssueBucketName(kind, id.code / 500 * 5) + "/";
}

std::string IssueFilePath(const char* root, IssueFileKind kind, BrandId id) {
  char name[32];
  std::snprintf(name, sizeof name, "%s%1d%4d", PrefixOf(kind), id.market, id.code);
  return IssueBucketFolder(root, kind, id) + name;
}
