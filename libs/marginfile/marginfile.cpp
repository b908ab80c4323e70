#include "libs/marginfile/marginfile.h"

#include <sys/resource.h>

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "libs/marginfile/margin_file_bytes.h"
#include "libs/pricebase/date_order.h"
#include "libs/pricebase/handle_table.h"
#include "libs/pricebase/issue_file_path.h"
#include "libs/pricebase/issue_write_lock.h"
#include "libs/pricebase/whole_file.h"
#include "platform/win/safe_write.h"

namespace {

struct OpenMarginFile {
  std::string bucketFolder;
  std::string path;
  bool changed = false;
  MarginFileBuffer buffer{};
  IssueWriteLock lock;  // held until the file is written and closed
};

using KeptMarginFiles = std::map<std::string, std::unique_ptr<OpenMarginFile>>;

HandleTable<OpenMarginFile>& Files() {
  static HandleTable<OpenMarginFile> table;
  return table;
}

std::string BucketOf(const char* folder, BrandId id) { return IssueBucketFolder(folder, IssueFileKind::Margins, id); }
std::string PathOf(const char* folder, BrandId id) { return IssueFilePath(folder, IssueFileKind::Margins, id); }

SHORT WriteWhole(const IssueWriteLock& lock, const std::string& bucket, const std::string& path,
                 const MarginFileBuffer& buffer) {
  std::array<BYTE, kMarginFileSize> bytes;
  EncodeMarginFile(buffer, bytes.data());
  return WriteIssueFileUnder(lock, bucket, path, bytes.data(), bytes.size());
}

// The files the thread's open batch keeps, by path; null while none is open.
thread_local KeptMarginFiles* t_kept = nullptr;

// How many files a batch keeps at most: each holds its lock's descriptor.
std::size_t KeepCapacity() {
  rlimit limit{};
  if (getrlimit(RLIMIT_NOFILE, &limit) != 0) return 16;
  return limit.rlim_cur == RLIM_INFINITY ? 16384 : std::max<std::size_t>(limit.rlim_cur / 2, 16);
}

// Adds the kept files' new contents to the commit and empties the batch: 0, or the first failure,
// whose file is added to unwritten and keeps its old content.
SHORT PrepareKept(KeptMarginFiles& kept, FileCommit& commit, std::vector<std::string>* unwritten) {
  SHORT result = MGQ_OK;
  CreatedModes modes;
  for (auto& [path, file] : kept) {
    std::array<BYTE, kMarginFileSize> bytes;
    EncodeMarginFile(file->buffer, bytes.data());
    TempFileBeside& temp = commit.Add(path, file->bucketFolder);
    const SHORT written =
        PrepareIssueFileUnder(file->lock, file->bucketFolder, path, bytes.data(), bytes.size(), modes, temp);
    if (written == MGQ_OK) {
      file->lock.HandOver(commit);
      continue;
    }
    commit.DropLast();
    if (result == MGQ_OK) result = written;
    if (unwritten != nullptr) unwritten->push_back(path);
  }
  kept.clear();
  return result;
}

// Writes the kept files in one commit of their own, as MarginFileBatch says, and empties the batch.
SHORT WriteKept(KeptMarginFiles& kept) {
  FileCommit commit(kept.size(), nullptr);
  const SHORT result = PrepareKept(kept, commit, nullptr);
  return commit.Finish(nullptr) ? result : (result != MGQ_OK ? result : MGQ_ERR_WRITE);
}

// Takes a kept file out of the batch, for a handle of it; null when none is kept.
std::unique_ptr<OpenMarginFile> TakeKept(const std::string& path) {
  if (t_kept == nullptr) return nullptr;
  auto it = t_kept->find(path);
  if (it == t_kept->end()) return nullptr;
  std::unique_ptr<OpenMarginFile> file = std::move(it->second);
  t_kept->erase(it);
  return file;
}

}  // namespace

struct MarginFileBatch::Ended {
  KeptMarginFiles files;
};

MarginFileBatch::MarginFileBatch() : outer_(t_kept == nullptr) {
  if (outer_) t_kept = new KeptMarginFiles;
}

MarginFileBatch::~MarginFileBatch() { Commit(); }

SHORT MarginFileBatch::Commit(std::vector<std::string>* unwritten, CommitSteps* steps) {
  FileCommit commit(End(), steps);
  const SHORT result = PrepareInto(commit, unwritten);
  if (!commit.Finish(unwritten)) return result != MGQ_OK ? result : MGQ_ERR_WRITE;
  return result;
}

std::size_t MarginFileBatch::End() {
  if (!outer_ || t_kept == nullptr) return 0;
  ended_ = std::make_unique<Ended>();
  std::unique_ptr<KeptMarginFiles> kept(t_kept);
  t_kept = nullptr;
  ended_->files.swap(*kept);
  return ended_->files.size();
}

SHORT MarginFileBatch::PrepareInto(FileCommit& commit, std::vector<std::string>* unwritten) {
  if (ended_ == nullptr) return MGQ_OK;
  const SHORT result = PrepareKept(ended_->files, commit, unwritten);
  ended_.reset();
  return result;
}

