#include "libs/pricebase/issue_file_path.h"

#include <cstdio>

std::string IssueBucketFolder(const char* root, const char* bucket, BrandId id) {
  char name[32];
  std::snprintf(name, sizeof name, "%s%02d/", bucket, id.code / 500 * 5);
  return std::string(root) + name;
}

std::string IssueFilePath(const char* root, const char* bucket, const char* prefix, BrandId id) {
  char name[32];
  std::snprintf(name, sizeof name, "%s%1d%4d", prefix, id.market, id.code);
  return IssueBucketFolder(root, bucket, id) + name;
}
