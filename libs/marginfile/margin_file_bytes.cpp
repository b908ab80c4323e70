/*
 * Converts a margin file between its stored bytes and MarginFileBuffer. The two functions mirror
 * each other, so a field changed in one must change in the other. Both take the offsets from the
 * struct and need kMarginFileSize bytes at p; neither checks the record count, which is left to
 * the callers.
 */
#include "libs/marginfile/margin_file_bytes.h"

#include <cstring>

#include "libs/pricebase/byte_order.h"

void DecodeMarginFile(const BYTE* p, MarginFileBuffer& b) {
  b.capacity = LoadLe16(p);
  b.source = LoadLe16(p + 2);
  b.countCopy = LoadLe16(p + 4);
  b.unitFlags = LoadLe16(p + 6);
  std::memcpy(b.untouched, p + 8, sizeof b.untouched);
  // All 190 slots are converted whatever the count, so unused ones survive a read and write. Slot
  // 1 starts at 28 + 16 = 44.
  for (int i = 0; i < kMarginCapacity; ++i) {
    const BYTE* r = p + offsetof(MarginFileBuffer, records) + i * sizeof(MarginRecord);
    b.records[i] = MarginRecord{LoadLeI32(r), LoadLeF32(r + 4), LoadLeF32(r + 8), LoadLe32(r + 12)};
  }
  b.count = LoadLe16(p + offsetof(MarginFileBuffer, count));
  std::memcpy(b.spare, p + offsetof(MarginFileBuffer, spare), sizeof b.spare);
}

void EncodeMarginFile(const MarginFileBuffer& b, BYTE* p) {
  StoreLe16(p, b.capacity);
  StoreLe16(p + 2, b.source);
  StoreLe16(p + 4, b.countCopy);
  StoreLe16(p + 6, b.unitFlags);
  std::memcpy(p + 8, b.untouched, sizeof b.untouched);
  for (int i = 0; i < kMarginCapacity; ++i) {
    BYTE* r = p + offsetof(MarginFileBuffer, records) + i * sizeof(MarginRecord);
    StoreLeI32(r, b.records[i].date);
    StoreLeF32(r + 4, b.records[i].sell);
    StoreLeF32(r + 8, b.records[i].buy);
    StoreLe32(r + 12, b.records[i].extra);
  }
  StoreLe16(p + offsetof(MarginFileBuffer, count), b.count);
  std::memcpy(p + offsetof(MarginFileBuffer, spare), b.spare, sizeof b.spare);
}
