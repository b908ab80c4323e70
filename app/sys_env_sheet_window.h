// CSysEnvSheet: the property sheet "各種設定" with its ten pages as members, in page order.
#pragma once

#include "app/sys_env_pages.h"
#include "platform/afx/property_sheet.h"

class CSysEnvSheet : public CPropertySheet {
 public:
  // No parent; the caller chooses the page shown first (SetActivePage).
  CSysEnvSheet();

  // Fills every page's values, and reads them all back.
  void TakeValues(const SysEnvSheetValues& values);
  SysEnvSheetValues GiveValues() const;

  CSysEnvDir m_dir;
  CSysEnvRcve m_rcve;
  CSysEnvAuto m_auto;
  CSysEnvInfo m_info;
  CSysEnvBrand m_brand;
  CSysEnvDEduvi m_deduvi;
  CSysEnvMarket m_market;
  CSysEnvWatch m_watch;
  CSysEnvPrn m_prn;
  CSysEnvHTrade m_htrade;
};
