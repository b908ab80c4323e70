// Where the per-issue data files live: buckets of 500 codes under a root folder.
#pragma once

#include <string>

#include "libs/pricebase/price_records.h"

// The bucket folder of an issue, "<root><bucket>%02d/" with the number (code / 500) x 5, for
// example "DD10/" for code 1001 under the price root.
std::string IssueBucketFolder(const char* root, const char* bucket, BrandId id);
// The issue's file in its bucket: "<bucket folder><prefix>%1d%4d" (market digit, code).
std::string IssueFilePath(const char* root, const char* bucket, const char* prefix, BrandId id);
