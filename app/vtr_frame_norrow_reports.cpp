// The companion's reports on the main frame: a log-in's answer first goes to what waited for it;
// the items of a download go to the frame's downloads, the rest to its reception.
#include "app/vtr_frame.h"
#include "realtime/norrow_link.h"

LRESULT CVtr_Frame::OnNorrowProgress(WPARAM wParam, LPARAM lParam) {
  // A piece of a download is done: the companion is at work on what it was asked. Its log-in and
  // log-out, and its failure reports, are no such word: a companion whose line fails at every
  // start logs out and in again and sends no block, which is what the watchdog is for.
  if (wParam != kProgressSession) g_pNorrowLink->NoteCompanionWord();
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
