// Commands whose sheets are not built yet: each does nothing.
#include "analysis/engine/bda_mgr.h"

DWORD CBDAMgr::OnSearch() { return 0; }
void CBDAMgr::OnRanking() {}
void CBDAMgr::OnHighLow() {}
void CBDAMgr::OnListItems() {}
void CBDAMgr::OnOptions() {}
