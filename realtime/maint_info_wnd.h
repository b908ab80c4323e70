// The status panel with the import manager, at the bottom of the main frame. Until it is built it
// is a plain window that keeps the status text and starts no import.
#pragma once

#include <string>

#include "platform/afx/wnd.h"

class CMaintInfoWnd : public CWnd {
 public:
  // Creates the panel as a visible child of the frame; the frame's layout places it.
  explicit CMaintInfoWnd(CWnd* frame);
  ~CMaintInfoWnd() override;

  // Copies the status line (at most 256 bytes); repaint 1 shows it at once.
  void SetStatusText(const char* text, BOOL repaint);
  const std::string& StatusText() const { return m_status; }
  // Starts saving received data.
  void StartImport();
  // Marks the current step of the after-close import as received.
  void SetReceivedFlag();

  DWORD m_pipelineState = 0;  // 1 price import running, 2 margin import running

 private:
  std::string m_status;
};

extern CMaintInfoWnd* g_pImportManager;
