// The market data the journal reads (the issue table and the price files) and the lookups of the
// records' issues in it.
#pragma once

#include <memory>

#include "journal/engine/deal_market.h"
#include "platform/win/types.h"

class DealIssueIndex;

class DealIssues {
 public:
  DealIssues();
  ~DealIssues();

  // The issue table and price files the journal reads (nullptr: the program's own).
  void SetMarketData(const DealMarketData* market);
  // The first issue index >= start with the code, -1 when none.
  int FindIssueByCode(WORD code, int start) const;

 protected:
  // The first (or the last) issue index with the market and code in table order, -1 when none.
  int FindIssue(BYTE market, WORD code, bool last) const;
  // The issue index, brought up to the market's issues (built again only when they changed).
  const DealIssueIndex& Issues();

  const DealMarketData* m_market;

 private:
  std::unique_ptr<DealIssueIndex> m_issues;
};
