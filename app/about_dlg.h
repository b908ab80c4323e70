// The about box, dialog 7900 "ﾊﾞｰｼﾞｮﾝ情報": the product title and its version.
#pragma once

#include "platform/afx/dialog.h"

class CAboutDlg : public CDialog {
 public:
  CAboutDlg();

 protected:
  BOOL OnInitDialog() override;
};
