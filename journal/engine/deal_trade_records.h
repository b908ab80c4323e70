// The records of the open trade file: their slots, and what is done to records one by one or all
// together (storing, states, deletion generations, the order, merges and splits).
#pragma once

#include <bitset>
#include <memory>

#include "journal/engine/deal_records.h"
#include "platform/win/types.h"

// One row of the filtered list.
struct DealListRow {
  LONG record;  // -1 no record
  LONG issue;   // issue-table index, -1 when not in the table (the last of several matches)
  WORD marks;   // bit 0: selected for a merge or a purchase list
};

// Journal contents that a file read replaces as a whole: the header and the 2000 record slots.
struct DealJournal {
  TradeFileHeader header{};
  std::unique_ptr<TradeRecord[]> slots;
  std::bitset<2000> used;
  int count = 0;  // records 0 .. count-1 are loaded
  bool oldFormat = false;
  // Empties the journal, allocating its slots the first time; false when there is no memory.
  bool Allocate();
  TradeRecord* At(int i) { return i >= 0 && i < 2000 && used[static_cast<size_t>(i)] ? &slots[i] : nullptr; }
};

class DealTradeRecords {
 public:
  static constexpr int kMaxRecords = 2000;

  DealTradeRecords();

  TradeRecord* Record(int i) { return m_journal.At(i); }
  int RecordCount() const { return m_journal.count; }
  bool IsOldFormat() const { return m_journal.oldFormat; }
  // 1 when slot i (< 2000) now holds a new zeroed record.
  int AllocRecord(int i);
  // Copies the record into slot index (index < 0 appends); the slot, or -1 when there is no room.
  int StoreRecord(const TradeRecord& record, int index);
  // flags = (flags & ~clear) | set; a non-zero settle date replaces the record's. 0 for a free slot.
  int SetRecordFlags(int record, DWORD clear, DWORD set, LONG settleDate);
  // State of every selected row's record; settle date = date, today when 0.
  void SetStateOfSelected(DWORD state, const DealListRow* rows, int count, LONG settleDate);
  bool TestFlags(int record, DWORD value, DWORD mask);
  // The record becomes the newest deletion; earlier deletions move one generation back.
  void DeleteRecord(int record);
  // The newest deletion comes back.
  void UndoDelete();
  // Orders the records by state, the history and settled blocks by settle date, the open block by buy
  // date.
  void ArrangeRecords();
  // Quicksort of records first..last by the column id State, BuyDate or SettleDate.
  void SortRecords(int first, int last, DWORD key, bool descending);
  // Whether any record has the state, with the first and last record that has it.
  bool FindRowRange(DWORD state, int& first, int& last);
  // Sort value of a record: its state, buy date or settle date by the column id, else 0.
  double GetRecordValue(int record, DWORD id);
  // Merges the selected rows' records into the target; 0 when no row is selected.
  int MergeRecords(TradeRecord& target, const DealListRow* rows, int count);
  // Splits shares off the source into part; 0 unless 1 <= shares < source shares.
  int SplitRecord(TradeRecord& part, TradeRecord& source, LONG shares);
  // Today as YYYYMMDD from the local clock.
  static LONG Today();

 protected:
  DealJournal m_journal;
};
