// The reception state that the main frame, the info panel and the settings share with the
// real-time market; the state of quote application comes with it.
#pragma once

#include "platform/win/types.h"
#include "protocol/records.h"
#include "realtime/engine/quote_state.h"

extern DWORD g_bReceiving;     // 1 while reception runs
extern WORD g_nReceiveState;   // 0 after construction, 1 wanted, 2 stopped by the frame
extern DWORD g_bLoggedInOnce;  // a log-in succeeded since the start

// The log-in data and requested issues: the table is the companion's last issue list, sent back
// at every start of reception.
extern IssueRequestBlock g_IssueRequestBlock;

// The counters that the application's start resets: the day's volume and the record applications.
void ResetReceptionCounters();
