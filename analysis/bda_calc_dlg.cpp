/*
 * Lets the user pick a bar kind, an analysis date and a market in three combo boxes. OnInitDialog
 * fills them, and OnSelChangeBarKind rebuilds the dates when the kind changes; both go through
 * FillDateList, which reads the reference issue's price file. OnDestroy turns the final selections
 * into m_date, m_market and m_kind. List positions double as the stored codes, so reordering
 * kKinds or kMarkets changes what the caller receives.
 */
#include "analysis/bda_calc_dlg.h"

#include <cstdio>
#include <cstdlib>

#include "issuedata/engine/issue_table.h"
#include "resources/analysis_view_resources.h"
#include "settings/sys_env.h"

namespace {

constexpr const char* kKinds[] = {"日足", "週足", "月足"};
constexpr const char* kMarkets[] = {"東証１部", "東証２部", "大証", "名証", "その他", "店頭", "全銘柄"};
constexpr int kAllMarkets = 6;
constexpr std::size_t kDateTextBytes = 15;

}  // namespace

BEGIN_MESSAGE_MAP(CBDACalcDlg, CDialog)
ON_WM_DESTROY()
ON_CBN_SELCHANGE(IDC_BDA_CALC_KIND, OnSelChangeBarKind)
END_MESSAGE_MAP()

CBDACalcDlg::CBDACalcDlg(CWnd* parent) : CDialog(IDD_BDA_CALC, parent) {}

BOOL CBDACalcDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  CComboBox* kinds = List(IDC_BDA_CALC_KIND);
  CComboBox* markets = List(IDC_BDA_CALC_MARKET);
  for (const char* text : kKinds) kinds->AddString(text);
  for (const char* text : kMarkets) markets->AddString(text);
  const SHORT active = SysEnv::Common::ActiveDat;
  if (active >= 0 && active <= 2) kinds->SetCurSel(active);
  // A negative setting turns into a large WORD here, so FillDateList leaves the list empty. CB_ERR
  // from GetCurSel ends the same way when the kind changes.
  FillDateList(List(IDC_BDA_CALC_DATE), static_cast<WORD>(active), nullptr);
  markets->SetCurSel(kAllMarkets);
  m_date = 0;
  m_market = 0;
  return TRUE;
}

void CBDACalcDlg::OnSelChangeBarKind() {
  FillDateList(List(IDC_BDA_CALC_DATE), static_cast<WORD>(List(IDC_BDA_CALC_KIND)->GetCurSel()), nullptr);
  UpdateData(FALSE);
}

void CBDACalcDlg::OnDestroy() {
  // WM_DESTROY reaches the dialog before its child windows are destroyed, so the combo boxes can
  // still be read below.
  CDialog::OnDestroy();
  CString shown;
  CComboBox* dates = List(IDC_BDA_CALC_DATE);
  dates->GetLBText(dates->GetCurSel(), shown);
  char text[kDateTextBytes + 1] = {};
  std::snprintf(text, sizeof text, "%s", shown.GetString());
  // "20240105" becomes 20240105; an empty text becomes 0.
  m_date = static_cast<DWORD>(std::strtoul(text, nullptr, 10));
  m_market = static_cast<SHORT>(List(IDC_BDA_CALC_MARKET)->GetCurSel());
  m_kind = static_cast<SHORT>(List(IDC_BDA_CALC_KIND)->GetCurSel());
}

void CBDACalcDlg::FillDateList(CComboBox* list, WORD kind, const BrandId* issue) {
  list->ResetContent();
  const BrandId key = issue != nullptr ? BrandId{issue->code, issue->market, 0} : BrandId{1001, 0, 0};
  if (kind > 2) return;
  PriceBlock block{};
  if (PBS_ReadBrandDataSel(theIssueTable.PriceFolder, key, &block, RingFirstSlot(kind)) != 0) return;
  char text[16];
  for (int i = block.count - 1; i >= 0; --i) {
    std::snprintf(text, sizeof text, "%08d", static_cast<int>(block.records[i].date));
    list->AddString(text);
  }
  list->SetCurSel(0);
}
