/*
 * Runs the settings sheet as one round trip: values are read into a structure, spread over the
 * page members, edited, gathered again and written back after OK. A cancelled sheet returns before
 * the write, so its edits vanish with the local sheet object.
 */
#include "app/sys_env_sheet.h"

#include "app/sys_env_sheet_window.h"
#include "realtime/norrow_link.h"
#include "resources/sys_env_resources.h"

DWORD g_bSettingsAccepted = 0;

namespace {

// The pages' templates are the sheet's own resources; they join the program's the first time.
void AddPageTemplates() {
  static const bool added = [] {
    AfxAddResourceSet(SysEnvResources());
    return true;
  }();
  (void)added;
}

}  // namespace

CSysEnvSheet::CSysEnvSheet() : CPropertySheet("各種設定", nullptr) {
  AddPageTemplates();
  // The order of these calls gives the page numbers 0 to 9 that RunSystemSettings passes to
  // SetActivePage.
  AddPage(&m_dir);
  AddPage(&m_rcve);
  AddPage(&m_auto);
  AddPage(&m_info);
  AddPage(&m_brand);
  AddPage(&m_deduvi);
  AddPage(&m_market);
  AddPage(&m_watch);
  AddPage(&m_prn);
  AddPage(&m_htrade);
}

void CSysEnvSheet::TakeValues(const SysEnvSheetValues& v) {
  m_dir.m_values = v.folders;
  m_rcve.m_values = v.account;
  m_auto.m_values = v.automatic;
  m_info.m_values = v.operation;
  m_brand.m_values = v.markets;
  m_deduvi.m_values = v.board;
  m_market.m_values = v.overview;
  m_watch.m_values = v.watch;
  m_prn.m_values = v.print;
  m_htrade.m_values = v.homeTrade;
}

SysEnvSheetValues CSysEnvSheet::GiveValues() const {
  // The list is matched by position, so it must keep the field order of SysEnvSheetValues.
  return {m_dir.m_values,    m_rcve.m_values,   m_auto.m_values,  m_info.m_values, m_brand.m_values,
          m_deduvi.m_values, m_market.m_values, m_watch.m_values, m_prn.m_values,  m_htrade.m_values};
}

void RunSystemSettings(SHORT page) {
  CSysEnvSheet sheet;
  sheet.SetActivePage(page);
  // Must come before DoModal, because the pages fill their controls from m_values.
  sheet.TakeValues(ReadSysEnvSheetValues());
  g_bSettingsAccepted = 0;
  if (sheet.DoModal() != IDOK) return;
  if (WriteSysEnvSheetValues(sheet.GiveValues()) && g_pNorrowLink != nullptr) g_pNorrowLink->SetLoginError(0);
  g_bSettingsAccepted = 1;
}
