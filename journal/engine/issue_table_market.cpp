/*
 * Answers the journal's market queries from the global issue table and, for daily closes, from a
 * price file opened and closed within the call.
 */
#include "journal/engine/issue_table_market.h"

#include "issuedata/engine/issue_table.h"
#include "libs/pricebase/pricebase.h"

IssueTableMarket g_issueTableMarket;

int IssueTableMarket::IssueCount() const { return theIssueTable.IssueCount; }

bool IssueTableMarket::Issue(int index, DealIssue& out) const {
  if (index < 0 || index >= theIssueTable.IssueCount || index >= kMaxIssues || !IssueEntryTable[index]) return false;
  const IssueEntry& e = *IssueEntryTable[index];
  out = {e.code, e.Market(), e.status, e.current, e.quoteDay, e.quoteTime};
  return true;
}

DWORD IssueTableMarket::IssueRevision() const { return theIssueTable.DictionaryRevision; }

int IssueTableMarket::LastDailyBar(WORD code, BYTE market, LONG& date, LONG& close) const {
  const BrandId id{code, market, 0};
  PBS_HANDLE handle = PBS_INVALID_HANDLE;
  int rc = PBS_OpenBrandDataFile(theIssueTable.PriceFolder, &id, &handle, PBS_MODE_READ);
  if (rc != 0) return rc;
  PriceFileControl control{};
  PriceRecord bar{};
  rc = PBS_ReadDataRecord(handle, &control, kControlSlot);
  // The control record names the slot of the last bar, so it is read first. The handle is closed
  // even when a read fails, and date and close are written only if both reads succeed.
  if (rc == 0) rc = PBS_ReadDataRecord(handle, &bar, control.dayLast);
  PBS_CloseFile(handle);
  if (rc == 0) {
    date = bar.date;
    close = bar.close;
  }
  return rc;
}
