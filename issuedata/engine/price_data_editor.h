// The price data editor's data, without its windows: the three rings and the control record of one
// issue's price file as read, the changes the user makes (a change of a daily bar keeps its week's
// and month's bars in step) and the save that writes them back only over the file as it was read.
#pragma once

#include <cstddef>

#include "libs/pricebase/price_records.h"
#include "platform/win/types.h"

enum PriceBarKind : int { PRICE_DAILY = 0, PRICE_WEEKLY = 1, PRICE_MONTHLY = 2 };

// Save's result when the file changed after it was read (an import wrote it meanwhile).
constexpr SHORT kPriceFileChangedMeanwhile = 1;

// Room for one list line.
constexpr std::size_t kPriceLineSize = 160;

class PriceDataEditor {
 public:
  explicit PriceDataEditor(BrandId id) : id_(id) {}

  // Reads the file under folder; a missing file is created empty. 0, or the code of a failed open
  // or a failed read of the control record (what could be read is kept; a ring that cannot be
  // read is empty).
  SHORT Load(const char* folder);
  // Writes the rings and the control record back: 0; kPriceFileChangedMeanwhile (nothing written)
  // when the file no longer holds what Load read; else the failing call's code (the file stays as
  // it was). Clears the unsaved-changes flag when written.
  SHORT Save(const char* folder);

  const PriceBlock& Block(int kind) const { return blocks_[kind]; }
  BrandId Id() const { return id_; }
  bool Changed() const { return changed_; }

  // Puts the bar at index of the ring back; a daily bar's week and month follow.
  void Replace(int kind, int index, const PriceRecord& bar);
  // Puts a new bar into the ring in date order (PBS_InsertBrandData's code, -40 for one older
  // than the oldest of a full ring); marks the editor changed either way.
  SHORT Insert(int kind, const PriceRecord& bar);
  // Removes the bar at index (later ones move up).
  void Remove(int kind, int index);

 private:
  void AfterDailyChange(int kind, LONG date);

  BrandId id_;
  PriceBlock blocks_[3]{};
  PriceBlock read_[3]{};  // the rings as the file held them when read
  PriceFileControl readControl_{};
  bool changed_ = false;
};

// One line of the editor's list: "YYYY/MM/DD    open    high     low   close  volume  factor".
void FormatPriceLine(const PriceRecord& bar, char* out);

// True when the bar's values fit together: prices at least 1, high the highest and low the
// lowest of them, a volume that is a number not below 0, a factor that is a number above 0.
bool PriceBarConsistent(const PriceRecord& bar);

// The adjustment factor of a rights-off from the close before it: by the split from -> to when both
// are above 0, else by the free and paid allotment rates (%) and the payment per share.
float RightsOffFactor(LONG previousClose, float freeRate, float paidRate, float payment, float from, float to);
