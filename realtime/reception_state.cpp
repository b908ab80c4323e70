#include "realtime/reception_state.h"

DWORD g_bReceiving = 0;
WORD g_nReceiveState = 0;
DWORD g_nUpdatedIssueTotal = 0;
DWORD g_bFullBlock = 0;
double g_dMarketVolumeSum = 0.0;
WORD g_nQuoteBatchStart = 0;
DWORD g_bQuoteBatchDone = 0;
DWORD g_bLoggedInOnce = 0;
QuoteBlock g_QuoteBlock{};
IssueRequestBlock g_IssueRequestBlock{};

void ResetReceptionCounters() {
  g_dMarketVolumeSum = 0.0;
  g_bFullBlock = 0;
  g_nUpdatedIssueTotal = 0;
}
