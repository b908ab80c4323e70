/*
 * Runs the export from the settings kept in the book: the dialog starts with them, OK stores them
 * back, and the choice then leads to the file or the clipboard.
 */
#include "journal/deal_csv_export.h"

#include <string>

#include "journal/deal_csv_dlg.h"
#include "journal/engine/deal_book.h"
#include "journal/engine/deal_messages.h"
#include "platform/afx/file_dialog.h"
#include "platform/afx/wnd.h"

void RunDealCsvExport(CWnd* owner) {
  CDealCsvDlg dlg(owner);
  dlg.m_totalFlg = static_cast<int>(g_dealBook.csvTotalFlg);
  dlg.m_convKind = static_cast<int>(g_dealBook.csvConvKind);
  if (dlg.DoModal() != IDOK) return;
  // Stored before anything is exported, so the choices stay even when the file dialog is cancelled
  // or the export fails.
  g_dealBook.csvTotalFlg = static_cast<DWORD>(dlg.m_totalFlg);
  g_dealBook.csvConvKind = static_cast<DWORD>(dlg.m_convKind);
  if (dlg.m_convKind == 0) {
    WriteDealCsvFile(owner);
  } else if (g_dealBook.CopyToClipboard(owner != nullptr ? owner->m_hWnd : 0) <= 0) {
    ShowDealMessage(41);
  }
}

void WriteDealCsvFile(CWnd* owner) {
  // Works on a copy, so the book's own path is untouched: "trade.dat" is suggested as "trade.csv".
  std::string name = g_dealBook.filePath;
  // A path too short for an extension keeps its name and gets one.
  if (name.size() >= 3) name.replace(name.size() - 3, 3, "csv");
  CFileDialog dialog(FALSE, "csv", name.c_str(), OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, "csvﾌｧｲﾙ(*.csv)|*.csv||",
                     owner);
  if (dialog.DoModal() != IDOK) return;
  if (g_dealBook.WriteCsv(dialog.GetPathName().GetString()) != 0) ShowDealMessage(20);
}
