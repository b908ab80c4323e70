/*
 * Defines the shared quote state once, with its counts and sums starting at zero.
 */
#include "realtime/engine/quote_state.h"

QuoteBlock g_QuoteBlock{};
LONG g_nIndexRecordCount = 0;
WORD g_nQuoteBatchStart = 0;
double g_dMarketVolumeSum = 0.0;
DWORD g_nUpdatedIssueTotal = 0;
DWORD g_bBlockApplied = 0;
UpdatedIssueList g_UpdatedIssues{};
