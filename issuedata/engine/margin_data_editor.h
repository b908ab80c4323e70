// The margin data editor's data, without its windows: one issue's weekly margin balances as read,
// the user's changes, and the save that writes them back only over the file as it was read.
#pragma once

#include <cstddef>

#include "libs/marginfile/margin_records.h"
#include "libs/pricebase/price_records.h"
#include "platform/win/types.h"

// Save's result when the file changed after it was read (an import wrote it meanwhile).
constexpr SHORT kMarginFileChangedMeanwhile = 1;

// Room for one list line.
constexpr std::size_t kMarginLineSize = 128;

class MarginDataEditor {
 public:
  explicit MarginDataEditor(BrandId id) : id_(id) {}

  // Reads the file under folder: 0 (also for a file without records, or none: then an empty
  // buffer of capacity 190), else the failure's code and an empty buffer.
  SHORT Load(const char* folder);
  // Stores the buffer, marked as the editor's (29) with its count: 0; kMarginFileChangedMeanwhile
  // (nothing written) when the file no longer holds what Load read; else the failing call's code
  // (the file stays as it was). Clears the unsaved-changes flag when written.
  SHORT Save(const char* folder);

  const MarginFileBuffer& Buffer() const { return buffer_; }
  BrandId Id() const { return id_; }
  bool Changed() const { return changed_; }

  // MGQ_InsertRecord's code; the buffer and the flag change only on 0.
  SHORT Insert(const MarginRecord& record);
  void Replace(int index, const MarginRecord& record);
  void Remove(int index);

 private:
  BrandId id_;
  MarginFileBuffer buffer_{};
  MarginFileBuffer read_{};
  bool existed_ = false;  // whether Load found a file
  bool changed_ = false;
};

// One line of the editor's list: "date, sell, buy", the balances in 9 columns each.
void FormatMarginLine(const MarginRecord& record, char* out);

// A balance for the modify dialog's fields: whole from 100000 up, else with up to three decimals
// by size, trailing zeros and a bare point removed.
void FormatMarginBalance(float value, char* out);
