/*
 * Lets the user tick the steps of a run and pick a bar kind and a date. The date combo follows the
 * calculate box: EnableDates switches it and refills it for the query's bar kind, called at
 * start-up, from the check box and on a change of kind. The kind is written into the caller's
 * query as soon as it changes, so it stays there even after a cancel.
 */
#include "analysis/bda_q_run_dlg.h"

#include <cstdlib>

#include "analysis/bda_calc_dlg.h"
#include "platform/afx/ddx.h"
#include "platform/afx/list_controls.h"

namespace {

constexpr int kKind = 2991;
constexpr int kDates = 2993;
constexpr int kCalc = 2201;
constexpr int kSearch = 2202;
constexpr int kHighLow = 2203;
constexpr int kRank = 2204;
constexpr int kEditButton = 2206;
constexpr int kName = 2209;
constexpr int kComment = 2210;

}  // namespace

BEGIN_MESSAGE_MAP(CBDAQRunDlg, CDialog)
ON_WM_DESTROY()
ON_BN_CLICKED(kCalc, OnCalcClicked)
ON_CBN_SELCHANGE(kKind, OnKindChange)
ON_BN_CLICKED(kEditButton, OnEdit)
END_MESSAGE_MAP()

CBDAQRunDlg::CBDAQRunDlg(CBDAQuery* query, CWnd* parent) : CDialog(2200, parent), m_query(query) {}

CComboBox* CBDAQRunDlg::Combo(int id) const { return static_cast<CComboBox*>(GetDlgItem(id)); }

void CBDAQRunDlg::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  DDX_Check(dx, kCalc, m_calc);
  DDX_Check(dx, kSearch, m_search);
  DDX_Check(dx, kHighLow, m_highLow);
  DDX_Check(dx, kRank, m_rank);
  DDX_CBIndex(dx, kKind, m_kindIndex);
}

BOOL CBDAQRunDlg::OnInitDialog() {
  for (const char* kind : {"日足", "週足", "月足"}) Combo(kKind)->AddString(kind);
  m_search = m_highLow = m_rank = 1;
  // An unknown kind gives -1, which leaves the combo without a selection; OnKindChange and OnEdit
  // then leave barKind as it is.
  m_kindIndex = m_query->barKind >= 0 && m_query->barKind <= 2 ? m_query->barKind : -1;
  CDialog::OnInitDialog();
  EnableDates(m_calc != 0);
  SetDlgItemText(kName, m_name);
  SetDlgItemText(kComment, m_comment);
  return TRUE;
}

void CBDAQRunDlg::EnableDates(bool enable) {
  m_dateEnabled = enable ? TRUE : FALSE;
  Combo(kDates)->EnableWindow(m_dateEnabled);
  if (enable) CBDACalcDlg::FillDateList(Combo(kDates), static_cast<WORD>(m_query->barKind), nullptr);
}

void CBDAQRunDlg::OnCalcClicked() { EnableDates(IsDlgButtonChecked(kCalc) == BST_CHECKED); }

void CBDAQRunDlg::OnKindChange() {
  const int kind = Combo(kKind)->GetCurSel();
  if (kind < 0) return;
  m_query->barKind = static_cast<SHORT>(kind);
  if (m_dateEnabled) EnableDates(true);
}

void CBDAQRunDlg::OnEdit() {
  const int kind = Combo(kKind)->GetCurSel();
  if (kind >= 0) m_query->barKind = static_cast<SHORT>(kind);
  m_query->EditSheet(this);
  // The sheet may have replaced the query's comment, so the dialog's copy is taken afresh.
  m_comment = m_query->comment.c_str();
  SetDlgItemText(kComment, m_comment);
}

void CBDAQRunDlg::OnDestroy() {
  char text[17] = {};
  // The child windows still exist during WM_DESTROY, so the date can still be read here. This also
  // runs on a cancel; an empty field gives 0.
  Combo(kDates)->GetWindowText(text, sizeof text);
  m_date = std::atol(text);
  CDialog::OnDestroy();
}
