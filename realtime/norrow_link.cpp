#include "realtime/norrow_link.h"

CNorrowLink* g_pNorrowLink = nullptr;
HWND g_hMainWnd = 0;

BOOL CNorrowLink::Launch() { return TRUE; }

void CNorrowLink::Quit() {}

void CNorrowLink::TerminateCompanion() {
  if (m_process.IsRunning()) m_process.Terminate(0);
}
