// The companion's reports on the main frame: a log-in's answer first goes to what waited for it;
// the items of a download go to the frame's downloads, the rest to its reception.
#include "app/vtr_frame.h"

LRESULT CVtr_Frame::OnNorrowProgress(WPARAM wParam, LPARAM lParam) {
  if (!TakeLoginAnswer(WM_NORROW_PROGRESS, wParam, lParam)) return 1;
  switch (wParam) {
    case kProgressPastDataDone: case kProgressPastDataFailed: OnPastIssueDone(wParam, lParam); return 1;
    case kProgressDailyDone: case kProgressDailyFailed: OnDailyDataDone(wParam, lParam); return 1;
    case kProgressMarginDone: case kProgressMarginFailed: OnMarginDataDone(wParam, lParam); return 1;
    case kProgressFileDone: case kProgressFileFailed: OnFileDownloadDone(wParam, lParam); return 1;
    default: break;
  }
  if (wParam == kProgressSession) m_reception.OnSessionReport(lParam);
  return 1;
}

LRESULT CVtr_Frame::OnNorrowFailed(WPARAM phase, LPARAM code) {
  if (!TakeLoginAnswer(WM_NORROW_FAILED, phase, code)) return 1;
  m_reception.OnCompanionFailed(phase, code);
  return 1;
}
