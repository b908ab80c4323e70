/*
 * Runs the delete dialog on the names; true needs OK and no file left over.
 */
#include "issuedata/bulk_file_delete.h"

#include "issuedata/data_scope_dlg.h"

bool RunBulkFileDelete(CWnd* parent, WORD code, const std::vector<std::string>& names) {
  CDataDeleteDlg dialog(code, parent);
  dialog.files = names;
  return dialog.DoModal() == IDOK && dialog.notDeleted.empty();
}
