#include "libs/pricebase/pricebase.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "libs/pricebase/handle_table.h"
#include "libs/pricebase/issue_file_path.h"
#include "libs/pricebase/issue_write_lock.h"
#include "libs/pricebase/kept_price_files.h"
#include "libs/pricebase/price_file_image.h"
#include "libs/pricebase/whole_file.h"

namespace {

struct OpenPriceFile {
  std::string bucketFolder;  // a write handle's
  std::string path;
  bool writable = false;
  bool changed = false;  // or taken from a batch: written or kept again at the close
  PriceFileImage image{FileBytes()};  // the file's, once it is open: no empty image made first
  std::unique_ptr<IssueWriteLock> lock;  // held by a write handle until its file is written
};

HandleTable<OpenPriceFile>& Files() {
  static HandleTable<OpenPriceFile> table;
  return table;
}

bool IsBrandValid(BrandId id) { return id.market <= 5; }

std::string BucketOf(const char* folder, BrandId id) { return IssueBucketFolder(folder, IssueFileKind::Prices, id); }
std::string PathOf(const char* folder, BrandId id) { return IssueFilePath(folder, IssueFileKind::Prices, id); }

// The open file of a handle for a write, or the code that refuses it.
SHORT FindWritable(PBS_HANDLE handle, OpenPriceFile*& file) {
  file = Files().Find(handle);
  if (file == nullptr) return PBS_ERR_HANDLE;
  return file->writable ? PBS_OK : PBS_ERR_READ_ONLY;
}

bool IsRecordSlot(int slot) { return slot >= 1 && slot < kControlSlot; }

// A file that an open batch keeps is taken from it, lock and all; any other is locked and read.
SHORT OpenForWriting(OpenPriceFile& file) {
  if (std::optional<KeptPriceFile> kept = kept_price_files::Take(file.path)) {
    file.image = std::move(kept->image);
    file.lock = std::move(kept->lock);
    file.changed = true;
    return PBS_OK;
  }
  file.lock = std::make_unique<IssueWriteLock>();
  FileBytes bytes;
  if (const SHORT result = file.lock->Acquire(file.path, kPriceFileSize, bytes); result != PBS_OK) return result;
  file.image = PriceFileImage(std::move(bytes));
  return PBS_OK;
}

// A reader sees what an open batch keeps of the file, else the file.
SHORT OpenForReading(OpenPriceFile& file) {
  if (std::optional<PriceFileImage> kept = kept_price_files::Copy(file.path)) {
    file.image = std::move(*kept);
    return PBS_OK;
  }
  FileBytes bytes;
  if (const SHORT result = ReadIssueFile(file.path, kPriceFileSize, bytes); result != PBS_OK) return result;
  file.image = PriceFileImage(std::move(bytes));
  return PBS_OK;
}

// A read of one file without a handle: the image a read handle would hold, handed to `read`; the
// file's bytes go back to a buffer the thread keeps for its next read, so that a pass over every
// issue's file allocates nothing per file.
template <typename Read>
SHORT ReadImage(const char* folder, BrandId id, Read read) {
  if (folder == nullptr || !IsBrandValid(id)) return PBS_ERR_PARAM;
  const std::string path = PathOf(folder, id);
  if (std::optional<PriceFileImage> kept = kept_price_files::Copy(path)) return read(*kept);
  thread_local FileBytes buffer;
  if (const SHORT result = ReadIssueFile(path, kPriceFileSize, buffer); result != PBS_OK) return result;
  PriceFileImage image(std::move(buffer));
  const SHORT result = read(image);
  buffer = std::move(image).TakeBytes();
  return result;
}

// The ring that starts at firstSlot, into a block (not null).
SHORT ReadRingOf(const PriceFileImage& image, PriceBlock* block, int firstSlot) {
  const int ring = RingOfFirstSlot(firstSlot);
  if (ring < 0) return PBS_ERR_PARAM;
  return image.ReadRing(ring, block);
}

// The control record, when it is valid, into control (not null).
SHORT ReadControlOf(const PriceFileImage& image, PriceFileControl* control) {
  const PriceFileControl stored = image.Control();
  if (!IsControlValid(stored)) return PBS_ERR_DAMAGED;
  *control = stored;
  return PBS_OK;
}

}  // namespace

SHORT PBS_ReadBrandDataSel(const char* folder, BrandId id, PriceBlock* block, int firstSlot) {
  if (block != nullptr) block->count = 0;
  return ReadImage(folder, id, [&](const PriceFileImage& image) {
    return block == nullptr ? PBS_ERR_PARAM : ReadRingOf(image, block, firstSlot);
  });
}

SHORT PBS_ReadBrandPoint(const char* folder, BrandId id, PriceFileControl* control) {
  return ReadImage(folder, id, [&](const PriceFileImage& image) {
    return control == nullptr ? PBS_ERR_PARAM : ReadControlOf(image, control);
  });
}

