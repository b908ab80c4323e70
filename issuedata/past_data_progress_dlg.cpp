#include "issuedata/past_data_progress_dlg.h"

#include <algorithm>
#include <cstdio>

#include "issuedata/engine/issue_table.h"
#include "issuedata/engine/market_name.h"
#include "issuedata/engine/past_data_fetch_state.h"
#include "issuedata/engine/running_data_job.h"
#include "platform/afx/common_controls.h"
#include "platform/win/clock.h"
#include "resources/data_file_resources.h"

namespace {

constexpr const char* kTitles[] = {
    "過去の株価データ取得(全足データ)", "過去の株価データ取得(日足データ)", "過去の信用残データ取得",
    "補充用株価日々データ取得",       "補充用信用残データ取得",       "銘柄辞書更新",
    "サンプルデータ取得",
};

// How often the companion that holds the request out is looked at.
constexpr UINT_PTR kCompanionWatchTimer = 1;
constexpr UINT kCompanionWatchMs = 1000;
// The progress of a download of thousands of items reaches the screen at a pace a person can read.
constexpr UINT_PTR kProgressTimer = 2;
constexpr ULONGLONG kProgressEveryMs = 50;

bool FetchesIssues(LONG kind) { return kind >= PAST_DATA_PRICES && kind <= PAST_DATA_MARGIN; }
bool FetchesDates(LONG kind) { return kind == PAST_DATA_DAILY_DATES || kind == PAST_DATA_MARGIN_DATES; }

// "東１ 7203 トヨタ自動車" of the issue at a list entry; empty for an entry outside the list.
void FormatListedIssue(char* out, std::size_t size, LONG entry) {
  const PastDataFetchState& fetch = g_pastDataFetch;
  out[0] = '\0';
  if (entry < 0 || entry >= fetch.issueCount || entry >= kMaxIssues) return;
  const DWORD issue = fetch.issues[entry];
  if (issue >= static_cast<DWORD>(theIssueTable.IssueCount) || IssueEntryTable[issue] == nullptr) return;
  const IssueEntry& e = *IssueEntryTable[issue];
  char market[8] = "";
  FormatMarketName(market, e.flags);
  std::snprintf(out, size, "%s %d %s", market, e.code, e.name);
}

// Sends the request of the current item again.
void ResendCurrent() {
  const PastDataFetchState& fetch = g_pastDataFetch;
  if (FetchesIssues(fetch.kind)) {
    if (g_requestIssuePastData) g_requestIssuePastData();
  } else if (fetch.position >= 0 && fetch.position < fetch.dateCount && g_requestBulkPastData) {
    g_requestBulkPastData(fetch.dates[fetch.position], fetch.dates[fetch.position]);
  }
}

bool ListDone() {
  const PastDataFetchState& fetch = g_pastDataFetch;
  return fetch.position >= (FetchesDates(fetch.kind) ? fetch.dateCount : fetch.issueCount);
}

// The loss's box: the download, why it stopped, and that the item out and those after it were not
// written (the dictionary is replaced only once all its files are there: none of it was).
std::string CompanionLossText(CompanionLoss loss) {
  const PastDataFetchState& fetch = g_pastDataFetch;
  const LONG kind = fetch.kind;
  const std::string title = kind >= 0 && kind < static_cast<LONG>(std::size(kTitles)) ? kTitles[kind] : "データ取得";
  char step[32];
  std::snprintf(step, sizeof step, "%d/%d", static_cast<int>(fetch.position + 1),
                static_cast<int>(FetchesDates(kind) ? fetch.dateCount : fetch.issueCount));
  std::string text = title + "を完了できませんでした。\n\n";
  text += loss == CompanionLoss::Ended ? "Zuduzudeが終了したため、" : "Zuduzudeから応答がないため、";
  text += std::string(step) + " で中断しました。\n\n";
  text += kind == PAST_DATA_DICTIONARY ? "銘柄辞書ファイルは更新されていません。"
                                       : std::string(step) + " 以降のデータは更新されていません。";
  return text;
}

}  // namespace

