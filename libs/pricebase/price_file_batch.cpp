#include "libs/pricebase/price_file_batch.h"

#include <sys/resource.h>

#include <algorithm>
#include <map>
#include <mutex>
#include <vector>

#include "libs/pricebase/issue_write_lock.h"
#include "libs/pricebase/kept_price_files.h"
#include "platform/win/safe_write.h"

namespace {

// A sync or a rename that fails is a write failure of the files.
constexpr SHORT kBatchWriteFailed = -25;

// More files than any issue table holds; 16 KB each.
constexpr std::size_t kMostKept = 16384;

struct Batch {
  std::mutex mutex;
  bool open = false;
  std::size_t capacity = 0;
  std::map<std::string, KeptPriceFile> files;
  std::vector<std::string> syncedFolders;  // the batch's jobs' syncs, made with the batch's
};

Batch& TheBatch() {
  static Batch batch;
  return batch;
}

// How many files a batch may keep open: half of the open-file limit, which is raised to its hard
// limit first (nothing in the program waits on descriptors with select).
std::size_t KeepCapacity() {
  rlimit limit{};
  if (getrlimit(RLIMIT_NOFILE, &limit) != 0) return 0;
  if (limit.rlim_cur != RLIM_INFINITY && limit.rlim_cur < limit.rlim_max) {
    rlimit raised = limit;
    raised.rlim_cur = limit.rlim_max;
    if (setrlimit(RLIMIT_NOFILE, &raised) == 0) limit = raised;
  }
  if (limit.rlim_cur == RLIM_INFINITY) return kMostKept;
  return std::min<std::size_t>(limit.rlim_cur / 2, kMostKept);
}

}  // namespace

namespace kept_price_files {

std::optional<KeptPriceFile> Take(const std::string& path) {
  Batch& b = TheBatch();
  std::lock_guard lock(b.mutex);
  auto it = b.files.find(path);
  if (it == b.files.end()) return std::nullopt;
  KeptPriceFile file = std::move(it->second);
  b.files.erase(it);
  return file;
}

std::optional<PriceFileImage> Copy(const std::string& path) {
  Batch& b = TheBatch();
  std::lock_guard lock(b.mutex);
  auto it = b.files.find(path);
  if (it == b.files.end()) return std::nullopt;
  return it->second.image;
}

bool Keep(const std::string& path, KeptPriceFile& file) {
  Batch& b = TheBatch();
  std::lock_guard lock(b.mutex);
  if (!b.open || b.files.size() >= b.capacity) return false;
  b.files.emplace(path, std::move(file));
  return true;
}

}  // namespace kept_price_files

PriceFileBatch::PriceFileBatch() {
  Batch& b = TheBatch();
  std::lock_guard lock(b.mutex);
  outer_ = !b.open;
  if (!outer_) return;
  b.open = true;
  b.capacity = KeepCapacity();
}

PriceFileBatch::~PriceFileBatch() {
  if (!ended_) Commit();
}

SHORT PriceFileBatch::Commit(std::vector<std::string>* unwritten, CommitSteps* steps) {
  FileCommit commit(End(), steps);
  SHORT result = PrepareInto(commit, unwritten);
  if (!commit.Finish(unwritten) && result == 0) result = kBatchWriteFailed;
  return result;
}

std::size_t PriceFileBatch::End() {
  if (ended_ || !outer_) return 0;
  ended_ = true;
  Batch& b = TheBatch();
  std::lock_guard lock(b.mutex);
  b.open = false;
  files_.swap(b.files);
  folders_.swap(b.syncedFolders);
  return files_.size();
}

SHORT PriceFileBatch::PrepareInto(FileCommit& commit, std::vector<std::string>* unwritten) {
  // The first sync takes what the batch's jobs wrote beside the files too. A file whose content
  // cannot be written keeps its old one; the others go in all the same.
  for (std::string& folder : folders_) commit.AlsoSync(std::move(folder));
  folders_.clear();
  SHORT result = 0;
  CreatedModes modes;
  for (auto& [path, file] : files_) {
    TempFileBeside& temp = commit.Add(path, file.bucketFolder);
    const SHORT written =
        PrepareIssueFileUnder(*file.lock, file.bucketFolder, path, file.image.Bytes(), PriceFileImage::Size(), modes, temp);
    if (written == 0) {
      file.lock->HandOver(commit);
      continue;
    }
    commit.DropLast();
    if (result == 0) result = written;
    if (unwritten != nullptr) unwritten->push_back(path);
  }
  files_.clear();
  return result;
}

bool DeferSyncToPriceFileBatch(const char* folder) {
  Batch& b = TheBatch();
  std::lock_guard lock(b.mutex);
  if (!b.open) return false;
  b.syncedFolders.emplace_back(folder);
  return true;
}
