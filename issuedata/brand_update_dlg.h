// The issue update dialog "銘柄更新" (3670): a typed code exists in other markets; the user
// registers the record as a new issue of its own market, or as the market change of one of those
// issues.
#pragma once

#include "platform/afx/dialog.h"
#include "platform/afx/gdi.h"

class CBrandUpdateDlg : public CDialog {
 public:
  static constexpr int kMaxCandidates = 16;

  // IDOK from DoModal when a choice was made.
  CBrandUpdateDlg(WORD recordIndex, WORD newCode, CWnd* parent);

  SHORT recordIndex;
  WORD newCode;
  BYTE candidateMarkets[kMaxCandidates] = {};
  SHORT candidateRecords[kMaxCandidates] = {};
  SHORT candidateCount = 0;
  // After a market change: the record whose files this one takes over once its registration
  // completes; -1 for a new registration.
  SHORT takeOverSource = -1;

 protected:
  DECLARE_MESSAGE_MAP()

  BOOL OnInitDialog() override;
  void OnNewRegistration();
  void OnMarketChange(UINT id);

 private:
  CFont m_listFont;
};
