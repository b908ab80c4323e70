// One price file held in memory: 571 slots of 28 bytes, the last one the control record.
#pragma once

#include <utility>

#include "libs/pricebase/price_records.h"
#include "libs/pricebase/whole_file.h"

// The ring (0 day, 1 week, 2 month) that starts at a first slot 1, 191 or 381; -1 for any other.
int RingOfFirstSlot(int firstSlot);
// True when every ring of the control is either empty (0, 0) or has both slots inside the ring.
bool IsControlValid(const PriceFileControl& control);

class PriceFileImage {
 public:
  // An empty file: every slot zero, every ring empty.
  PriceFileImage();

  // Takes over the bytes of a stored file, which must be a whole file (Size() bytes).
  explicit PriceFileImage(FileBytes&& bytes) : bytes_(std::move(bytes)) {}

  PriceRecord Record(int slot) const;  // slot 1-570
  void SetRecord(int slot, const PriceRecord& record);
  PriceFileControl Control() const;
  void SetControl(const PriceFileControl& control);

  // The ring in date order: first to last, wrapping from the ring's end to its start.
  // -31 when it is empty, -28 when the control's slots leave the ring.
  SHORT ReadRing(int ring, PriceBlock* block) const;
  // Stores the block's records linearly from the ring's first slot.
  void WriteLinear(int ring, const PriceBlock& block);

  const BYTE* Bytes() const { return bytes_.data(); }
  // The bytes, handed back for another file to be read into.
  FileBytes TakeBytes() && { return std::move(bytes_); }
  static constexpr std::size_t Size() { return kPriceFileSize; }

 private:
  BYTE* SlotBytes(int slot) { return bytes_.data() + (slot - 1) * kPriceSlotSize; }
  const BYTE* SlotBytes(int slot) const { return bytes_.data() + (slot - 1) * kPriceSlotSize; }
  // The records of count slots from slot on.
  void CopyRecords(int slot, int count, PriceRecord* out) const;

  FileBytes bytes_;
};
