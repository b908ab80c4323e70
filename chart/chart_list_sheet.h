// The price-list settings sheet CKListColSheet with its one page CKListColGround (template 4020,
// tab "その他"): the colours, the font, the order of the columns by dragging their names, the
// screen column widths and the high-and-low option. CKListWnd::RunSettingsSheet fills the page,
// runs the sheet and takes the page's members back after OK.
#pragma once

#include <cstdint>

#include "chart/chart_list_columns.h"
#include "platform/afx/controls.h"
#include "platform/afx/list_controls.h"
#include "platform/afx/property_page.h"
#include "platform/afx/property_sheet.h"
#include "platform/win/logfont.h"
#include "widgets/color_box.h"

// One column of the page: its name and its width in pixels.
struct ListColumnEntry {
  char name[kListNameSize];
  std::int32_t width;
};

class CKListColGround : public CPropertyPage {
 public:
  CKListColGround();
  ~CKListColGround() override;

  CColorBox m_textBox;  // 4022: header text
  CColorBox m_lineBox;  // 4021: grid lines
  CColorBox m_backBox;  // 4023: data background
  ListColumnEntry m_dispEntries[kListMaxColumns]{};
  ListColumnEntry m_printEntries[kListMaxColumns]{};
  WORD m_isPrint = 0;
  WORD m_dispFontSize = 9;
  WORD m_printFontSize = 9;
  LOGFONT m_dispLogFont{};
  LOGFONT m_printLogFont{};
  WORD m_catalogueCount = kListCatalogueCount;
  WORD m_dispCount = 0;
  WORD m_printCount = 0;
  DWORD m_highLow = 0;
  std::int32_t m_widths[kListCatalogueCount]{};
  CButton m_highLowCheck;    // 4058
  CDragListBox m_orderList;  // 4055: the columns after the date, in order
  CEdit m_widthEdit;         // 4052
  CStatic m_widthLabel;      // 4051

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  LOGFONT& EditedFont() { return m_isPrint != 0 ? m_printLogFont : m_dispLogFont; }
  WORD& EditedFontSize() { return m_isPrint != 0 ? m_printFontSize : m_dispFontSize; }
  // The catalogue index of the selected column, -1 when none is selected.
  int SelectedColumn() const;
  void ShowFont();
  void ShowSelectedWidth();
  // The typed width into the selected column or every column but the date; a width below 1 (or
  // no number) is refused and the widths stay.
  void TakeTypedWidth();
  void ChooseColor(CColorBox& box);
  void ChooseFont();
  // Asks first; on Yes the default colours, font and widths and the catalogue order.
  void ResetDefaults();
  // The listed columns refilled in catalogue order, the first selected.
  void PutInCatalogueOrder();
};

class CKListColSheet : public CPropertySheet {
 public:
  CKListColSheet(const char* title, CWnd* parent, UINT selectPage);
  ~CKListColSheet() override;

  CKListColGround m_page;
};
