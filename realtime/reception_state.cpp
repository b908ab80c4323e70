/*
 * Defines the shared reception globals, all starting at zero, and zeroes two counters.
 */
#include "realtime/reception_state.h"

DWORD g_bReceiving = 0;
WORD g_nReceiveState = 0;
DWORD g_bLoggedInOnce = 0;
IssueRequestBlock g_IssueRequestBlock{};

void ResetReceptionCounters() {
  g_dMarketVolumeSum = 0.0;
  g_nUpdatedIssueTotal = 0;
}
