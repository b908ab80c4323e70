// The companion's state flags and its program-wide stores, shared by the form and the requests.
#pragma once

#include <cstdint>

#include "platform/win/types.h"
#include "protocol/records.h"

struct NorrowState {
  bool loggedIn = false;         // the service took the last log-in; no log-out or key error since
  bool stopping = false;         // told or forced to stop; a bulk request then returns at once
  bool startedByMain = false;    // attached: the user's close is refused while the main window exists
  bool issueListLoaded = false;  // an issue table arrived or was fetched
  bool noRetry = false;          // a provider or server failure: no retry after a new log-in
  bool pollingOn = false;        // a request cycle was started by the start-of-polling message
  DWORD lastRequestTick = 0;     // tick count taken before each bulk price request
  bool abortDownload = false;    // the file loop stops after its current file
};

// One of each for the whole run, zero at start. Large: kept on the heap by their owner.
struct NorrowStores {
  IssueRequestBlock block;          // the block the main program sent
  RequestIssueTable cycleTable;     // the request cycles' issue table
  RealDataRequest cycleRequest;     // the request cycles' own request record
  QuoteBlock result;                // the answer space the requests share
  PastDataRequest pastData;
  bool pastDataStored;
  FileDownloadOrder downloadOrder;
  SYSTEMTIME startDate;             // local date and time when the companion started
};
