// CDealEnvSheet: the journal's options sheet "資産管理ｵﾌﾟｼｮﾝ" with its four pages on copies of the
// display settings: the list font and colours, the columns of the overall and of the individual
// list, and what Enter and a double click in the main list do. The constructor fills both list
// pages from the engine's orders; LoadFromBook fills the other pages, StoreToBook writes every page
// back (after OK; nothing is written on Cancel).
#pragma once

#include "journal/deal_env_font.h"
#include "journal/deal_env_list.h"
#include "platform/afx/property_sheet.h"

// "その他": Enter and a double click in the main list book the trade (1) or open the view (0).
class CDealEnvEtc : public CPropertyPage {
 public:
  CDealEnvEtc();
  ~CDealEnvEtc() override;

  BOOL m_keyAction = TRUE;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
};

class CDealEnvSheet : public CPropertySheet {
 public:
  CDealEnvSheet(const char* caption, CWnd* parent, UINT startPage);
  ~CDealEnvSheet() override;

  // The list font, its point size, the seven colours and KeyAction from the engine.
  void LoadFromBook();
  // Every page's values into the engine: font fields, colours, both column orders, KeyAction.
  void StoreToBook() const;

  CDealEnvFont m_font;
  CDealEnvListM m_listM;
  CDealEnvListS m_listS;
  CDealEnvEtc m_etc;
};
