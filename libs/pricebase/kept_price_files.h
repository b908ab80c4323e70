// The files an open price-file batch keeps, for the library's handles: a closed write handle's
// file goes in, and the next handle of that file takes it out again (or a reader a copy).
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "libs/pricebase/issue_write_lock.h"
#include "libs/pricebase/price_file_image.h"

struct KeptPriceFile {
  std::string bucketFolder;
  PriceFileImage image;
  std::unique_ptr<IssueWriteLock> lock;  // held until the file is written
};

namespace kept_price_files {

// Takes the kept file of path out of the batch, for a write handle; nullopt when none is kept.
std::optional<KeptPriceFile> Take(const std::string& path);
// A copy of the kept file's image, for a read handle; nullopt when none is kept.
std::optional<PriceFileImage> Copy(const std::string& path);
// Keeps a closed write handle's file in the open batch. False, the file untouched, when no batch
// is open or it keeps as many files as it may: the caller writes the file itself.
bool Keep(const std::string& path, KeptPriceFile& file);

}  // namespace kept_price_files
