/*
 * Lets the user pick dates and downloads their data. All steps share g_pastDataFetch: its kind
 * must be set before DoModal, OnInitDialog reads it to choose the lines, OnPick stores the
 * selected dates, and DoModal then requests the first one and runs the progress dialog.
 */
#include "issuedata/day_data_select_dlg.h"

#include "issuedata/engine/missing_day_lines.h"
#include "issuedata/engine/past_data_fetch_state.h"
#include "issuedata/past_data_progress_dlg.h"
#include "platform/afx/list_controls.h"
#include "platform/win/clock.h"
#include "resources/data_file_resources.h"

BEGIN_MESSAGE_MAP(CVtr_DayDataSelect, CDialog)
ON_BN_CLICKED(IDC_DAY_SELECT_OK, OnPick)
END_MESSAGE_MAP()

CVtr_DayDataSelect::CVtr_DayDataSelect(CWnd* parent) : CDialog(IDD_DAY_DATA_SELECT, parent) {}

CVtr_DayDataSelect::~CVtr_DayDataSelect() = default;

INT_PTR CVtr_DayDataSelect::DoModal() {
  const INT_PTR result = CDialog::DoModal();
  PastDataFetchState& fetch = g_pastDataFetch;
  // OK without a selected date still returns IDOK, but starts no download.
  if (result != IDOK || fetch.dateCount == 0) return result;
  // The hook may be unset. The first date is passed as both arguments, so the request names a
  // single date.
  if (g_requestBulkPastData) g_requestBulkPastData(fetch.dates[0], fetch.dates[0]);
  fetch.running = 1;
  PastDataProgressDlg().Run(m_pParentWnd);
  return result;
}

BOOL CVtr_DayDataSelect::OnInitDialog() {
  CDialog::OnInitDialog();
  m_listFont.CreateFont(12, 0, 0, 0, FW_NORMAL, 0, 0, 0, SHIFTJIS_CHARSET, 0, 0, 0, FIXED_PITCH, "ＭＳ ゴシック");
  SetDlgItemText(IDC_DAY_SELECT_HINT, "補充日を選択してください。\n複数選択は\"Ctrl\"ｷｰ＋ｸﾘｯｸ。");
  auto* list = static_cast<CListBox*>(GetDlgItem(IDC_DAY_SELECT_LIST));
  if (list == nullptr) return TRUE;
  list->SetFont(&m_listFont);
  const bool margin = g_pastDataFetch.kind == PAST_DATA_MARGIN_DATES;
  SYSTEMTIME now{};
  GetLocalTime(&now);
  // Packs the date as year, month, day digits: 5 March 2024 becomes 20240305.
  const LONG today = now.wYear * 10000 + now.wMonth * 100 + now.wDay;
  for (const std::string& line : MissingDayLines(today, margin, ReferenceDates(margin))) list->AddString(line.c_str());
  return TRUE;
}

void CVtr_DayDataSelect::OnPick() {
  PastDataFetchState& fetch = g_pastDataFetch;
  fetch.dateCount = 0;
  auto* list = static_cast<CListBox*>(GetDlgItem(IDC_DAY_SELECT_LIST));
  // The limit applies to the line number, so the dates stored can never exceed kMaxPickedDates
  // either.
  for (int line = 0; list != nullptr && line < list->GetCount() && line < kMaxPickedDates; ++line) {
    // GetSel is positive for a selected line, 0 for an unselected one and negative on error.
    if (list->GetSel(line) <= 0) continue;
    CString text;
    list->GetText(line, text);
    const LONG date = MissingDayLineDate(text.GetString());
    if (date != 0) fetch.dates[fetch.dateCount++] = static_cast<DWORD>(date);
  }
  // Position 0 matches dates[0], the date DoModal requests first.
  fetch.position = 0;
  EndDialog(IDOK);
}