SHORT MGQ_OpenBrandDataFile(const char* folder, BrandId id, MGQ_HANDLE* handle, int mode) {
  if (folder == nullptr || handle == nullptr || id.market > 5) return MGQ_ERR_PARAM;
  if (mode != MGQ_MODE_OPEN && mode != MGQ_MODE_CREATE) return MGQ_ERR_PARAM;
  if (auto kept = TakeKept(PathOf(folder, id))) {
    if (mode == MGQ_MODE_CREATE) {
      kept->buffer = MarginFileBuffer{};
      kept->buffer.capacity = kMarginCapacity;
    }
    *handle = Files().Add(std::move(kept));
    return MGQ_OK;
  }
  auto file = std::make_unique<OpenMarginFile>();
  file->bucketFolder = BucketOf(folder, id);
  file->path = PathOf(folder, id);
  FileBytes bytes;
  const SHORT locked = file->lock.Acquire(file->path, kMarginFileSize, bytes);
  if (mode == MGQ_MODE_CREATE) {
    // A new file has nothing to lock yet; an existing one is replaced only when no writer holds it.
    if (locked == MGQ_ERR_OPEN) return locked;
    file->buffer.capacity = kMarginCapacity;
    file->changed = true;
  } else {
    if (locked != MGQ_OK) return locked;
    DecodeMarginFile(bytes.data(), file->buffer);
  }
  *handle = Files().Add(std::move(file));
  return MGQ_OK;
}

SHORT MGQ_ReadAllData(MGQ_HANDLE handle, MarginFileBuffer* buffer) {
  const OpenMarginFile* file = Files().Find(handle);
  if (file == nullptr) return MGQ_ERR_HANDLE;
  if (buffer == nullptr) return MGQ_ERR_PARAM;
  if (file->buffer.count > kMarginCapacity) return MGQ_ERR_DAMAGED;
  *buffer = file->buffer;
  return MGQ_OK;
}

SHORT MGQ_WriteAllData(MGQ_HANDLE handle, const MarginFileBuffer* buffer) {
  OpenMarginFile* file = Files().Find(handle);
  if (file == nullptr) return MGQ_ERR_HANDLE;
  if (buffer == nullptr || buffer->count > kMarginCapacity) return MGQ_ERR_PARAM;
  file->buffer = *buffer;
  file->changed = true;
  return MGQ_OK;
}

SHORT MGQ_CloseDataFile(MGQ_HANDLE handle) {
  std::unique_ptr<OpenMarginFile> file = Files().Remove(handle);
  if (file == nullptr) return MGQ_ERR_HANDLE;
  if (!file->changed) return MGQ_OK;
  if (t_kept != nullptr) {
    // A full batch writes what it keeps first; this file is kept all the same.
    const SHORT written = t_kept->size() >= KeepCapacity() ? WriteKept(*t_kept) : MGQ_OK;
    const std::string path = file->path;
    t_kept->emplace(path, std::move(file));
    return written;
  }
  return WriteWhole(file->lock, file->bucketFolder, file->path, file->buffer);
}

SHORT MGQ_InsertRecord(MarginFileBuffer* buffer, const MarginRecord* record) {
  if (buffer == nullptr || record == nullptr || buffer->count > kMarginCapacity) return MGQ_ERR_PARAM;
  const DateInsert done = InsertByDate(buffer->records, buffer->count, kMarginCapacity, *record);
  return done == DateInsert::TooOld ? MGQ_ERR_TOO_OLD : MGQ_OK;
}

SHORT MGQ_OpenAndReadData(const char* folder, BrandId id, MarginFileBuffer* buffer) {
  if (folder == nullptr || buffer == nullptr || id.market > 5) return MGQ_ERR_PARAM;
  if (t_kept != nullptr) {
    if (auto it = t_kept->find(PathOf(folder, id)); it != t_kept->end()) {
      *buffer = it->second->buffer;
      return buffer->count == 0 ? MGQ_ERR_EMPTY : MGQ_OK;
    }
  }
  // A reader takes no lock: writers replace the file whole, so it reads the old or the new one.
  FileBytes bytes;
  if (const SHORT result = ReadIssueFile(PathOf(folder, id), kMarginFileSize, bytes)) return result;
  MarginFileBuffer read{};
  DecodeMarginFile(bytes.data(), read);
  if (read.count > kMarginCapacity) return MGQ_ERR_DAMAGED;
  *buffer = read;
  return buffer->count == 0 ? MGQ_ERR_EMPTY : MGQ_OK;
}

SHORT MGQ_OpenAndWriteData(const char* folder, BrandId id, const MarginFileBuffer* buffer) {
  if (folder == nullptr || buffer == nullptr || id.market > 5 || buffer->count > kMarginCapacity) {
    return MGQ_ERR_PARAM;
  }
  MGQ_HANDLE handle = MGQ_INVALID_HANDLE;
  if (const SHORT opened = MGQ_OpenBrandDataFile(folder, id, &handle, MGQ_MODE_CREATE)) return opened;
  MGQ_WriteAllData(handle, buffer);
  return MGQ_CloseDataFile(handle);
}

std::string MGQ_FilePathOf(const char* folder, BrandId id) { return PathOf(folder, id); }
