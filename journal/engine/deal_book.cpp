#include "journal/engine/deal_book.h"

#include "journal/engine/deal_issue_index.h"
#include "journal/engine/deal_yen.h"
#include "journal/engine/issue_table_market.h"
#include "platform/win/clock.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>

CDealBook g_dealBook;

namespace {

// Mark bit 0: the record's issue is in the issue table.
void SetKnownMark(TradeRecord& r, bool known) {
  if (known) r.marks |= 1;
  else r.marks &= static_cast<BYTE>(~1u);
}

// The list's filter (filterMask, the years, the individual list's issue), its tests worked out once
// for a pass over the records.
class RowFilter {
 public:
  explicit RowFilter(const CDealBook& book)
      : m_mask((book.filterMask & 0xF ? 0xFu : 0) | (book.filterMask & 0xF00 ? 0xF00u : 0) |
               (book.filterMask & 0xF00000 ? 0xF00000u : 0)),
        m_value(book.filterMask & m_mask),
        m_history((book.filterMask & 0x4000000) != 0),
        m_byBuyYear((book.filterMask & 0x1000000) != 0),
        m_bySettleYear((book.filterMask & 0x2000000) != 0),
        m_single(book.listMode == 1),
        m_buyYear(book.filterBuyYear),
        m_settleYear(book.filterSettleYear),
        m_market(book.singleMarket),
        m_code(book.singleCode) {}

  bool Passes(const TradeRecord& r) const {
    // The state (with the simulated bit), the buy order and the tax kind, each when filtered.
    if ((r.flags & m_mask) != m_value) return false;
    if (!m_history && (r.flags & 0xF) == 0) return false;
    if (m_byBuyYear && r.buyDate / 10000 != m_buyYear) return false;
    if (m_bySettleYear && r.settleDate / 10000 != m_settleYear) return false;
    return !m_single || (r.market == m_market && r.code == m_code);
  }

 private:
  DWORD m_mask, m_value;
  bool m_history, m_byBuyYear, m_bySettleYear, m_single;
  LONG m_buyYear, m_settleYear;
  BYTE m_market;
  WORD m_code;
};

}  // namespace

bool DealJournal::Allocate() {
  if (!slots) slots.reset(new (std::nothrow) TradeRecord[CDealBook::kMaxRecords]);
  used.reset();
  count = 0;
  header = {};
  oldFormat = false;
  return slots != nullptr;
}

CDealBook::CDealBook() : m_issues(std::make_unique<DealIssueIndex>()), m_market(&g_issueTableMarket) {
  m_journal.Allocate();
  for (DealListRow& row : m_rows) row = {-1, -1, 0};
  for (DealColumn& c : columns) c = {"", -1, 10, 0, 0};
}

CDealBook::~CDealBook() = default;

void CDealBook::SetMarketData(const DealMarketData* market) { m_market = market ? market : &g_issueTableMarket; }

void CDealBook::ClearJournal() {
  m_journal.used.reset();
  m_journal.count = 0;
  m_journal.header = {};
  m_journal.oldFormat = false;
  BuildRows();
}

LONG CDealBook::Today() {
  SYSTEMTIME now{};
  GetLocalTime(&now);
  return now.wYear * 10000 + now.wMonth * 100 + now.wDay;
}

// Records ------------------------------------------------------------------------------------------

int CDealBook::AllocRecord(int i) {
  if (i < 0 || i >= kMaxRecords || !m_journal.slots) return 0;
  m_journal.slots[i] = TradeRecord{};
  m_journal.used.set(static_cast<size_t>(i));
  return 1;
}

int CDealBook::StoreRecord(const TradeRecord& record, int index) {
  if (index < 0) index = m_journal.count;
  if (index >= kMaxRecords || !AllocRecord(index)) return -1;
  m_journal.slots[index] = record;
  m_journal.count = std::max(m_journal.count, index + 1);
  return index;
}

int CDealBook::SetRecordFlags(int record, DWORD clear, DWORD set, LONG settleDate) {
  TradeRecord* r = Record(record);
  if (!r) return 0;
  r->flags = (r->flags & ~clear) | set;
  if (settleDate != 0) r->settleDate = settleDate;
  return 1;
}

void CDealBook::SetStateOfSelected(DWORD state, const DealListRow* rows, int count, LONG settleDate) {
  const LONG date = settleDate != 0 ? settleDate : Today();
  for (int i = 0; i < count; ++i) {
    if (!(rows[i].marks & 1)) continue;
    TradeRecord* r = Record(rows[i].record);
    if (!r) continue;
    r->flags = (r->flags & ~0xFu) | (state & 0xF);
    r->settleDate = date;
  }
}

