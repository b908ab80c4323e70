// The reception handlers of the real-time market on the main frame. Until reception is built they
// start nothing: no companion program, no log-in, no quote batches.
#include "app/vtr_frame.h"
#include "realtime/reception_state.h"

void CVtr_Frame::OnTimer(UINT_PTR id) {
  // Timer 3 runs once, to find the companion program after the start.
  if (id == 3) KillTimer(3);
}

BOOL CVtr_Frame::OnCopyData(CWnd*, COPYDATASTRUCT*) { return FALSE; }

LRESULT CVtr_Frame::OnNorrowFailed(WPARAM, LPARAM) { return 0; }

LRESULT CVtr_Frame::OnNorrowProgress(WPARAM, LPARAM) { return 0; }

void CVtr_Frame::OnStartReceive() { UpdateReceiveButton(); }

void CVtr_Frame::OnStopReceive() {
  g_bReceiving = 0;
  g_nQuoteBatchStart = 0;
  g_bQuoteBatchDone = 0;
  FlushNorrowMessage();
}

void CVtr_Frame::OnToggleReceive() {
  if (g_bReceiving) {
    OnStopReceive();
  } else {
    OnStartReceive();
  }
  StartPelgrinIfMissing();
  UpdateReceiveButton();
}
