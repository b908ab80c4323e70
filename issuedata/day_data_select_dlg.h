// CVtr_DayDataSelect: the date picker 3230 "欠落データ補充" of a download of missing daily bulk
// data (fetch kind 3) or weekly margin data (kind 4). It lists the days (or Fridays) of about three
// months with whether the local data have them; OK takes the chosen dates into the fetch state,
// asks for the first one and runs the download's progress dialog.
#pragma once

#include "platform/afx/dialog.h"
#include "platform/afx/gdi.h"

class CVtr_DayDataSelect : public CDialog {
 public:
  explicit CVtr_DayDataSelect(CWnd* parent);
  ~CVtr_DayDataSelect() override;

  // Runs the picker and, when dates were chosen, the download.
  INT_PTR DoModal() override;

 protected:
  DECLARE_MESSAGE_MAP()

  BOOL OnInitDialog() override;
  void OnPick();

 private:
  CFont m_listFont;
};