BEGIN_MESSAGE_MAP(CVtr_ShinkoDlg, CDialog)
ON_BN_CLICKED(IDC_FETCH_STOP, OnStop)
ON_WM_TIMER()
END_MESSAGE_MAP()

CVtr_ShinkoDlg::CVtr_ShinkoDlg() : CDialog(IDD_PAST_DATA_PROGRESS) {}

CVtr_ShinkoDlg& PastDataProgressDlg() {
  // Made at the first job and never destroyed: an end from inside its loop (the display gone)
  // would otherwise destroy its window in the exit handlers, after the toolkit's own state.
  static CVtr_ShinkoDlg& dialog = *new CVtr_ShinkoDlg;
  return dialog;
}

INT_PTR CVtr_ShinkoDlg::Run(CWnd* parent, bool tellLoss) {
  m_pParentWnd = parent;
  m_lossText.clear();
  const INT_PTR result = DoModal();
  if (result == IDABORT && tellLoss) {
    ::MessageBox(parent != nullptr ? parent->m_hWnd : 0, m_lossText.c_str(), kDataJobAppTitle, MB_OK | MB_ICONEXCLAMATION);
  }
  return result;
}

void CVtr_ShinkoDlg::OnTimer(UINT_PTR id) {
  if (id == kProgressTimer) return ShowProgress();
  // Only while requests go out: a stop question or a box of the frame's is up otherwise.
  if (id != kCompanionWatchTimer || g_pastDataFetch.running != 1 || !g_requestCompanionLoss) return;
  const CompanionLoss loss = g_requestCompanionLoss();
  if (loss == CompanionLoss::None) {
    ShowArriving();
    return;
  }
  g_pastDataFetch.running = 0;
  KillTimer(kCompanionWatchTimer);
  m_lossText = CompanionLossText(loss);
  EndDialog(IDABORT);
}

BOOL CVtr_ShinkoDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  const LONG kind = g_pastDataFetch.kind;
  if (kind >= 0 && kind < static_cast<LONG>(std::size(kTitles))) SetWindowText(kTitles[kind]);
  SetDlgItemText(IDC_FETCH_VERB, kind == PAST_DATA_DICTIONARY ? "更新中" : "取得中");
  if (auto* bar = static_cast<CProgressCtrl*>(GetDlgItem(IDC_FETCH_PROGRESS))) {
    bar->SetRange32(0, 100);
    bar->SetPos(0);
    bar->SetStep(1);
  }
  m_range = -1;
  m_position = 0;
  ShowProgress();
  SetTimer(kCompanionWatchTimer, kCompanionWatchMs, nullptr);
  return TRUE;
}

// The range comes with the step that follows it, shown together.
void CVtr_ShinkoDlg::SetRange(int n) {
  m_range = n;
  m_position = 10;
  PaceProgress(false);
}

void CVtr_ShinkoDlg::SetStep(int pos) {
  m_position = pos;
  PaceProgress(true);
}

void CVtr_ShinkoDlg::PaceProgress(bool showWhenDue) {
  m_unshown = true;
  const ULONGLONG now = GetTickCount64();
  if (showWhenDue && now - m_shownAtMs >= kProgressEveryMs) return ShowProgress();
  // Re-arming would put the showing off for as long as items come faster than the pace.
  const ULONGLONG wait = kProgressEveryMs - std::min(now - m_shownAtMs, kProgressEveryMs);
  if (!m_progressTimer) m_progressTimer = SetTimer(kProgressTimer, static_cast<UINT>(wait), nullptr) != 0;
}

