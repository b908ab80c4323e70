// The book put together, and the lookups of its records' issues in the market data.
#include "journal/engine/deal_book.h"

#include <algorithm>

#include "journal/engine/deal_issue_index.h"
#include "journal/engine/issue_table_market.h"

CDealBook g_dealBook;

CDealBook::CDealBook() : m_issues(std::make_unique<DealIssueIndex>()), m_market(&g_issueTableMarket) {
  for (DealListRow& row : m_rows) row = {-1, -1, 0};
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
