/*
 * Holds one issue's price file in memory between a load and a save, with a second copy of the
 * rings as they were read. Edits touch only the working blocks, and a daily edit also recomputes
 * the week and month around its date. Saving rereads the file, compares it with the copy from the
 * load, and writes only if they match. Load must therefore come before Save. The free functions at
 * the end format, check and adjust single bars without the editor's state.
 */
#include "issuedata/engine/price_data_editor.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "issuedata/engine/number_format.h"
#include "issuedata/engine/price_bar_upkeep.h"
#include "libs/pricebase/pricebase.h"

namespace {

// Compares only the records in use, byte for byte; what lies beyond the count does not matter.
bool SameBars(const PriceBlock& a, const PriceBlock& b) {
  return a.count == b.count && std::memcmp(a.records, b.records, a.count * sizeof(PriceRecord)) == 0;
}

// Reads the rings and the control record through an open handle: the control's code.
SHORT ReadFile(PBS_HANDLE handle, PriceBlock (&blocks)[3], PriceFileControl& control) {
  for (int kind = 0; kind < 3; ++kind) PBS_ReadAppointData(handle, &blocks[kind], RingFirstSlot(kind));
  control = {};
  return PBS_ReadDataRecord(handle, &control, kControlSlot);
}

// Takes the address of a ring's first-slot field and relies on the last-slot field following it
// directly in the control record.
void SetRing(LONG* ring, int firstSlot, const PriceBlock& block) {
  ring[0] = block.count > 0 ? firstSlot : 0;
  ring[1] = block.count > 0 ? firstSlot - 1 + block.count : 0;
}

}  // namespace

SHORT PriceDataEditor::Load(const char* folder) {
  for (PriceBlock& b : blocks_) b.count = 0;
  PBS_HANDLE handle = PBS_INVALID_HANDLE;
  SHORT code = PBS_OpenBrandDataFile(folder, &id_, &handle, PBS_MODE_READ);
  if (code == PBS_ERR_NO_FILE) {
    code = PBS_CreateEnptyFile(folder, id_);
    if (code == PBS_OK) code = PBS_OpenBrandDataFile(folder, &id_, &handle, PBS_MODE_READ);
  }
  if (code == PBS_OK) {
    code = ReadFile(handle, blocks_, readControl_);
    PBS_CloseFile(handle);
  }
  // Taken even after a failure, so the comparison copy matches the working blocks.
  std::copy(blocks_, blocks_ + 3, read_);
  return code;
}

SHORT PriceDataEditor::Save(const char* folder) {
  // Every ring is checked before the first write, so the rings and the control go to disk together.
  for (const PriceBlock& b : blocks_) {
    if (b.count > kPriceBlockCapacity) return PBS_ERR_PARAM;
  }
  PBS_HANDLE handle = PBS_INVALID_HANDLE;
  SHORT code = PBS_OpenBrandDataFile(folder, &id_, &handle, PBS_MODE_WRITE);
  if (code != PBS_OK) return code;
  PriceBlock now[3];
  PriceFileControl nowControl{};
  ReadFile(handle, now, nowControl);
  if (!SameBars(now[0], read_[0]) || !SameBars(now[1], read_[1]) || !SameBars(now[2], read_[2]) ||
      std::memcmp(&nowControl, &readControl_, sizeof nowControl) != 0) {
    PBS_CloseFile(handle);  // nothing was written through it
    return kPriceFileChangedMeanwhile;
  }
  // Starts from the record just read, so that fields other than the ring bounds are kept.
  PriceFileControl control = nowControl;
  SetRing(&control.dayFirst, kDailyRingFirst, blocks_[PRICE_DAILY]);
  SetRing(&control.weekFirst, kWeeklyRingFirst, blocks_[PRICE_WEEKLY]);
  SetRing(&control.monthFirst, kMonthlyRingFirst, blocks_[PRICE_MONTHLY]);
  for (int kind = 0; kind < 3 && code == PBS_OK; ++kind) code = PBS_WriteAppointData(handle, &blocks_[kind], RingFirstSlot(kind));
  if (code == PBS_OK) code = PBS_WriteDataRecord(handle, &control, kControlSlot);
  const SHORT closed = PBS_CloseFile(handle);
  if (code == PBS_OK) code = closed;
  if (code != PBS_OK) return code;
  // What was written becomes the new basis for comparison, so a second Save does not mistake the
  // first for a foreign change.
  std::copy(blocks_, blocks_ + 3, read_);
  readControl_ = control;
  changed_ = false;
  return PBS_OK;
}

void PriceDataEditor::Replace(int kind, int index, const PriceRecord& bar) {
  blocks_[kind].records[index] = bar;
  changed_ = true;
  AfterDailyChange(kind, bar.date);
}

SHORT PriceDataEditor::Insert(int kind, const PriceRecord& bar) {
  const SHORT code = PBS_InsertBrandData(&bar, &blocks_[kind]);
  changed_ = true;
  // A refused bar left the ring without a new date, so there is no period to recompute.
  if (code == PBS_OK) AfterDailyChange(kind, bar.date);
  return code;
}

void PriceDataEditor::Remove(int kind, int index) {
  PriceBlock& b = blocks_[kind];
  // The date must be taken before the copy below overwrites this record.
  const LONG date = b.records[index].date;
  std::copy(b.records + index + 1, b.records + b.count, b.records + index);
  --b.count;
  changed_ = true;
  AfterDailyChange(kind, date);
}

void PriceDataEditor::AfterDailyChange(int kind, LONG date) {
  if (kind == PRICE_DAILY) UpdatePeriodBars(blocks_[PRICE_DAILY], blocks_[PRICE_WEEKLY], blocks_[PRICE_MONTHLY], date);
}

void FormatPriceLine(const PriceRecord& bar, char* out) {
  char date[16];
  // Padding to eight characters keeps the year, month and day at offsets 0, 4 and 6, where the
  // pieces are cut out.
  std::snprintf(date, sizeof date, "%8d", static_cast<int>(bar.date));
  char volume[kFormattedNumberSize];
  FormatVolume9(volume, bar.volume);
  std::snprintf(out, kPriceLineSize, "%.4s/%.2s/%.2s %7ld %7ld %7ld %7ld  %9s  %3.3f", date, date + 4, date + 6,
                static_cast<long>(bar.open), static_cast<long>(bar.high), static_cast<long>(bar.low),
                static_cast<long>(bar.close), volume, static_cast<double>(bar.factor));
}

bool PriceBarConsistent(const PriceRecord& bar) {
  if (bar.open < 1 || bar.high < 1 || bar.low < 1 || bar.close < 1) return false;
  if (!(std::isfinite(bar.volume) && bar.volume >= 0)) return false;
  if (!(std::isfinite(bar.factor) && bar.factor > 0)) return false;
  return bar.high >= std::max({bar.open, bar.low, bar.close}) && bar.low <= std::min(bar.open, bar.close);
}

float RightsOffFactor(LONG previousClose, float freeRate, float paidRate, float payment, float from, float to) {
  const double p = previousClose;
  double adjusted = (p + paidRate * payment * 0.01) / (1 + (freeRate + paidRate) * 0.01);
  if (from > 0 && to > 0) adjusted = p / to * from;
  // This equals adjusted / p. A close of 1000 split 1 to 2 gives 500 and a factor of 0.5; a paid
  // rate of 50 at a payment of 400 gives 1200 / 1.5 = 800 and 0.8.
  return static_cast<float>(1 / (1 + (100 * p / adjusted - 100) * 0.01));
}