bool CDealBook::TestFlags(int record, DWORD value, DWORD mask) {
  const TradeRecord* r = Record(record);
  return r && (r->flags & mask) == value;
}

void CDealBook::DeleteRecord(int record) {
  TradeRecord* target = Record(record);
  if (!target || target->generation != 0) return;
  for (int i = 0; i < m_journal.count; ++i) {
    TradeRecord* r = Record(i);
    if (r && r->generation != 0 && r->generation < 0xFFFF) ++r->generation;
  }
  target->generation = 1;
}

void CDealBook::UndoDelete() {
  for (int i = 0; i < m_journal.count; ++i) {
    TradeRecord* r = Record(i);
    if (r && r->generation != 0) --r->generation;
  }
}

double CDealBook::GetRecordValue(int record, DWORD id) {
  const TradeRecord* r = Record(record);
  if (!r) return 0;
  if (id == 4) return r->flags & TradeFlags::StateMask;
  if (id == 0x20000) return r->buyDate;
  if (id == 0x2000000) return r->settleDate;
  return 0;
}

void CDealBook::SortRecords(int first, int last, DWORD key, bool descending) {
  // Whole record contents move between slots; slots keep their place.
  while (first < last) {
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

bool CDealBook::FindRowRange(DWORD state, int& first, int& last) {
  first = last = -1;
  for (int i = 0; i < m_journal.count; ++i) {
    const TradeRecord* r = Record(i);
    if (!r || (r->flags & TradeFlags::StateMask) != state) continue;
    if (first < 0) first = i;
    last = i;
  }
  return first >= 0;
}

void CDealBook::ArrangeRecords() {
  // Free slots would break the sort's walk; pack the records first.
  int packed = 0;
  for (int i = 0; i < m_journal.count; ++i) {
    if (!Record(i)) continue;
    if (packed != i) {
      m_journal.slots[packed] = m_journal.slots[i];
      m_journal.used.reset(static_cast<size_t>(i));
      m_journal.used.set(static_cast<size_t>(packed));
    }
    ++packed;
  }
  m_journal.count = packed;
  if (packed < 2) return;
  SortRecords(0, packed - 1, 4, false);
  int first, last;
  if (FindRowRange(0, first, last)) SortRecords(first, last, 0x2000000, false);
  if (FindRowRange(TradeFlags::Settled, first, last)) SortRecords(first, last, 0x2000000, false);
  if (FindRowRange(TradeFlags::Open, first, last)) SortRecords(first, last, 0x20000, false);
}

int CDealBook::SelectRecords(DealListRow* rows, int max, int mode, DWORD mask, DWORD value, BYTE market,
                             WORD code, LONG date) {
  int n = 0;
  const LONG year = date / 10000;
  const DealIssueIndex& issues = Issues();
  for (int i = 0; i < m_journal.count && n < max; ++i) {
    const TradeRecord* r = Record(i);
    if (!r || r->generation != 0) continue;
    if ((mode & 1) && (r->flags & mask) != value) continue;
    if ((mode & 2) && r->market != market) continue;
    if ((mode & 4) && r->code != code) continue;
    if ((mode & 8) && r->buyDate / 10000 != year) continue;
    if ((mode & 16) && r->settleDate / 10000 != year) continue;
    rows[n++] = {i, issues.Last(r->market, r->code), 0};
  }
  return n;
}

int CDealBook::BuildPurchaseList(TradeRecord& target, DWORD buyOrder, DealListRow* rows, int& count) {
  count = SelectRecords(rows, kMaxPurchaseRows, 1 | 2 | 4, TradeFlags::StateMask | TradeFlags::Simulated |
                                                              TradeFlags::BuyOrderMask,
                        TradeFlags::Open | (buyOrder & TradeFlags::BuyOrderMask), target.market, target.code, 0);
  // The target takes the totals of every listed position; the rows are left for the user to pick.
  for (int i = 0; i < count; ++i) rows[i].marks |= 1;
  MergeRecords(target, rows, count);
  for (int i = 0; i < count; ++i) rows[i].marks &= static_cast<WORD>(~1u);
  return count;
}

int CDealBook::MergeRecords(TradeRecord& target, const DealListRow* rows, int count) {
  const bool shortTarget = target.flags & TradeFlags::MarginSell;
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
  target.shares = HoldYen(shares);
  target.buyAmount = buyAmount;
  target.buyCommission = HoldYen(buyCommission);
  target.buyConsTax = HoldYen(buyConsTax);
  target.expenses = HoldYen(expenses);
  (shortTarget ? target.receipt : target.payment) = side;
  target.buyDate = buyDate;
  if (target.shares >= 1) target.buyPrice = TruncYen(buyAmount / target.shares);
  return 1;
}

int CDealBook::SplitRecord(TradeRecord& part, TradeRecord& source, LONG shares) {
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

// Issues -------------------------------------------------------------------------------------------

int CDealBook::FindIssue(BYTE market, WORD code, bool last) const {
  int found = -1;
  const int n = m_market->IssueCount();
  for (int i = 0; i < n; ++i) {
    DealIssue issue;
    if (!m_market->Issue(i, issue) || issue.code != code || issue.market != market) continue;
    found = i;
    if (!last) break;
  }
  return found;
}

int CDealBook::FindIssueIndex(int record) {
  const TradeRecord* r = Record(record);
  return r ? FindIssue(r->market, r->code, true) : -1;
}

int CDealBook::FindIssueByCode(WORD code, int start) const {
  const int n = m_market->IssueCount();
  for (int i = std::max(start, 0); i < n; ++i) {
    DealIssue issue;
    if (m_market->Issue(i, issue) && issue.code == code) return i;
  }
  return -1;
}

const DealIssueIndex& CDealBook::Issues() {
  m_issues->Follow(*m_market);
  return *m_issues;
}

void CDealBook::MarkKnownIssues() {
  const DealIssueIndex& issues = Issues();
  for (int i = 0; i < m_journal.count; ++i) {
    if (TradeRecord* r = Record(i)) SetKnownMark(*r, issues.First(r->market, r->code) >= 0);
  }
}

// List ---------------------------------------------------------------------------------------------

void CDealBook::BuildRows() { BuildRows(Issues(), false); }

void CDealBook::BuildRows(const DealIssueIndex& issues, bool afterRead) {
  const RowFilter filter(*this);
  if (afterRead) StartTotals();
  m_rowCount = 0;
  for (int i = 0; i < m_journal.count && i < kMaxRecords; ++i) {
    TradeRecord* r = Record(i);
    if (!r) continue;
    DealIssueIndex::Matches issue;
    if (afterRead) {
      // Valued before the filter looks at it: the value moves an open record's settle date.
      issue = issues.Find(r->market, r->code);
      if ((r->flags & TradeFlags::StateMask) == TradeFlags::Open) ValueAtIssuePrice(*r, issue.first);
      SetKnownMark(*r, issue.last >= 0);
    }
    if (r->generation != 0 || !filter.Passes(*r)) continue;
    if (!afterRead) issue = issues.Find(r->market, r->code);
    m_rows[m_rowCount++] = {i, issue.last, 0};
    if (afterRead) AddToTotals(*r);
  }
  // Rows past the list are empty.
  std::fill(m_rows + m_rowCount, std::end(m_rows), DealListRow{-1, -1, 0});
  if (afterRead) FinishTotals();
}

int CDealBook::SetCursorRow(int row) {
  m_cursorIssue = row >= 0 && row < m_rowCount ? m_rows[row].issue : -1;
  return m_cursorIssue;
}

int CDealBook::FindIssueOfRow(int row) {
  if (row < 0 || row >= m_rowCount) return 0;
  const TradeRecord* r = Record(m_rows[row].record);
  if (!r || r->code == 0) return 0;
  singleMarket = r->market;
  singleCode = r->code;
  std::memcpy(singleName, r->name, sizeof singleName);
  singleName[sizeof singleName - 1] = '\0';
  return 1;
}

// Commission forms ---------------------------------------------------------------------------------

int CDealBook::AllocForm(int i) {
  if (i < 0 || i >= kMaxForms) return 0;
  m_forms[i].reset(new (std::nothrow) CommissionForm{});
  return m_forms[i] != nullptr;
}

void CDealBook::FreeForm(int i) {
  if (i >= 0 && i < kMaxForms) m_forms[i].reset();
}

int CDealBook::FindFormIndex(DWORD id) const {
  for (int i = 0; i < formCount && i < kMaxForms; ++i)
    if (m_forms[i] && m_forms[i]->id == id) return i;
  return -1;
}

LONG CDealBook::GetFormId(int slot) const {
  if (slot < 0 || slot >= kMaxForms || !m_forms[slot]) return -1;
  return static_cast<LONG>(m_forms[slot]->id);
}
