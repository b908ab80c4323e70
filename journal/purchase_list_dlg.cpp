/*
 * Fills a list box with one line per row and turns its selection into mark bit 0 of the rows. Each
 * selection change rewrites the marks, merges the marked records into m_target and redraws the
 * figures. The target is thus modified while the dialog is open, not at OK.
 */
#include "journal/purchase_list_dlg.h"

#include <algorithm>

#include "journal/engine/deal_input.h"
#include "platform/afx/list_controls.h"
#include "resources/journal_book_resources.h"

BEGIN_MESSAGE_MAP(CPurchaseListDlg, CDialog)
ON_WM_DESTROY()
ON_LBN_SELCHANGE(IDC_PL_LIST, OnSelChange)
END_MESSAGE_MAP()

CPurchaseListDlg::CPurchaseListDlg(CWnd* parent) : CDialog(IDD_PURCHASE_LIST, parent) {}

BOOL CPurchaseListDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  m_ime.Close(GetSafeHwnd());
  CreateDealDialogFont(m_font);
  SetDealDialogFont(*this, &m_font);
  SetDlgItemText(IDC_PL_HEADER, "   日 付      株 数     単 価     手数料ﾌｫｰﾑ");
  FillList();
  return TRUE;
}

void CPurchaseListDlg::FillList() {
  auto* list = static_cast<CListBox*>(GetDlgItem(IDC_PL_LIST));
  if (list == nullptr) return;
  list->ResetContent();
  // The count is limited to the array's size here, before any loop uses it as the bound for
  // m_rows.
  m_rowCount = std::min(std::max(m_rowCount, 0), CDealBook::kMaxPurchaseRows);
  for (int i = 0; i < m_rowCount; ++i) {
    // List position i must stay equal to row i, because UpdateSelection takes GetSel(i) as the
    // state of m_rows[i].
    list->AddString(g_dealBook.GetPurchaseLine(m_rows[i].record).c_str());
    // A row the caller picked already (a single position) starts selected, as does the booked trade.
    if ((m_rows[i].marks & 1) || m_rows[i].record == m_recordIndex) list->SetSel(i, TRUE);
  }
  UpdateSelection();
}

void CPurchaseListDlg::OnSelChange() { UpdateSelection(); }

void CPurchaseListDlg::UpdateSelection() {
  auto* list = static_cast<CListBox*>(GetDlgItem(IDC_PL_LIST));
  if (list == nullptr) return;
  m_selectedCount = 0;
  for (int i = 0; i < m_rowCount; ++i) {
    // The trade being booked cannot be left out.
    if (m_rows[i].record == m_recordIndex && list->GetSel(i) <= 0) list->SetSel(i, TRUE);
    const bool selected = list->GetSel(i) > 0;
    // Only bit 0 changes. It must be written before MergeRecords runs, which picks its records by
    // that bit.
    m_rows[i].marks = static_cast<WORD>(selected ? (m_rows[i].marks | 1) : (m_rows[i].marks & ~1u));
    if (selected) ++m_selectedCount;
  }
  // With nothing merged the shown figures fall to 0, while the target keeps the values of the last
  // merge.
  m_selectedShares = m_selectedPrice = 0;
  if (m_target != nullptr && g_dealBook.MergeRecords(*m_target, m_rows, m_rowCount)) {
    m_selectedShares = m_target->shares;
    m_selectedPrice = m_target->buyPrice;
  }
  ShowValues();
}

void CPurchaseListDlg::ShowValues() {
  if (m_target != nullptr)
    SetDlgItemText(IDC_PL_ISSUE, CDealBook::FormatIssue(m_target->market, m_target->code, m_target->name).c_str());
  SetDlgItemText(IDC_PL_NEEDED, WholeText(m_neededShares).c_str());
  SetDlgItemText(IDC_PL_TOTAL_SHARES, WholeText(m_totalShares).c_str());
  SetDlgItemText(IDC_PL_TOTAL_PRICE, WholeText(m_totalPrice).c_str());
  SetDlgItemText(IDC_PL_SELECTED_SHARES, WholeText(m_selectedShares).c_str());
  SetDlgItemText(IDC_PL_SELECTED_PRICE, WholeText(m_selectedPrice).c_str());
}

void CPurchaseListDlg::OnDestroy() {
  m_ime.Restore(GetSafeHwnd());
  CDialog::OnDestroy();
}
