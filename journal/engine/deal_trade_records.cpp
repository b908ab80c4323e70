// The record slots and what is done to records one by one or all together.
#include "journal/engine/deal_trade_records.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <new>

#include "journal/engine/deal_columns.h"
#include "journal/engine/deal_yen.h"
#include "platform/win/clock.h"

// Keeps records in a fixed slot array, with a bitset telling which slots hold one and a count
// bounding the walks. Most operations go through Record(), which gives null for a free or
// out-of-range slot, so a bad index is skipped or yields a neutral result. Packing and sorting
// move whole records between slots, so an index kept from before ArrangeRecords may name another
// record afterwards. Allocate reuses an existing array and clears only the bookkeeping; old
// contents stay in a slot until AllocRecord zeroes it.
bool DealJournal::Allocate() {
  if (!slots) slots.reset(new (std::nothrow) TradeRecord[DealTradeRecords::kMaxRecords]);
  used.reset();
  count = 0;
  header = {};
  oldFormat = false;
  return slots != nullptr;
}

DealTradeRecords::DealTradeRecords() { m_journal.Allocate(); }

LONG DealTradeRecords::Today() {
  SYSTEMTIME now{};
  GetLocalTime(&now);
  // The year takes the highest digits and the day the lowest, so plain number comparison orders
  // dates; the sort and the merge's latest buy date rely on that.
  return now.wYear * 10000 + now.wMonth * 100 + now.wDay;
}

int DealTradeRecords::AllocRecord(int i) {
  if (i < 0 || i >= kMaxRecords || !m_journal.slots) return 0;
  m_journal.slots[i] = TradeRecord{};
  m_journal.used.set(static_cast<size_t>(i));
  return 1;
}

int DealTradeRecords::StoreRecord(const TradeRecord& record, int index) {
  // Appending goes to the slot after the last loaded one; free slots below count are not reused
  // until ArrangeRecords packs them.
  if (index < 0) index = m_journal.count;
  if (index >= kMaxRecords || !AllocRecord(index)) return -1;
  m_journal.slots[index] = record;
  // Storing past the end leaves a gap: index 5 with count 2 makes count 6, and slots 2 to 4 stay
  // free, so walks must test Record() for null.
  m_journal.count = std::max(m_journal.count, index + 1);
  return index;
}

int DealTradeRecords::SetRecordFlags(int record, DWORD clear, DWORD set, LONG settleDate) {
  TradeRecord* r = Record(record);
  if (!r) return 0;
  r->flags = (r->flags & ~clear) | set;
  if (settleDate != 0) r->settleDate = settleDate;
  return 1;
}

void DealTradeRecords::SetStateOfSelected(DWORD state, const DealListRow* rows, int count, LONG settleDate) {
  const LONG date = settleDate != 0 ? settleDate : Today();
  for (int i = 0; i < count; ++i) {
    if (!(rows[i].marks & 1)) continue;
    TradeRecord* r = Record(rows[i].record);
    if (!r) continue;
    r->flags = (r->flags & ~0xFu) | (state & 0xF);
    r->settleDate = date;
  }
}

// The value has to lie inside the mask or nothing matches; value 0 asks that every masked bit be
// clear.
bool DealTradeRecords::TestFlags(int record, DWORD value, DWORD mask) {
  const TradeRecord* r = Record(record);
  return r && (r->flags & mask) == value;
}

void DealTradeRecords::DeleteRecord(int record) {
  TradeRecord* target = Record(record);
  if (!target || target->generation != 0) return;
  // Generation 0 is a live record and 1 the newest deletion. Older deletions age before the target
  // gets 1, or it would be aged too. Deleting A, then B leaves A at 2 and B at 1; one undo gives A
  // 1 and B 0. Ageing stops at 0xFFFF.
  for (int i = 0; i < m_journal.count; ++i) {
    TradeRecord* r = Record(i);
    if (r && r->generation != 0 && r->generation < 0xFFFF) ++r->generation;
  }
  target->generation = 1;
}

void DealTradeRecords::UndoDelete() {
  for (int i = 0; i < m_journal.count; ++i) {
    TradeRecord* r = Record(i);
    if (r && r->generation != 0) --r->generation;
  }
}

double DealTradeRecords::GetRecordValue(int record, DWORD id) {
  const TradeRecord* r = Record(record);
  if (!r) return 0;
  if (id == DealColumnId::State) return r->flags & TradeFlags::StateMask;
  if (id == DealColumnId::BuyDate) return r->buyDate;
  if (id == DealColumnId::SettleDate) return r->settleDate;
  return 0;
}

void DealTradeRecords::SortRecords(int first, int last, DWORD key, bool descending) {
  // Whole record contents move between slots; slots keep their place.
  while (first < last) {
    // The pivot is kept as a value, not an index, because the swaps below may move the record it
    // came from.
    const double pivot = GetRecordValue((first + last) / 2, key);
    int i = first;
    int j = last;
    while (i <= j) {
      if (descending) {
        while (GetRecordValue(i, key) > pivot) ++i;
        while (GetRecordValue(j, key) < pivot) --j;
      } else {
        while (GetRecordValue(i, key) < pivot) ++i;
        while (GetRecordValue(j, key) > pivot) --j;
      }
      // Equal keys are swapped as well, so both indexes move on and the loop ends even when all
      // keys match. Records with equal keys can therefore change their relative order.
      if (i <= j) {
        TradeRecord* a = Record(i);
        TradeRecord* b = Record(j);
        if (a && b) std::swap(*a, *b);
        ++i;
        --j;
      }
    }
    // Recurse into the smaller side, loop on the larger, so the depth stays logarithmic.
    if (j - first < last - i) {
      SortRecords(first, j, key, descending);
      first = i;
    } else {
      SortRecords(i, last, key, descending);
      last = j;
    }
  }
}

