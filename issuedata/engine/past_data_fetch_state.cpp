/*
 * Defines the program's single download state and its request hooks, which start out empty.
 */
#include "issuedata/engine/past_data_fetch_state.h"

PastDataFetchState g_pastDataFetch;
std::function<void()> g_requestIssuePastData;
std::function<void(DWORD, DWORD)> g_requestBulkPastData;
std::function<CompanionLoss()> g_requestCompanionLoss;
std::function<long long()> g_requestArrivingBytes;
