// The lookups of the records' issues in the market data.
#include "journal/engine/deal_issues.h"

#include <algorithm>

#include "journal/engine/deal_issue_index.h"
#include "journal/engine/issue_table_market.h"

DealIssues::DealIssues() : m_market(&g_issueTableMarket), m_issues(std::make_unique<DealIssueIndex>()) {}

DealIssues::~DealIssues() = default;

void DealIssues::SetMarketData(const DealMarketData* market) { m_market = market ? market : &g_issueTableMarket; }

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