bool DealTradeRecords::FindRowRange(DWORD state, int& first, int& last) {
  first = last = -1;
  for (int i = 0; i < m_journal.count; ++i) {
    const TradeRecord* r = Record(i);
    if (!r || (r->flags & TradeFlags::StateMask) != state) continue;
    if (first < 0) first = i;
    last = i;
  }
  return first >= 0;
}

void DealTradeRecords::ArrangeRecords() {
  // Free slots would break the sort's walk; pack the records first.
  int packed = 0;
  for (int i = 0; i < m_journal.count; ++i) {
    if (!Record(i)) continue;
    // packed never exceeds i, so a copy goes down into a slot already dealt with. Used slots 0, 2
    // and 3 become 0, 1 and 2, in the same order.
    if (packed != i) {
      m_journal.slots[packed] = m_journal.slots[i];
      m_journal.used.reset(static_cast<size_t>(i));
      m_journal.used.set(static_cast<size_t>(packed));
    }
    ++packed;
  }
  m_journal.count = packed;
  if (packed < 2) return;
  namespace C = DealColumnId;
  // The state sort has to come first: FindRowRange returns only the outermost matches, which
  // enclose a single state only once equal states are adjacent.
  SortRecords(0, packed - 1, C::State, false);
  int first, last;
  if (FindRowRange(0, first, last)) SortRecords(first, last, C::SettleDate, false);
  if (FindRowRange(TradeFlags::Settled, first, last)) SortRecords(first, last, C::SettleDate, false);
  if (FindRowRange(TradeFlags::Open, first, last)) SortRecords(first, last, C::BuyDate, false);
}

int DealTradeRecords::MergeRecords(TradeRecord& target, const DealListRow* rows, int count) {
  const bool shortTarget = IsShort(target);
  std::int64_t shares = 0, buyCommission = 0, buyConsTax = 0, expenses = 0;
  LONG buyDate = 0;
  double buyAmount = 0, side = 0;
  int merged = 0;
  for (int i = 0; i < count; ++i) {
    if (!(rows[i].marks & 1)) continue;
    const TradeRecord* r = Record(rows[i].record);
    if (!r) continue;
    shares += r->shares;
    buyAmount += r->buyAmount;
    buyCommission += r->buyCommission;
    buyConsTax += r->buyConsTax;
    expenses += r->expenses;
    side += shortTarget ? r->receipt : r->payment;
    buyDate = std::max(buyDate, r->buyDate);
    ++merged;
  }
  if (merged == 0) return 0;
  // Totals replace the target's fields rather than adding to them, and only after all rows are
  // read, so the target may itself be one of the selected records.
  target.shares = HoldYen(shares);
  target.buyAmount = buyAmount;
  target.buyCommission = HoldYen(buyCommission);
  target.buyConsTax = HoldYen(buyConsTax);
  target.expenses = HoldYen(expenses);
  (shortTarget ? target.receipt : target.payment) = side;
  target.buyDate = buyDate;
  // 100 shares for 50000 and 200 for 100100 give 150100 / 300 = 500.33, stored as 500. With no
  // shares the old price stays.
  if (target.shares >= 1) target.buyPrice = TruncYen(buyAmount / target.shares);
  return 1;
}

int DealTradeRecords::SplitRecord(TradeRecord& part, TradeRecord& source, LONG shares) {
  // Passing this test means the source has at least 2 shares, so the division below cannot meet
  // zero.
  if (shares < 1 || shares >= source.shares) return 0;
  const double q = static_cast<double>(shares) / source.shares;
  part = source;
  part.flags |= TradeFlags::Split;
  part.shares = shares;
  part.buyAmount = q * source.buyAmount;
  part.settleAmount = q * source.settleAmount;
  part.payment = q * source.payment;
  part.receipt = q * source.receipt;
  LONG* const partInts[] = {&part.buyCommission, &part.buyConsTax, &part.settleCommission, &part.settleConsTax,
                            &part.dealTax,       &part.incomeTax,  &part.residentTax,      &part.expenses};
  LONG* const sourceInts[] = {&source.buyCommission, &source.buyConsTax, &source.settleCommission,
                              &source.settleConsTax, &source.dealTax,    &source.incomeTax,
                              &source.residentTax,   &source.expenses};
  // Both arrays list the fields in the same order. The part is truncated and the source keeps the
  // rest, so no yen is lost: 300 of 1000 shares with a commission of 105 gives 31 and 74.
  for (size_t k = 0; k < std::size(partInts); ++k) {
    *partInts[k] = static_cast<LONG>(q * *sourceInts[k]);
    *sourceInts[k] -= *partInts[k];
  }
  source.flags |= TradeFlags::Split;
  source.shares -= shares;
  source.buyAmount -= part.buyAmount;
  source.settleAmount -= part.settleAmount;
  source.payment -= part.payment;
  source.receipt -= part.receipt;
  return 1;
}
