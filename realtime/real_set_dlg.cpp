/*
 * Edits the defaults for new charts through plain int members, which the caller fills before
 * DoModal and reads after OK. DoDataExchange moves them to and from the controls.
 */
#include "realtime/real_set_dlg.h"

#include "platform/afx/ddx.h"
#include "platform/afx/list_controls.h"
#include "resources/real_chart_resources.h"

CRealSetDlg::CRealSetDlg(CWnd* parent) : CDialog(IDD_REAL_SET, parent) {}

BOOL CRealSetDlg::OnInitDialog() {
  struct Choices {
    int id;
    std::initializer_list<const char*> texts;
  };
  // The order of the texts is the stored value: ratio index 2 means 5%.
  const Choices lists[] = {
      {IDC_REAL_SIZE, {"ｻｲｽﾞ1", "ｻｲｽﾞ2", "ｻｲｽﾞ3"}},
      {IDC_REAL_RATIO, {"AUTO", "10%", "5%", "2.5%", "1%"}},
      {IDC_REAL_COLOR, {"黒", "暗い青", "白"}},
  };
  for (const Choices& c : lists) {
    auto* combo = static_cast<CComboBox*>(GetDlgItem(c.id));
    for (const char* text : c.texts) combo->AddString(text);
  }
  // Called last because it sets the controls from the members, and a combo box can select an entry
  // only once it is filled.
  return CDialog::OnInitDialog();
}

void CRealSetDlg::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  DDX_Check(dx, IDC_REAL_RECORD, m_record);
  DDX_CBIndex(dx, IDC_REAL_SIZE, m_size);
  DDX_CBIndex(dx, IDC_REAL_RATIO, m_ratio);
  DDX_CBIndex(dx, IDC_REAL_COLOR, m_scheme);
  DDX_Check(dx, IDC_REAL_COMPRESSED, m_compressed);
  DDX_Radio(dx, IDC_REAL_KAGI, m_kind);
  DDX_Check(dx, IDC_REAL_POINTS, m_points);
}
