#include "libs/marginfile/marginfile.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "libs/marginfile/margin_file_bytes.h"
#include "libs/pricebase/date_order.h"
#include "libs/pricebase/handle_table.h"
#include "libs/pricebase/issue_file_path.h"
#include "libs/pricebase/whole_file.h"

namespace {

struct OpenMarginFile {
  std::string bucketFolder;
  std::string path;
  bool changed = false;
  MarginFileBuffer buffer{};
};

HandleTable<OpenMarginFile>& Files() {
  static HandleTable<OpenMarginFile> table;
  return table;
}

std::string BucketOf(const char* folder, BrandId id) { return IssueBucketFolder(folder, "YD", id); }
std::string PathOf(const char* folder, BrandId id) { return IssueFilePath(folder, "YD", "Yd", id); }

SHORT WriteWhole(const std::string& bucket, const std::string& path, const MarginFileBuffer& buffer) {
  std::array<BYTE, kMarginFileSize> bytes;
  EncodeMarginFile(buffer, bytes.data());
  return WriteIssueFile(bucket, path, bytes.data(), bytes.size());
}

}  // namespace

SHORT MGQ_OpenBrandDataFile(const char* folder, BrandId id, MGQ_HANDLE* handle, int mode) {
  if (folder == nullptr || handle == nullptr || id.market > 5) return MGQ_ERR_PARAM;
  if (mode != MGQ_MODE_OPEN && mode != MGQ_MODE_CREATE) return MGQ_ERR_PARAM;
  auto file = std::make_unique<OpenMarginFile>();
  file->bucketFolder = BucketOf(folder, id);
  file->path = PathOf(folder, id);
  if (mode == MGQ_MODE_CREATE) {
    file->buffer.capacity = kMarginCapacity;
    file->changed = true;
  } else {
    std::vector<BYTE> bytes;
    if (SHORT result = ReadIssueFile(file->path, kMarginFileSize, bytes); result != MGQ_OK) return result;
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
  return WriteWhole(file->bucketFolder, file->path, file->buffer);
}

SHORT MGQ_InsertRecord(MarginFileBuffer* buffer, const MarginRecord* record) {
  if (buffer == nullptr || record == nullptr || buffer->count > kMarginCapacity) return MGQ_ERR_PARAM;
  const DateInsert done = InsertByDate(buffer->records, buffer->count, kMarginCapacity, *record);
  return done == DateInsert::TooOld ? MGQ_ERR_TOO_OLD : MGQ_OK;
}

SHORT MGQ_OpenAndReadData(const char* folder, BrandId id, MarginFileBuffer* buffer) {
  if (buffer == nullptr) return MGQ_ERR_PARAM;
  MGQ_HANDLE handle;
  SHORT result = MGQ_OpenBrandDataFile(folder, id, &handle, MGQ_MODE_OPEN);
  if (result != MGQ_OK) return result;
  result = MGQ_ReadAllData(handle, buffer);
  MGQ_CloseDataFile(handle);
  if (result == MGQ_OK && buffer->count == 0) return MGQ_ERR_EMPTY;
  return result;
}

SHORT MGQ_OpenAndWriteData(const char* folder, BrandId id, const MarginFileBuffer* buffer) {
  if (folder == nullptr || buffer == nullptr || id.market > 5 || buffer->count > kMarginCapacity) {
    return MGQ_ERR_PARAM;
  }
  return WriteWhole(BucketOf(folder, id), PathOf(folder, id), *buffer);
}