void CVtr_ShinkoDlg::ShowProgress() {
  if (m_progressTimer) KillTimer(kProgressTimer);
  m_progressTimer = false;
  m_unshown = false;
  m_shownAtMs = GetTickCount64();
  if (auto* bar = static_cast<CProgressCtrl*>(GetDlgItem(IDC_FETCH_PROGRESS))) {
    if (m_range >= 0) {
      bar->SetRange32(0, m_range);
      bar->SetStep(1);
    }
    bar->SetPos(m_position);
  }
  m_range = -1;
  SetDlgItemText(IDC_FETCH_STATUS, StepText().c_str());
}

void CVtr_ShinkoDlg::ShowArriving() {
  if (m_unshown) ShowProgress();
  const long long bytes = g_requestArrivingBytes ? g_requestArrivingBytes() : 0;
  if (bytes <= 0) return;
  char text[48];
  std::snprintf(text, sizeof text, "  %lld バイト受信", bytes);
  SetDlgItemText(IDC_FETCH_STATUS, (StepText() + text).c_str());
}

std::string CVtr_ShinkoDlg::StepText() const {
  const PastDataFetchState& fetch = g_pastDataFetch;
  char text[128];
  if (FetchesIssues(fetch.kind)) {
    char issue[64];
    FormatListedIssue(issue, sizeof issue, fetch.position);
    std::snprintf(text, sizeof text, "%d/%d %s", static_cast<int>(fetch.position + 1),
                  static_cast<int>(fetch.issueCount), issue);
  } else if (FetchesDates(fetch.kind)) {
    const DWORD date = fetch.position >= 0 && fetch.position < kMaxPastDataDates ? fetch.dates[fetch.position] : 0;
    std::snprintf(text, sizeof text, "%d/%d %d ", static_cast<int>(fetch.position + 1), fetch.dateCount,
                  static_cast<int>(date));
  } else {
    std::snprintf(text, sizeof text, "%d/%d", static_cast<int>(fetch.position + 1), static_cast<int>(fetch.issueCount));
  }
  return text;
}

void CVtr_ShinkoDlg::Finish() {
  if (IsModalRunning() && m_unshown) ShowProgress();
  // A run that ended with the loss of its companion keeps that end.
  if (IsModalRunning() && m_lossText.empty()) EndDialog(IDCANCEL);
}

void CVtr_ShinkoDlg::OnStop() {
  if (m_unshown) ShowProgress();
  PastDataFetchState& fetch = g_pastDataFetch;
  fetch.running = 0;
  char text[256];
  if (!FetchesIssues(fetch.kind) && !FetchesDates(fetch.kind)) {
    Finish();
    std::snprintf(text, sizeof text, "中断しました。\n\n%d/%d ", static_cast<int>(fetch.position + 1),
                  static_cast<int>(fetch.issueCount));
    ::MessageBox(0, text, kDataJobAppTitle, MB_OK);
    return;
  }
  const bool resume = MessageBox("中断します。よろしいですか ?", kDataJobAppTitle, MB_OKCANCEL | MB_ICONQUESTION) != IDOK;
  // A result may have come while the question was up and ended the download: then there is
  // nothing left to resume or to report.
  if (!IsModalRunning() || ListDone()) return;
  if (resume) {
    fetch.running = 1;
    ResendCurrent();
    return;
  }
  fetch.running = 0;
  Finish();
  if (FetchesIssues(fetch.kind)) {
    char issue[64];
    FormatListedIssue(issue, sizeof issue, std::max<LONG>(fetch.position - 1, 0));
    std::snprintf(text, sizeof text, "下記の銘柄まで実行しました。\n\n%d/%d %s", static_cast<int>(fetch.position + 1),
                  static_cast<int>(fetch.issueCount), issue);
  } else {
    std::snprintf(text, sizeof text, "下記まで実行しました。\n\n%d/%d ", static_cast<int>(fetch.position + 1),
                  fetch.dateCount);
  }
  ::MessageBox(0, text, kDataJobAppTitle, MB_OK);
}
