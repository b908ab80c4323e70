// Where the per-issue data files live: buckets of 500 codes under a root folder, each kind of file
// in one spelling, folders and files alike: "Dd10/Dd01001" for prices, "Yd10/Yd01001" for margins.
// A name made elsewhere in another case is the same file, found by the layer in any case.
#pragma once

#include <string>
#include <string_view>

#include "libs/pricebase/price_records.h"

enum class IssueFileKind { Prices, Margins };

// The bucket folder numbered number, (code / 500) x 5: "Dd%02d" or "Yd%02d".
std::string IssueBucketName(IssueFileKind kind, int number);
// The bucket folder of an issue, "<root><bucket name>/", for example "Dd10/" for code 1001.
std::string IssueBucketFolder(const char* root, IssueFileKind kind, BrandId id);
// The issue's file in its bucket: "<bucket folder>Dd%1d%4d" or "Yd%1d%4d" (market digit, code).
std::string IssueFilePath(const char* root, IssueFileKind kind, BrandId id);
// The issue a data file's name stands for ("Dd" or "Yd", the market digit, the code): false for a
// name of any other form.
bool IssueOfFileName(std::string_view name, BrandId& id);
