// The journal's view of the program's issue table and price files.
#pragma once

#include "journal/engine/deal_market.h"

class IssueTableMarket : public DealMarketData {
 public:
  int IssueCount() const override;
  bool Issue(int index, DealIssue& out) const override;
  // Reads the control record and the last daily bar of the issue's price file under the price folder.
  int LastDailyBar(WORD code, BYTE market, LONG& date, LONG& close) const override;
  // The issue table's dictionary revision.
  DWORD IssueRevision() const override;
};

// The binding the journal engine uses unless another is set.
extern IssueTableMarket g_issueTableMarket;
