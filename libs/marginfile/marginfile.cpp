#include "libs/marginfile/marginfile.h"

#include <array>
#include <memory>
#include <string>

#include "libs/marginfile/margin_file_bytes.h"
#include "libs/pricebase/date_order.h"
#include "libs/pricebase/handle_table.h"
#include "libs/pricebase/issue_file_path.h"
#include "libs/pricebase/issue_write_lock.h"
#include "libs/pricebase/whole_file.h"

namespace {

struct OpenMarginFile {
  std::string bucketFolder;
  std::string path;
  bool changed = false;
  MarginFileBuffer buffer{};
  IssueWriteLock lock;  // held until the file is written and closed
};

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

}  // namespace

SHORT MGQ_OpenBrandDataFile(const char* folder, BrandId id, MGQ_HANDLE* handle, int mode) {
  if (folder == nullptr || handle == nullptr || id.market > 5) return MGQ_ERR_PARAM;
  if (mode != MGQ_MODE_OPEN && mode != MGQ_MODE_CREATE) return MGQ_ERR_PARAM;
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
  return WriteWhole(file->lock, file->bucketFolder, file->path, file->buffer);
}

SHORT MGQ_InsertRecord(MarginFileBuffer* buffer, const MarginRecord* record) {
  if (buffer == nullptr || record == nullptr || buffer->count > kMarginCapacity) return MGQ_ERR_PARAM;
  const DateInsert done = InsertByDate(buffer->records, buffer->count, kMarginCapacity, *record);
  return done == DateInsert::TooOld ? MGQ_ERR_TOO_OLD : MGQ_OK;
}

SHORT MGQ_OpenAndReadData(const char* folder, BrandId id, MarginFileBuffer* buffer) {
  if (folder == nullptr || buffer == nullptr || id.market > 5) return MGQ_ERR_PARAM;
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
  const std::string path = PathOf(folder, id);
  IssueWriteLock lock;
  FileBytes bytes;
  if (lock.Acquire(path, kMarginFileSize, bytes) == MGQ_ERR_OPEN) return MGQ_ERR_OPEN;
  return WriteWhole(lock, BucketOf(folder, id), path, *buffer);
}

std::string MGQ_FilePathOf(const char* folder, BrandId id) { return PathOf(folder, id); }
