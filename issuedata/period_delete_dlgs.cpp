/*
 * Lets the user pick a start and an end date and hands them to a delete job over the issue list.
 * The shared base remembers which part of each date last had the focus, moves that part when a
 * step button is clicked, and reads both dates back on OK. The derived dialogs supply the control
 * ids, the starting dates and the job; the price one adds a mask of the ticked bar kinds. The
 * caller has to fill issues before the dialog runs.
 */
#include "issuedata/period_delete_dlgs.h"

#include "issuedata/engine/running_data_job.h"
#include "libs/daywheel/daywheel.h"
#include "platform/afx/controls.h"
#include "platform/win/clock.h"
#include "resources/data_editor_resources.h"

namespace {

LONG DateOf(const SYSTEMTIME& t) { return date_ConvDate1(t.wYear, t.wMonth, t.wDay); }

}  // namespace

CPeriodDatesDlg::CPeriodDatesDlg(UINT templateId, int startYearId, int endYearId, int firstStepId, CWnd* parent)
    : CDialog(templateId, parent), startYearId_(startYearId), endYearId_(endYearId), firstStepId_(firstStepId) {}

// Relies on consecutive control ids: a field's offset from its year id is stored as the date part,
// and the step buttons have offsets 0 to 3. Offset 2, for example, is not below 2, so it means the
// end date, and being even it steps up.
BOOL CPeriodDatesDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  const UINT code = HIWORD(wParam);
  if (code == EN_SETFOCUS && id >= startYearId_ && id <= startYearId_ + 2) {
    startPart = static_cast<BYTE>(id - startYearId_);
    return TRUE;
  }
  if (code == EN_SETFOCUS && id >= endYearId_ && id <= endYearId_ + 2) {
    endPart = static_cast<BYTE>(id - endYearId_);
    return TRUE;
  }
  if (code == BN_CLICKED && id >= firstStepId_ && id < firstStepId_ + 4) {
    const bool start = id < firstStepId_ + 2;
    StepDateFields(*this, start ? startYearId_ : endYearId_, static_cast<DatePart>(start ? startPart : endPart),
                   (id - firstStepId_) % 2 == 0);
    return TRUE;
  }
  return CDialog::OnCommand(wParam, lParam);
}

bool CPeriodDatesDlg::ReadDates(LONG& start, LONG& end) {
  // A start date that fails leaves the end date unread, so neither value may be used after false.
  if (ReadDateFields(*this, startYearId_, start) && ReadDateFields(*this, endYearId_, end)) return true;
  ShowInconsistentData(*this);
  return false;
}

// Price data, 3100: the dates start at today's local date.

CPeriodDeleteDlg::CPeriodDeleteDlg(CWnd* parent)
    : CPeriodDatesDlg(IDD_PRICE_PERIOD_DELETE, IDC_PP_START_YEAR, IDC_PP_END_YEAR, IDC_PP_START_UP, parent) {}

BOOL CPeriodDeleteDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  CheckDlgButton(IDC_PP_DAILY, BST_CHECKED);
  SYSTEMTIME now{};
  GetLocalTime(&now);
  for (int yearId : {IDC_PP_START_YEAR, IDC_PP_END_YEAR}) WriteDateFields(*this, yearId, DateOf(now), "%4d", "%2d");
  return TRUE;
}

void CPeriodDeleteDlg::OnOK() {
  LONG start = 0, end = 0;
  if (!ReadDates(start, end)) return;
  // Bit i stands for the check box at IDC_PP_DAILY + i: the first and third ticked give 1 | 4 = 5.
  BYTE rings = 0;
  for (int i = 0; i < 3; ++i) {
    if (IsDlgButtonChecked(IDC_PP_DAILY + i) == BST_CHECKED) rings |= static_cast<BYTE>(1 << i);
  }
  EndDialog(IDOK);
  // The lambda holds the local dates and mask by reference, so it must be called before this
  // handler returns.
  RunIssueJob(JOB_DELETE_PRICE_PERIOD, "株価データ期間指定削除", issues, GetParent(), "株価データ期間指定削除が終了しました。",
              [&](RunningDataJob& job) {
                job.date1 = static_cast<DWORD>(start);
                job.date2 = static_cast<DWORD>(end);
                job.ringMask = rings;
              });
}

// Margin data, 3880: the dates start at today's local date.

CMarginPeriodDeleteDlg::CMarginPeriodDeleteDlg(CWnd* parent)
    : CPeriodDatesDlg(IDD_MARGIN_PERIOD_DELETE, IDC_MP_START_YEAR, IDC_MP_END_YEAR, IDC_MP_START_UP, parent) {}

BOOL CMarginPeriodDeleteDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  SYSTEMTIME now{};
  GetLocalTime(&now);
  for (int yearId : {IDC_MP_START_YEAR, IDC_MP_END_YEAR}) WriteDateFields(*this, yearId, DateOf(now), "%d", "%d");
  return TRUE;
}

void CMarginPeriodDeleteDlg::OnOK() {
  LONG start = 0, end = 0;
  if (!ReadDates(start, end)) return;
  EndDialog(IDOK);
  RunIssueJob(JOB_DELETE_MARGIN_PERIOD, "信用残データ期間指定削除", issues, GetParent(),
              "信用残データ期間指定削除が終了しました。", [&](RunningDataJob& job) {
                job.date1 = static_cast<DWORD>(start);
                job.date2 = static_cast<DWORD>(end);
              });
}
