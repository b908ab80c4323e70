// The maintenance dialog's error issues: the error-issue list and the error history.
#include "issuedata/brand_maint_dlg.h"
#include "issuedata/engine/brand_maint.h"
#include "issuedata/err_brand_hist_dlg.h"
#include "issuedata/err_brand_list_dlg.h"

void CBrandMaintDlg::RunErrorList() {
  CErrBrandListDlg list(this);
  list.DoModal();
}

void CBrandMaintDlg::ShowErrorHistory() {
  if (g_pBrandMaint != nullptr) ShowErrBrandHistory(g_pBrandMaint->historyDialog, this);
}

void CBrandMaintDlg::CloseErrorHistory() {
  if (g_pBrandMaint != nullptr) CloseErrBrandHistory(g_pBrandMaint->historyDialog);
}
