#include "issuedata/engine/past_data_fetch_state.h"

PastDataFetchState g_pastDataFetch;
