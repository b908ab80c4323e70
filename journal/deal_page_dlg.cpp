/*
 * Copies the caller's five strings into consecutive controls on opening, so the array's order must
 * match the ids counted from IDC_DEAL_PAGES_ORIENTATION.
 */
#include "journal/deal_page_dlg.h"

#include "resources/journal_option_resources.h"

CDealPageDlg::CDealPageDlg(CWnd* parent) : CDialog(IDD_DEAL_PAGES, parent) {}

BOOL CDealPageDlg::OnInitDialog() {
  const BOOL result = CDialog::OnInitDialog();
  const CString* const texts[] = {&m_orientation, &m_across, &m_down, &m_total, &m_note};
  for (int i = 0; i < 5; ++i) SetDlgItemText(IDC_DEAL_PAGES_ORIENTATION + i, *texts[i]);
  return result;
}
