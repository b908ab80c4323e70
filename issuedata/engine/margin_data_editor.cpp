/*
 * Edits one issue's margin buffer in memory and writes it back only if the file still matches what
 * was read. buffer_ takes the edits, while read_ keeps the content last read or written for Save
 * to compare. Load has to come first, because it sets both copies and existed_, which decides
 * whether Save may create a file. Insert, Replace and Remove raise changed_, and only a successful
 * Save lowers it.
 */
#include "issuedata/engine/margin_data_editor.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "issuedata/engine/number_format.h"
#include "libs/marginfile/marginfile.h"

namespace {

MarginFileBuffer EmptyBuffer() {
  MarginFileBuffer b{};
  b.capacity = kMarginCapacity;
  return b;
}

// Compares every byte, so a difference beyond the used records also counts as a change.
bool SameFile(const MarginFileBuffer& a, const MarginFileBuffer& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

}  // namespace

SHORT MarginDataEditor::Load(const char* folder) {
  const SHORT code = MGQ_OpenAndReadData(folder, id_, &buffer_);
  existed_ = code == MGQ_OK || code == MGQ_ERR_EMPTY;
  if (!existed_) buffer_ = EmptyBuffer();
  read_ = buffer_;
  // A missing file is reported as success, but existed_ stays false, which later lets Save create
  // it.
  return existed_ || code == MGQ_ERR_NO_FILE ? MGQ_OK : code;
}

SHORT MarginDataEditor::Save(const char* folder) {
  MarginFileBuffer out = buffer_;
  out.source = 29;
  out.countCopy = out.count;
  MGQ_HANDLE handle = MGQ_INVALID_HANDLE;
  SHORT code = MGQ_OpenBrandDataFile(folder, id_, &handle, MGQ_MODE_OPEN);
  // Creates only if Load found no file; one that has vanished since then is reported as changed.
  if (code == MGQ_ERR_NO_FILE && !existed_) code = MGQ_OpenBrandDataFile(folder, id_, &handle, MGQ_MODE_CREATE);
  if (code != MGQ_OK) return code == MGQ_ERR_NO_FILE ? kMarginFileChangedMeanwhile : code;
  MarginFileBuffer now = EmptyBuffer();
  const SHORT read = MGQ_ReadAllData(handle, &now);
  // If Load found no file but another program has made one since, the open succeeds and a nonzero
  // count stops the save.
  const bool asRead = existed_ ? read == MGQ_OK && SameFile(now, read_) : now.count == 0;
  if (!asRead) {
    // The handle was neither written nor created over an existing file: closing writes nothing.
    MGQ_CloseDataFile(handle);
    return kMarginFileChangedMeanwhile;
  }
  code = MGQ_WriteAllData(handle, &out);
  const SHORT closed = MGQ_CloseDataFile(handle);
  if (code == MGQ_OK) code = closed;
  if (code != MGQ_OK) return code;
  // Both copies take the written bytes, marker included, so the next Save compares against them.
  buffer_ = read_ = out;
  existed_ = true;
  changed_ = false;
  return MGQ_OK;
}

SHORT MarginDataEditor::Insert(const MarginRecord& record) {
  const SHORT code = MGQ_InsertRecord(&buffer_, &record);
  if (code == MGQ_OK) changed_ = true;
  return code;
}

void MarginDataEditor::Replace(int index, const MarginRecord& record) {
  buffer_.records[index] = record;
  changed_ = true;
}

void MarginDataEditor::Remove(int index) {
  MarginRecord* r = buffer_.records;
  // With count 5 and index 1, records 2-4 move to 1-3, count becomes 4 and slot 4 is cleared. The
  // index must be below count; it is not checked.
  std::copy(r + index + 1, r + buffer_.count, r + index);
  r[--buffer_.count] = MarginRecord{};
  changed_ = true;
}

void FormatMarginLine(const MarginRecord& record, char* out) {
  char sell[kFormattedNumberSize];
  char buy[kFormattedNumberSize];
  FormatVolume9(sell, record.sell);
  FormatVolume9(buy, record.buy);
  std::snprintf(out, kMarginLineSize, "%ld, %s, %s", static_cast<long>(record.date), sell, buy);
}

void FormatMarginBalance(float value, char* out) {
  const double v = value;
  const char* format = v >= 100000 ? "%8.0f" : v < 1000 ? "%7.3f" : v < 10000 ? "%7.2f" : "%7.1f";
  std::snprintf(out, kFormattedNumberSize, format, v);
  // Whole numbers leave here, so 100000 keeps its zeros, while 1234.5 goes on as "1234.50" and
  // ends as "1234.5".
  if (std::strchr(out, '.') == nullptr) return;
  std::size_t n = std::strlen(out);
  while (n > 0 && out[n - 1] == '0') out[--n] = '\0';
  if (n > 0 && out[n - 1] == '.') out[n - 1] = '\0';
}
