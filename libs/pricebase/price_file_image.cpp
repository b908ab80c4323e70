/*
 * Translates between the bytes of a price file and its records, whose fields are stored as
 * little-endian 32-bit values. A ring read starts from the control record, tests its slots before
 * they become offsets, and copies one or two runs into the block. Writing a ring's records leaves
 * the control record alone, so the caller must store matching first and last slots through
 * SetControl.
 */
#include "libs/pricebase/price_file_image.h"

#include <bit>
#include <cstring>

#include "libs/pricebase/byte_order.h"
#include "libs/pricebase/pricebase.h"

namespace {

void RingPair(const PriceFileControl& c, int ring, LONG& first, LONG& last) {
  const LONG pairs[3][2] = {{c.dayFirst, c.dayLast}, {c.weekFirst, c.weekLast}, {c.monthFirst, c.monthLast}};
  first = pairs[ring][0];
  last = pairs[ring][1];
}

// A single zero fails, because slot 0 lies below each ring. A first slot above the last one is
// accepted: that is a ring that has wrapped.
bool IsPairValid(int ring, LONG first, LONG last) {
  if (first == 0 && last == 0) return true;
  const LONG lo = RingFirstSlot(ring);
  const LONG hi = lo + kPriceBlockCapacity - 1;
  return first >= lo && first <= hi && last >= lo && last <= hi;
}

}  // namespace

int RingOfFirstSlot(int firstSlot) {
  for (int ring = 0; ring < 3; ++ring) {
    if (RingFirstSlot(ring) == firstSlot) return ring;
  }
  return -1;
}

bool IsControlValid(const PriceFileControl& control) {
  for (int ring = 0; ring < 3; ++ring) {
    LONG first, last;
    RingPair(control, ring, first, last);
    if (!IsPairValid(ring, first, last)) return false;
  }
  return true;
}

PriceFileImage::PriceFileImage() : bytes_(kPriceFileSize, 0) {}

PriceRecord PriceFileImage::Record(int slot) const {
  const BYTE* p = SlotBytes(slot);
  return PriceRecord{LoadLeI32(p),      LoadLeI32(p + 4),  LoadLeI32(p + 8), LoadLeI32(p + 12),
                     LoadLeI32(p + 16), LoadLeF32(p + 20), LoadLeF32(p + 24)};
}

void PriceFileImage::SetRecord(int slot, const PriceRecord& r) {
  BYTE* p = SlotBytes(slot);
  StoreLeI32(p, r.date);
  StoreLeI32(p + 4, r.open);
  StoreLeI32(p + 8, r.high);
  StoreLeI32(p + 12, r.low);
  StoreLeI32(p + 16, r.close);
  StoreLeF32(p + 20, r.volume);
  StoreLeF32(p + 24, r.factor);
}

PriceFileControl PriceFileImage::Control() const {
  const BYTE* p = SlotBytes(kControlSlot);
  return PriceFileControl{LoadLeI32(p),      LoadLeI32(p + 4),  LoadLeI32(p + 8), LoadLeI32(p + 12),
                          LoadLeI32(p + 16), LoadLeI32(p + 20), LoadLeI32(p + 24)};
}

void PriceFileImage::SetControl(const PriceFileControl& c) {
  BYTE* p = SlotBytes(kControlSlot);
  const LONG fields[7] = {c.dayFirst, c.dayLast, c.weekFirst, c.weekLast, c.monthFirst, c.monthLast, c.spare};
  for (int i = 0; i < 7; ++i) StoreLeI32(p + 4 * i, fields[i]);
}

SHORT PriceFileImage::ReadRing(int ring, PriceBlock* block) const {
  // Cleared first, so that a failure return leaves a block with no valid records.
  block->count = 0;
  LONG first, last;
  RingPair(Control(), ring, first, last);
  if (!IsPairValid(ring, first, last)) return PBS_ERR_DAMAGED;
  // Testing first is enough: in a valid pair it is 0 only when last is 0 too.
  if (first == 0) return PBS_ERR_EMPTY;
  const int lo = RingFirstSlot(ring);
  const int hi = lo + kPriceBlockCapacity - 1;
  // From the first slot to the last, or to the ring's end and on from its start.
  const int head = (first <= last ? last : hi) - first + 1;
  CopyRecords(first, head, block->records);
  // Weekly ring with first 379 and last 192: head is 380 - 379 + 1 = 2, tail is 192 - 191 + 1 = 2,
  // count 4. When wrapped, last is below first, so head and tail together stay within the block's
  // 190 records.
  const int tail = first <= last ? 0 : last - lo + 1;
  CopyRecords(lo, tail, block->records + head);
  block->count = static_cast<WORD>(head + tail);
  return PBS_OK;
}

void PriceFileImage::CopyRecords(int slot, int count, PriceRecord* out) const {
  if constexpr (std::endian::native == std::endian::little) {
    // A record is stored as it lies in memory here.
    std::memcpy(out, SlotBytes(slot), static_cast<std::size_t>(count) * sizeof(PriceRecord));
  } else {
    for (int i = 0; i < count; ++i) out[i] = Record(slot + i);
  }
}

// Slots past the count keep their old bars. A count above 190 would run into the next ring, so the
// caller has to bound it first.
void PriceFileImage::WriteLinear(int ring, const PriceBlock& block) {
  for (int i = 0; i < block.count; ++i) SetRecord(RingFirstSlot(ring) + i, block.records[i]);
}
