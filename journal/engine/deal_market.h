// What the journal reads of the issue table and the price files: the issues with their live quote
// fields and the last daily bar of an issue's price file.
#pragma once

#include "platform/win/types.h"

struct DealIssue {
  WORD code;
  BYTE market;    // 0-5
  WORD status;    // the issue entry's status bits
  LONG current;   // current price, yen
  WORD quoteDay;  // day of the month of the quote
  WORD time;      // quote time (or status word) of the entry
};

class DealMarketData {
 public:
  virtual ~DealMarketData() = default;
  // Slots of the issue table in use.
  virtual int IssueCount() const = 0;
  // false for an empty slot.
  virtual bool Issue(int index, DealIssue& out) const = 0;
  // 0 with the date and close of the issue's last daily bar, else the price library's error.
  virtual int LastDailyBar(WORD code, BYTE market, LONG& date, LONG& close) const = 0;
  // A number that changes whenever the issues' markets, codes or order may have changed, never 0;
  // 0 when the data cannot tell, so that the journal looks its issues up afresh at every pass.
  virtual DWORD IssueRevision() const { return 0; }
};
