// The records' issues in the market data: the index by market and code and the lookups.
#include "journal/engine/deal_issues.h"

#include <algorithm>

#include "journal/engine/deal_issue_index.h"
#include "journal/engine/issue_table_market.h"

DealIssues::DealIssues() : m_market(&g_issueTableMarket), m_issues(std::make_unique<DealIssueIndex>()) {}

// Defined here, where DealIssueIndex is a complete type, as the unique_ptr needs to delete it.
DealIssues::~DealIssues() = default;

void DealIssues::SetMarketData(const DealMarketData* market) { m_market = market ? market : &g_issueTableMarket; }

// Walks the table directly without touching the index, so const methods can use it; a pass over
// many records should take Issues() instead.
int DealIssues::FindIssue(BYTE market, WORD code, bool last) const {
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

// A negative start counts as 0; passing the last hit plus one continues the search.
int DealIssues::FindIssueByCode(WORD code, int start) const {
  const int n = m_market->IssueCount();
  for (int i = std::max(start, 0); i < n; ++i) {
    DealIssue issue;
    if (m_market->Issue(i, issue) && issue.code == code) return i;
  }
  return -1;
}

const DealIssueIndex& DealIssues::Issues() {
  m_issues->Follow(*m_market);
  return *m_issues;
}

void DealIssueIndex::Follow(const DealMarketData& market) {
  const DWORD revision = market.IssueRevision();
  const int count = market.IssueCount();
  // Revision 0 stands for a market without revisions, so its index is rebuilt on each call even
  // when the count is equal.
  if (&market == m_market && count == m_count && revision == m_revision && revision != 0) return;
  Build(market);
  m_market = &market;
  m_count = count;
  m_revision = revision;
}

void DealIssueIndex::Build(const DealMarketData& market) {
  const int n = market.IssueCount();
  // At least half the slots stay empty, so a probe for an absent key ends; 100 issues get 256
  // slots. The power of two lets m_mask replace a modulo.
  size_t size = 16;
  while (size < 2 * static_cast<size_t>(n > 0 ? n : 0)) size *= 2;
  m_slots.assign(size, Slot{});
  m_mask = size - 1;
  for (int i = 0; i < n; ++i) {
    DealIssue issue;
    if (!market.Issue(i, issue)) continue;
    Slot& slot = m_slots[SlotOf(Key(issue.market, issue.code))];
    // Issues sharing market and code share a slot: found at 5 and 9, they give first 5 and last 9.
    if (slot.key == kEmpty) {
      slot.key = Key(issue.market, issue.code);
      slot.matches.first = i;
    }
    slot.matches.last = i;
  }
}
