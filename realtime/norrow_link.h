// The link to the companion program. Until reception is built it starts nothing: Launch reports
// success without a companion, Quit has nobody to tell.
#pragma once

#include "platform/win/process.h"
#include "platform/win/types.h"

class CWnd;

class CNorrowLink {
 public:
  CNorrowLink() = default;

  // Finds or starts the companion program; TRUE (nothing is started yet).
  BOOL Launch();
  // Tells the companion to detach and close; nothing while none runs.
  void Quit();
  // The log-in error state (0 none).
  void SetLoginError(DWORD state) { m_loginError = state; }
  DWORD LoginError() const { return m_loginError; }
  // Non-zero while the companion holds a log-in.
  DWORD IsLoggedIn() const { return m_loggedIn; }
  // The main frame, whose window receives the companion's reports.
  void SetFrame(CWnd* frame) { m_pFrame = frame; }
  CWnd* Frame() const { return m_pFrame; }
  // Ends the companion at once (the session ends) and forgets it.
  void TerminateCompanion();

 private:
  CWnd* m_pFrame = nullptr;
  DWORD m_loginError = 0;
  DWORD m_loggedIn = 0;
  ChildProcess m_process;
};

// The one link, owned by the main frame (null outside its life).
extern CNorrowLink* g_pNorrowLink;
// The main frame's window, set as the last step of a successful start: the sender of every
// WM_COPYDATA to the companion program.
extern HWND g_hMainWnd;
