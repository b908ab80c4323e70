// The intraday store's chart windows: opening, refreshing and closing the charts of its slots, and
// the settings dialog that new charts start from.
#include <algorithm>

#include "issuedata/engine/issue_table.h"
#include "platform/win/user.h"
#include "realtime/engine/real_data_file.h"
#include "realtime/real_frm.h"
#include "realtime/real_set_dlg.h"

namespace {

// Where the next chart goes on an axis once the cascade would carry it past the screen's right or
// bottom edge.
constexpr LONG kFirstChartX = 20;
constexpr LONG kFirstChartY = 120;

// What a chart window of the size takes on the screen: its client area and tool bar with a
// caption and fixed borders round them.
SIZE OuterChartSize(int size) {
  // The view's height already holds its top margin and scroll bar, so just the tool bar, the
  // caption and a border on either side are added.
  const RealChartGeometry& g = RealGeometry(size);
  const int border = GetSystemMetrics(SM_CXFIXEDFRAME);
  return SIZE{g.clientWidth + 2 * border,
              RealViewHeight(g) + kRealToolBarHeight + GetSystemMetrics(SM_CYCAPTION) + 2 * border};
}

}  // namespace

// Returns 0 when the chart is shown or was already open, 1 for an unusable store or unknown issue,
// 3 when no slot is free and 2 when the window could not be made. Relayout's own failures, 1 or 2,
// are passed on unchanged.
int CRealDataFile::OpenChart(HWND, int issue) {
  if (m_bUsable == 0 || issue < 0 || issue >= theIssueTable.IssueCount || IssueEntryTable[issue] == nullptr) return 1;
  for (const ChartSlot& s : m_charts) {
    if (s.inUse && s.frame->m_issue == issue) {
      s.frame->BringToFront();
      return 0;
    }
  }
  const auto free = std::find_if(std::begin(m_charts), std::end(m_charts), [](const ChartSlot& s) { return !s.inUse; });
  if (free == std::end(m_charts)) return 3;
  const IssueEntry& entry = *IssueEntryTable[issue];
  auto* frame = new CRealFrm;
  // The slot number is set before the window exists because OnDestroy hands it to
  // ReleaseChartSlot.
  frame->m_slot = static_cast<SHORT>(free - std::begin(m_charts));
  frame->m_issue = issue;
  frame->m_code = entry.code;
  frame->m_flags = entry.flags;
  frame->m_look = NewChartLook();
  // A frame whose window could not be made has deleted itself already.
  if (!frame->CreateChart()) return 2;
  const int caption = GetSystemMetrics(SM_CYCAPTION);
  const SIZE outer = OuterChartSize(m_frameSize);
  // Each chart opens one caption height further right and down. The axes wrap separately: with a
  // caption of 23, an outer width of 500 and a screen 1920 wide, x 1400 becomes 1423, 1423 + 500
  // passes 1920, and x returns to 20 while y goes on.
  m_nextChartX += caption;
  m_nextChartY += caption;
  if (m_nextChartX + outer.cx > GetSystemMetrics(SM_CXSCREEN)) m_nextChartX = kFirstChartX;
  if (m_nextChartY + outer.cy > GetSystemMetrics(SM_CYSCREEN)) m_nextChartY = kFirstChartY;
  frame->m_x = m_nextChartX;
  frame->m_y = m_nextChartY;
  // The block must be filled before Relayout, which builds the plot from it.
  ReadBlock(issue, frame->View()->m_block);
  const int result = frame->Relayout();
  if (result != 0) {
    frame->DestroyWindow();  // the frame deletes itself
    return result;
  }
  frame->ShowWindow(SW_SHOW);
  *free = {1, frame};
  return 0;
}

void CRealDataFile::RefreshCharts(int issue) {
  for (const ChartSlot& s : m_charts) {
    if (!s.inUse || s.frame->m_issue != issue) continue;
    ReadBlock(issue, s.frame->View()->m_block);
    // A minimised chart has its new data but is not drawn; OnSize lays it out when it is restored.
    if (s.frame->IsIconic()) continue;
    s.frame->Relayout();
    // Layout just invalidates the view, so this paints the new tick at once.
    s.frame->View()->UpdateWindow();
  }
}

void CRealDataFile::RecordQuotes(const UpdatedIssueList& list) {
  if (m_zarabaSave != 1 || !m_bUsable) return;
  const int count = std::clamp<int>(list.count, 0, kUpdatedIssueCapacity);
  for (int i = 0; i < count; ++i) {
    const WORD issue = list.issue[i];
    if (issue >= kMaxIssues || IssueEntryTable[issue] == nullptr || IssueEntryTable[issue]->hasTime != 1) continue;
    // The tick is stored first because RefreshCharts reads the block back from the store.
    RecordTick(issue);
    RefreshCharts(issue);
  }
  SaveIndexOfNewBlocks();
}

void CRealDataFile::CloseAllCharts() {
  for (ChartSlot& s : m_charts) {
    // Destroying the window also deletes the frame, so the slot is cleared to leave no stale
    // pointer behind.
    if (s.inUse) s.frame->DestroyWindow();
    s = {};
  }
}

// A chart whose issue left the dictionary is closed: its index would name another issue.
void CRealDataFile::RefindChartIssues() {
  for (ChartSlot& s : m_charts) {
    if (!s.inUse) continue;
    CRealFrm& frame = *s.frame;
    int found = -1;
    for (int i = 0; i < theIssueTable.IssueCount && found < 0; ++i) {
      const IssueEntry* e = IssueEntryTable[i];
      // Code and market must both match, since the code alone does not tell two markets' entries
      // apart.
      if (e != nullptr && e->code == frame.m_code && e->Market() == (frame.m_flags & ISSUE_MARKET_MASK)) found = i;
    }
    if (found >= 0) {
      frame.m_issue = found;
    } else {
      frame.DestroyWindow();
      s = {};
    }
  }
}

// Loads the store's settings into the dialog and takes them back on OK; any other result leaves
// them as they were. Frames hold their own look, so open charts do not change here.
void CRealDataFile::EditSettings() {
  CRealSetDlg dialog;
  dialog.m_compressed = m_magnif == 0 ? 1 : 0;
  dialog.m_size = m_frameSize;
  dialog.m_scheme = m_color;
  dialog.m_ratio = m_ratio;
  dialog.m_record = m_zarabaSave == 1 ? 1 : 0;
  dialog.m_kind = m_line;
  dialog.m_points = m_point == 1 ? 1 : 0;
  if (dialog.DoModal() != IDOK) return;
  // Limits an index to its list: a combo box without a selection gives -1, which becomes 0, and a
  // size of 7 would become 2.
  const auto word = [](int value, int highest) { return static_cast<WORD>(std::clamp(value, 0, highest)); };
  m_magnif = dialog.m_compressed ? 0 : 1;
  m_frameSize = word(dialog.m_size, 2);
  m_color = word(dialog.m_scheme, 2);
  m_ratio = word(dialog.m_ratio, 4);
  m_zarabaSave = dialog.m_record ? 1 : 0;
  m_line = word(dialog.m_kind, 1);
  m_point = dialog.m_points ? 1 : 0;
}
