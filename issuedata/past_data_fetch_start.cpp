/*
 * Fills the shared fetch state first, because the modal progress dialog reads its list, count and
 * position from there.
 */
#include "issuedata/past_data_fetch_start.h"

#include <algorithm>

#include "issuedata/engine/past_data_fetch_state.h"
#include "issuedata/past_data_progress_dlg.h"

void StartPastDataFetch(const std::vector<WORD>& issues, CWnd* parent) {
  PastDataFetchState& state = g_pastDataFetch;
  // Issues beyond kMaxIssues are dropped silently, which bounds the copy below.
  state.issueCount = static_cast<LONG>(std::min<std::size_t>(issues.size(), kMaxIssues));
  std::copy_n(issues.begin(), state.issueCount, state.issues);
  state.position = 0;
  state.running = 1;
  if (g_requestIssuePastData) g_requestIssuePastData();
  PastDataProgressDlg().Run(parent);
}
