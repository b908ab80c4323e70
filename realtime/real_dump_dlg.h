// CRealDumpDlg: the recorded prices of a chart's issue, newest first, as they were when the list
// was opened, and their printout as a table (all lines, or the selected ones).
#pragma once

#include <string>

#include "platform/afx/dialog.h"
#include "realtime/engine/real_tick.h"

class CRealDumpDlg : public CDialog {
 public:
  CRealDumpDlg(const RealBlock& block, WORD code, BYTE flags, const char* name, CWnd* parent);

  // The list's lines and the slot each shows.
  int LineCount() const { return m_lineCount; }
  WORD LineSlot(int line) const { return m_slots[line]; }

 protected:
  DECLARE_MESSAGE_MAP()
  BOOL OnInitDialog() override;
  void OnPrint();

 private:
  // The heading of every printed page: "%04d  %s %s".
  std::string IssueLine() const;
  const RealBlock& m_block;
  WORD m_code;
  char m_market[8] = "";
  char m_name[13] = "";
  WORD m_slots[kRealRingSize]{};
  int m_lineCount = 0;
};