SHORT PBS_OpenBrandDataFile(const char* folder, const BrandId* id, PBS_HANDLE* handle, int mode) {
  if (folder == nullptr || id == nullptr || handle == nullptr || !IsBrandValid(*id)) return PBS_ERR_PARAM;
  if (mode != PBS_MODE_READ && mode != PBS_MODE_WRITE && mode != PBS_MODE_READWRITE) return PBS_ERR_PARAM;
  auto file = std::make_unique<OpenPriceFile>();
  file->path = PathOf(folder, *id);
  file->writable = mode != PBS_MODE_READ;
  if (file->writable) file->bucketFolder = BucketOf(folder, *id);  // where its file is written
  if (const SHORT result = file->writable ? OpenForWriting(*file) : OpenForReading(*file); result != PBS_OK) {
    return result;
  }
  *handle = Files().Add(std::move(file));
  return PBS_OK;
}

SHORT PBS_OpenNewBrandDataFile(const char* folder, BrandId id, PBS_HANDLE* handle) {
  if (folder == nullptr || handle == nullptr || !IsBrandValid(id)) return PBS_ERR_PARAM;
  auto file = std::make_unique<OpenPriceFile>();
  file->bucketFolder = BucketOf(folder, id);
  file->path = PathOf(folder, id);
  file->writable = true;
  file->changed = true;  // made at close even when nothing is stored, as an empty file
  file->image = PriceFileImage();
  file->lock = std::make_unique<IssueWriteLock>();  // there is no file to lock yet
  *handle = Files().Add(std::move(file));
  return PBS_OK;
}

SHORT PBS_CloseFile(PBS_HANDLE handle) {
  std::unique_ptr<OpenPriceFile> file = Files().Remove(handle);
  if (file == nullptr) return PBS_ERR_HANDLE;
  if (!file->changed) return PBS_OK;
  KeptPriceFile kept{std::move(file->bucketFolder), std::move(file->image), std::move(file->lock)};
  if (kept_price_files::Keep(file->path, kept)) return PBS_OK;
  return WriteIssueFileUnder(*kept.lock, kept.bucketFolder, file->path, kept.image.Bytes(), PriceFileImage::Size());
}

SHORT PBS_CreateEnptyFile(const char* folder, BrandId id) {
  if (folder == nullptr || !IsBrandValid(id)) return PBS_ERR_PARAM;
  const std::string path = PathOf(folder, id);
  // An existing file is replaced only when no writer holds it.
  IssueWriteLock lock;
  FileBytes bytes;
  if (lock.Acquire(path, kPriceFileSize, bytes) == PBS_ERR_OPEN) return PBS_ERR_OPEN;
  const PriceFileImage empty;
  return WriteIssueFileUnder(lock, BucketOf(folder, id), path, empty.Bytes(), PriceFileImage::Size());
}

SHORT PBS_ReadDataRecord(PBS_HANDLE handle, PriceRecord* record, int slot) {
  const OpenPriceFile* file = Files().Find(handle);
  if (file == nullptr) return PBS_ERR_HANDLE;
  if (record == nullptr || (slot != 0 && !IsRecordSlot(slot))) return PBS_ERR_PARAM;
  // Slot 0 is what an empty ring's control names.
  *record = slot == 0 ? PriceRecord{} : file->image.Record(slot);
  return record->date == 0 ? PBS_ERR_EMPTY : PBS_OK;
}

SHORT PBS_ReadDataRecord(PBS_HANDLE handle, PriceFileControl* control, int slot) {
  const OpenPriceFile* file = Files().Find(handle);
  if (file == nullptr) return PBS_ERR_HANDLE;
  if (control == nullptr || slot != kControlSlot) return PBS_ERR_PARAM;
  return ReadControlOf(file->image, control);
}

SHORT PBS_WriteDataRecord(PBS_HANDLE handle, const PriceRecord* record, int slot) {
  OpenPriceFile* file;
  if (SHORT result = FindWritable(handle, file); result != PBS_OK) return result;
  if (record == nullptr || !IsRecordSlot(slot)) return PBS_ERR_PARAM;
  file->image.SetRecord(slot, *record);
  file->changed = true;
  return PBS_OK;
}

SHORT PBS_WriteDataRecord(PBS_HANDLE handle, const PriceFileControl* control, int slot) {
  OpenPriceFile* file;
  if (SHORT result = FindWritable(handle, file); result != PBS_OK) return result;
  if (control == nullptr || slot != kControlSlot || !IsControlValid(*control)) return PBS_ERR_PARAM;
  file->image.SetControl(*control);
  file->changed = true;
  return PBS_OK;
}

SHORT PBS_ReadAppointData(PBS_HANDLE handle, PriceBlock* block, int firstSlot) {
  if (block == nullptr) return PBS_ERR_PARAM;
  block->count = 0;
  const OpenPriceFile* file = Files().Find(handle);
  if (file == nullptr) return PBS_ERR_HANDLE;
  return ReadRingOf(file->image, block, firstSlot);
}

SHORT PBS_WriteAppointData(PBS_HANDLE handle, const PriceBlock* block, int firstSlot) {
  OpenPriceFile* file;
  if (SHORT result = FindWritable(handle, file); result != PBS_OK) return result;
  const int ring = RingOfFirstSlot(firstSlot);
  if (block == nullptr || ring < 0 || block->count > kPriceBlockCapacity) return PBS_ERR_PARAM;
  file->image.WriteLinear(ring, *block);
  file->changed = true;
  return PBS_OK;
}

std::string PBS_FilePathOf(const char* folder, BrandId id) { return PathOf(folder, id); }
