// CRealPrt: the print dialog of the intraday chart and of its dump list.
#pragma once

#include "platform/afx/print_dialog.h"

class CRealPrt : public CPrintDialog {
 public:
  using CPrintDialog::CPrintDialog;
};
