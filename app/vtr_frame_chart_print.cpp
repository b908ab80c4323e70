// The main frame's continuous chart print (1108): the marked issues of the current group, at most
// 20, or the current issue alone when none is marked.
#include "app/vtr_frame.h"
#include "chart/chart_window_list.h"
#include "issuedata/engine/issue_table.h"
#include "platform/win/user.h"

void CVtr_Frame::OnPrintCharts() {
  const int groupCount = theIssueTable.CurrentGroupCount;
  // An empty group has neither marks nor a current issue: nothing to print.
  if (groupCount <= 0) return;
  int marked = 0;
  for (int pos = 0; pos < groupCount; ++pos) marked += CurrentGroupList[pos]->marked != 0 ? 1 : 0;
  if (marked > kChartPrintIssues &&
      MessageBox("選択された銘柄が最大数（20銘柄）を越えています。\n[OK]をクリックすると最初の20銘柄のみ印刷されます。",
                 "株価ﾁｬｰﾄ連続印刷", MB_OKCANCEL | MB_ICONQUESTION) != IDOK) {
    return;
  }
  SHORT count = 0;
  for (int pos = 0; pos < groupCount && count < kChartPrintIssues; ++pos) {
    if (CurrentGroupList[pos]->marked != 0) g_chartWindowList.printIssues[count++] = CurrentGroupList[pos]->issueIndex;
  }
  const LONG current = theIssueTable.CurrentGroupPos;
  if (count == 0 && current >= 0 && current < groupCount) {
    g_chartWindowList.printIssues[count++] = CurrentGroupList[current]->issueIndex;
  }
  g_chartWindowList.PrintCharts(count);
}
