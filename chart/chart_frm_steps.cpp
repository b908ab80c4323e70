// Stepping through the current group: next and previous issue, the two look-ups and the automatic
// advance on timer 1. While a step moves the current position the board's automatic sort waits
// (GroupListReady 0).
#include <algorithm>

#include "chart/chart_frm.h"
#include "chart/chart_view.h"
#include "issuedata/call_dlg.h"
#include "issuedata/engine/issue_table.h"
#include "resources/chart_commands.h"
#include "widgets/bitmap_button_bar.h"

namespace {

constexpr UINT_PTR kAdvanceTimer = 1;

// Holds the board's automatic sort off for the life of a step.
class GroupListHold {
 public:
  GroupListHold() { theIssueTable.GroupListReady = 0; }
  ~GroupListHold() { theIssueTable.GroupListReady = 1; }
  GroupListHold(const GroupListHold&) = delete;
  GroupListHold& operator=(const GroupListHold&) = delete;
};

}  // namespace

void CKChartFrm::StepIssue(int step) {
  const int count = theIssueTable.CurrentGroupCount;
  if (m_pView == nullptr || count < 1) return;
  GroupListHold hold;
  // An issue outside the group steps to its first issue, or back to its last.
  const int found = theIssueTable.FindGroupPos(m_pView->m_issueIndex);
  int pos;
  if (step == kChartStepPrevious) {
    pos = found <= 0 ? count - 1 : found - 1;
  } else {
    pos = found < 0 || found + 1 >= count ? 0 : found + 1;
  }
  const int lastCoded = theIssueTable.CodedIssueCount - 1;
  if (step == kChartStepNext && pos > lastCoded) pos = 0;
  WORD issue = CurrentGroupList[pos]->issueIndex;
  if (step == kChartStepAdvance && issue > lastCoded) issue = 0;
  theIssueTable.CurrentGroupPos = pos;
  m_pView->ChangeIssue(static_cast<SHORT>(issue));
}

void CKChartFrm::LookUpIssue(BYTE nameSearch) {
  if (m_pView == nullptr) return;
  GroupListHold hold;
  CCallDlg dlg(nameSearch, kCallSourceGroup, this);
  const SHORT pos = dlg.GetSelected();
  if (pos < 0 || pos >= theIssueTable.CurrentGroupCount) return;
  theIssueTable.CurrentGroupPos = pos;
  m_pView->ChangeIssue(static_cast<SHORT>(CurrentGroupList[pos]->issueIndex));
}

void CKChartFrm::ToggleAdvance() {
  if (m_pView == nullptr) return;
  if (m_pView->Advancing()) {
    StopAdvance();
    return;
  }
  m_pView->SetAdvancing(true);
  ArmAdvanceTimer();
  if (m_pBar != nullptr) m_pBar->SetCheckById(kChartCmdAdvance, TRUE, TRUE);
}

void CKChartFrm::StopAdvance() {
  if (m_pView == nullptr || !m_pView->Advancing()) return;
  m_pView->SetAdvancing(false);
  KillTimer(kAdvanceTimer);
  if (m_pBar != nullptr) m_pBar->SetCheckById(kChartCmdAdvance, FALSE, TRUE);
}

void CKChartFrm::ArmAdvanceTimer() {
  const UINT seconds = std::max<UINT>(1, m_pView->m_dispSettings.ChartAutoTimer);
  SetTimer(kAdvanceTimer, seconds * 1000);
}

void CKChartFrm::OnTimer(UINT_PTR id) {
  if (id != kAdvanceTimer || m_pView == nullptr || !m_pView->Advancing()) return;
  // The step may ask a question (its trend lines changed); the advance waits for the answer
  // instead of stepping again under the open box.
  KillTimer(kAdvanceTimer);
  StepIssue(kChartStepAdvance);
  if (m_pView->Advancing()) ArmAdvanceTimer();
}

BOOL CKChartFrm::PreTranslateMessage(MSG* msg) {
  // Every key but the keypad's plus stops the advance; the key then does what it does.
  const bool keyDown = msg->message == WM_KEYDOWN || msg->message == WM_SYSKEYDOWN;
  if (keyDown && msg->wParam != VK_ADD) StopAdvance();
  return CFrameWnd::PreTranslateMessage(msg);
}
