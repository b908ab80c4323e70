// The maintenance dialog's error issues: the error-issue list and the error history.
#include "issuedata/brand_maint_dlg.h"

// Until the error-issue dialogs are built, the list and the history show nothing.
void CBrandMaintDlg::RunErrorList() {}

void CBrandMaintDlg::ShowErrorHistory() {}

void CBrandMaintDlg::CloseErrorHistory() {}
