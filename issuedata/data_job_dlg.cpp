#include "issuedata/data_job_dlg.h"

#include <utility>

#include "issuedata/engine/data_job_worker.h"
#include "platform/afx/controls.h"
#include "platform/afx/freed_memory.h"
#include "platform/win/clock.h"
#include "platform/win/message_queue.h"
#include "platform/win/sound.h"
#include "resources/data_job_resources.h"

namespace {

constexpr UINT_PTR kPollTimer = 3471;
constexpr UINT kPollMs = 100;
// The least time between two hand-overs of progress to the screen.
constexpr ULONGLONG kShowEveryMs = 50;
// A call of the worker carried out on the dialog's thread; lParam is the std::function.
constexpr UINT WM_RUN_ON_DIALOG = WM_APP + 0x121;
// Posted by the worker as its last act, so that the dialog ends without waiting for its next poll.
constexpr UINT WM_WORKER_ENDED = WM_APP + 0x122;

}  // namespace

BEGIN_MESSAGE_MAP(CDataJobDlg, CDialog)
ON_WM_TIMER()
ON_BN_CLICKED(IDC_JOB_STOP, OnStop)
ON_MESSAGE(WM_RUN_ON_DIALOG, OnRunOnDialog)
ON_MESSAGE(WM_WORKER_ENDED, OnWorkerEnded)
END_MESSAGE_MAP()

CDataJobDlg::CDataJobDlg(WORD op, const char* title, CWnd* parent)
    : CDialog(IDD_DATA_JOB, parent), RunningDataJob(op, title) {}

CDataJobDlg::~CDataJobDlg() {
  if (worker_.IsRunning()) {
    RequestCancel();
    // The worker may be waiting for this thread to carry out one of its calls: serve them.
    while (worker_.Wait(10) == WAIT_TIMEOUT) {
      MSG msg;
      PeekMessage(&msg, 0, 0, 0, PM_NOREMOVE);
    }
  }
  // Every job ends here, after its worker freed what it held (a batch of price or margin files):
  // the worker's arena keeps those pages otherwise. A trim at the end of the import came before
  // the jobs that follow it (the margin week's conversion) had freed theirs.
  ReturnFreedMemory();
}

DWORD CDataJobDlg::RunJob() { return DataJobWorker(*this); }

BOOL CDataJobDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  SetWindowText(GetJobName(op));
  SetDlgItemText(IDC_JOB_TITLE, Title());
  if (auto* bar = static_cast<CProgressCtrl*>(GetDlgItem(IDC_JOB_PROGRESS))) bar->SetStep(1);
  // The day's bulk file is written from a copy of the issue table, so the quotes that keep
  // arriving never meet the job.
  if (op == JOB_MAKE_DAILY_BULK) issueSnapshot = IssueSnapshot::TakeFromTable();
  SetTimer(kPollTimer, kPollMs);
  return TRUE;
}

void CDataJobDlg::OnOK() { RequestCancel(); }

void CDataJobDlg::OnCancel() { RequestCancel(); }

void CDataJobDlg::OnStop() { RequestCancel(); }

void CDataJobDlg::OnTimer(UINT_PTR id) {
  if (id != kPollTimer) return;
  KillTimer(kPollTimer);
  if (firstTick_) {
    const HWND dialog = m_hWnd;
    if (!worker_.Start([this, dialog](const std::atomic<bool>&) {
          DWORD exitCode = RunJob();
          if (then_) exitCode = then_(exitCode);
          ::PostMessage(dialog, WM_WORKER_ENDED, 0, 0);
          return exitCode;
        })) {
      MessageBox("メモリ不足のため処理を実行できませんでした。", kDataJobAppTitle, MB_OK);
      EndDialog(2);
      return;
    }
    firstTick_ = false;
    SetTimer(kPollTimer, kPollMs);
    return;
  }
  if (worker_.IsRunning()) {
    SetTimer(kPollTimer, kPollMs);
    return;
  }
  EndJob();
}

LRESULT CDataJobDlg::OnWorkerEnded(WPARAM, LPARAM) {
  if (jobEnded_) return 0;  // a poll came first
  KillTimer(kPollTimer);
  EndJob();
  return 0;
}

void CDataJobDlg::EndJob() {
  jobEnded_ = true;
  const DWORD exitCode = worker_.Join();
  ShowUnshownProgress();
  // The marks the job gave its copy reach the live issues here, on the dialog's thread.
  if (op == JOB_MAKE_DAILY_BULK) issueSnapshot.ApplyQuotedMarks();
  if (g_pRunningDataJob == this) g_pRunningDataJob = nullptr;
  EndDialog(exitCode == 1 ? 1 : 2);
}

LRESULT CDataJobDlg::OnRunOnDialog(WPARAM, LPARAM lParam) {
  (*reinterpret_cast<const std::function<void()>*>(lParam))();
  return 0;
}

void CDataJobDlg::OnDialogThread(const std::function<void()>& call) {
  if (m_hWnd == 0) return;
  const std::function<void()> shownFirst = [this, &call] {
    ShowUnshownProgress();
    call();
  };
  nextShowMs_ = GetTickCount64() + kShowEveryMs;
  SendMessage(WM_RUN_ON_DIALOG, 0, reinterpret_cast<LPARAM>(&shownFirst));
}

void CDataJobDlg::ShowProgressWhenDue() {
  if (GetTickCount64() >= nextShowMs_) OnDialogThread([] {});
}

void CDataJobDlg::ShowUnshownProgress() {
  if (statusUnshown_) SetDlgItemText(IDC_JOB_STATUS, unshownStatus_.c_str());
  statusUnshown_ = false;
  const int steps = std::exchange(unshownSteps_, 0);
  if (auto* bar = static_cast<CProgressCtrl*>(GetDlgItem(IDC_JOB_PROGRESS))) {
    for (int i = 0; i < steps; ++i) bar->StepIt();
  }
}

void CDataJobDlg::SetProgressRange(int n) {
  OnDialogThread([this, n] {
    if (auto* bar = static_cast<CProgressCtrl*>(GetDlgItem(IDC_JOB_PROGRESS))) {
      bar->SetRange(0, static_cast<short>(n));
      bar->SetPos(0);
      bar->SetStep(1);
    }
  });
}

void CDataJobDlg::StepProgress() {
  ++unshownSteps_;
  ShowProgressWhenDue();
}

void CDataJobDlg::ShowStatusLine(const char* text) {
  unshownStatus_ = text != nullptr ? text : "";
  statusUnshown_ = true;
  ShowProgressWhenDue();
}

void CDataJobDlg::ShowTitleLine(const char* text) {
  OnDialogThread([this, text] { SetDlgItemText(IDC_JOB_TITLE, text); });
}

int CDataJobDlg::ShowMessageBox(const char* text, const char* caption, UINT type) {
  int answer = 0;
  OnDialogThread([&] { answer = MessageBox(text, caption, type); });
  return answer;
}

void CDataJobDlg::HideStopButton() {
  OnDialogThread([this] {
    if (CWnd* stop = GetDlgItem(IDC_JOB_STOP)) stop->ShowWindow(SW_HIDE);
  });
}

void CDataJobDlg::Beep() { MessageBeep(MB_OK); }

void CDataJobDlg::ShowPanelStatus(const char* text) {
  OnDialogThread([this, text] { RunningDataJob::ShowPanelStatus(text); });
}
