/*
 * Lets the user decide what a typed code means when other records already carry it. OnInitDialog
 * gathers those records as candidates and labels the buttons from them; the button pressed then
 * writes the choice into the edited record and closes the dialog. A candidate's position ties its
 * entry in candidateRecords to its market change button.
 */
#include "issuedata/brand_update_dlg.h"

#include <cstdio>
#include <cstring>

#include "issuedata/engine/brand_maint.h"
#include "issuedata/engine/market_name.h"
#include "platform/afx/list_controls.h"
#include "resources/brand_maint_resources.h"

namespace {

// The bits that the edited record takes over from the first record with the same code.
constexpr BYTE kTakenFlags = ISSUE_IN_DICTIONARY | ISSUE_VOLUME_UNIT_ONE | ISSUE_PRICE_UNIT_100 | ISSUE_CARRIED_BIT;

}  // namespace

BEGIN_MESSAGE_MAP(CBrandUpdateDlg, CDialog)
ON_BN_CLICKED(IDC_UPDATE_NEW, OnNewRegistration)
ON_COMMAND_RANGE(IDC_UPDATE_MOVE1, IDC_UPDATE_MOVE3, OnMarketChange)
END_MESSAGE_MAP()

CBrandUpdateDlg::CBrandUpdateDlg(WORD index, WORD code, CWnd* parent)
    : CDialog(IDD_BRAND_UPDATE, parent), recordIndex(static_cast<SHORT>(index)), newCode(code) {}

BOOL CBrandUpdateDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  CBrandMaint& maint = *g_pBrandMaint;
  BrandEditRecord& self = *maint.records[recordIndex];
  char text[80];
  std::snprintf(text, sizeof text, "[%d]", newCode);
  SetDlgItemText(IDC_UPDATE_CODE, text);

  SHORT found[kMaxIssues];
  int count = 0;
  for (int i = 0; i < maint.recordCount; ++i) {
    if (i != recordIndex && maint.records[i]->code == newCode) found[count++] = static_cast<SHORT>(i);
  }
  // The bits are ORed in, so one already set in the edited record stays set even when the other
  // record lacks it.
  if (count > 0) self.flags |= maint.records[found[0]]->flags & kTakenFlags;
  // A candidate that another candidate already absorbed is no issue of its own any more.
  const auto absorbed = [&](int k) {
    const BrandEditRecord& c = *maint.records[found[k]];
    // Being merged is not enough; another match must also point at it. If one match has live index
    // 12 and is merged, and another has old index 12, the first is left out.
    if (c.state != BRAND_MERGED) return false;
    for (int j = 0; j < count; ++j) {
      if (j != k && maint.records[found[j]]->oldIndex == c.liveIndex) return true;
    }
    return false;
  };
  auto* list = static_cast<CListBox*>(GetDlgItem(IDC_UPDATE_LIST));
  m_listFont.CreateFontIndirect(&maint.listFont);
  list->SetFont(&m_listFont);
  for (int k = 0; k < count && candidateCount < kMaxCandidates; ++k) {
    if (absorbed(k)) continue;
    const BrandEditRecord& c = *maint.records[found[k]];
    candidateRecords[candidateCount] = found[k];
    candidateMarkets[candidateCount] = c.Market();
    ++candidateCount;
    char market[8] = "";
    FormatMarketName(market, c.flags);
    std::snprintf(text, sizeof text, " %4d  %s  %s  ", c.code, market, c.name);
    list->AddString(text);
  }

  char own[8] = "";
  FormatMarketName(own, self.flags);
  std::snprintf(text, sizeof text, "[%s]に新規登録", own);
  SetDlgItemText(IDC_UPDATE_NEW, text);
  for (int k = 0; k < 3; ++k) {
    const int id = IDC_UPDATE_MOVE1 + k;
    // The first three candidates get a button; buttons without a candidate are disabled.
    if (k < candidateCount) {
      char from[8] = "";
      FormatMarketName(from, candidateMarkets[k]);
      std::snprintf(text, sizeof text, "[%s]から[%s]に市場変更", from, own);
      SetDlgItemText(id, text);
    } else {
      GetDlgItem(id)->EnableWindow(FALSE);
    }
  }
  return TRUE;
}

// takeOverSource stays -1 here, so no files are taken over. The reading is copied from the first
// candidate if there is one.
void CBrandUpdateDlg::OnNewRegistration() {
  BrandEditRecord& self = *g_pBrandMaint->records[recordIndex];
  self.state = BRAND_CHANGED;
  self.code = newCode;
  if (candidateCount > 0) std::memcpy(self.reading, g_pBrandMaint->records[candidateRecords[0]]->reading, sizeof self.reading);
  EndDialog(IDOK);
}

void CBrandUpdateDlg::OnMarketChange(UINT id) {
  // The button ids must be consecutive: the second button gives k = 1 and so the second candidate.
  const int k = static_cast<int>(id) - IDC_UPDATE_MOVE1;
  if (k < 0 || k >= candidateCount) return;
  BrandEditRecord& self = *g_pBrandMaint->records[recordIndex];
  const BrandEditRecord& source = *g_pBrandMaint->records[candidateRecords[k]];
  self.state = BRAND_TAKES_OVER;
  // This link to the source's live index is what the absorbed test in OnInitDialog looks for when
  // the dialog is next opened for the code.
  self.oldIndex = source.liveIndex;
  std::memcpy(self.reading, source.reading, sizeof self.reading);
  self.code = newCode;
  // The files move only when the registration completes, so a cancelled one leaves them.
  takeOverSource = candidateRecords[k];
  EndDialog(IDOK);
}
