// The reception state that the main frame, the info panel and the settings share with the
// real-time market.
#pragma once

#include "platform/win/types.h"
#include "protocol/records.h"

extern DWORD g_bReceiving;          // 1 while reception runs
extern WORD g_nReceiveState;        // 0 after construction, 1 wanted, 2 stopped by the frame
extern DWORD g_nUpdatedIssueTotal;  // received batches, shown by the info panel as "進行状況"
extern DWORD g_bFullBlock;          // a full quote block arrived
extern double g_dMarketVolumeSum;   // the market's summed volume, cleared before every start
extern WORD g_nQuoteBatchStart;     // index of the next quote batch
extern DWORD g_bQuoteBatchDone;     // the last batch of a block was applied
extern DWORD g_bLoggedInOnce;       // a log-in succeeded since the start

// The last quote or index block from the companion.
extern QuoteBlock g_QuoteBlock;
// The log-in data and requested issues: the table is the companion's last issue list, sent back
// at every start of reception.
extern IssueRequestBlock g_IssueRequestBlock;

// The counters that the application's start resets: the day's volume, the full-block flag and
// the received batches.
void ResetReceptionCounters();
