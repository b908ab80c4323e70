/*
 * Lets the user confirm a page range across and down, and hands it back through the members only
 * after the whole range is accepted.
 */
#include "analysis/bda_print_page_dlg.h"

#include "platform/afx/ddx.h"
#include "settings/profile_settings.h"

namespace {

// In the order across from, across to, down from, down to, which the value arrays below share.
constexpr int kEdits[4] = {2972, 2973, 2974, 2975};

}  // namespace

CBDAPrintPageDlg::CBDAPrintPageDlg(CWnd* parent) : CDialog(2403, parent) {}

BOOL CBDAPrintPageDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  SetDlgItemText(2976, m_text1);
  SetDlgItemText(2977, m_text2);
  const int values[4] = {m_acrossFrom, m_acrossTo, m_downFrom, m_downTo};
  for (int i = 0; i < 4; ++i) SetDlgItemInt(kEdits[i], static_cast<UINT>(values[i]));
  return TRUE;
}

void CBDAPrintPageDlg::OnOK() {
  long long v[4] = {};
  bool numbers = true;
  for (int i = 0; i < 4; ++i) {
    char text[65] = {};
    GetDlgItem(kEdits[i])->GetWindowText(text, sizeof text);
    numbers = numbers && AfxParseInteger(text, true, &v[i]);
  }
  // With m_maxAcross 3, 2 to 3 passes, while 0 to 3, 3 to 2 and 2 to 4 are refused.
  const bool accepted = numbers && v[0] <= v[1] && v[2] <= v[3] && v[0] >= 1 && v[2] >= 1 && v[1] <= m_maxAcross &&
                        v[3] <= m_maxDown;
  if (!accepted) {
    MessageBox("ページの指定が異常です。", kProfileAppName, MB_ICONEXCLAMATION);
    return;
  }
  m_acrossFrom = static_cast<int>(v[0]);
  m_acrossTo = static_cast<int>(v[1]);
  m_downFrom = static_cast<int>(v[2]);
  m_downTo = static_cast<int>(v[3]);
  EndDialog(IDOK);
}
