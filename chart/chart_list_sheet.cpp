// The price-list settings sheet and CKListWnd::RunSettingsSheet, which fills its page from the
// list and takes the page back after OK.
#include "chart/chart_list_sheet.h"

#include <cstdio>
#include <cstring>

#include "chart/chart_list_wnd.h"

// Runs the settings dialog as a copy in and a copy back: RunSettingsSheet loads the page's
// members, DoModal lets the user edit those copies, and only IDOK carries them into the list and
// the caller's record. The screen and print fonts, sizes and column names travel together on every
// run. The print flag picks the title, the high-and-low option and which colours come back.
CKListColSheet::CKListColSheet(const char* title, CWnd* parent, UINT selectPage)
    : CPropertySheet(title, parent, selectPage) {
  AddPage(&m_page);
}

CKListColSheet::~CKListColSheet() = default;

BOOL CKListWnd::RunSettingsSheet(ListSettingsRec* settings, CWnd* parent, UINT flags) {
  if (settings == nullptr) return FALSE;
  const bool print = (flags & kListSheetPrint) != 0;
  CKListColSheet sheet(print ? "株価リスト印刷設定" : "株価リスト表示設定", parent, 0);
  CKListColGround& page = sheet.m_page;
  page.m_isPrint = print ? 1 : 0;
  page.m_highLow = print ? m_highLowPrint : m_highLowDisp;
  page.m_dispLogFont = m_dispLogFont;
  page.m_printLogFont = m_printLogFont;
  page.m_dispFontSize = m_dispFontSize;
  page.m_printFontSize = m_printFontSize;
  page.m_textBox.m_color = settings->colors[kCcText];
  page.m_backBox.m_color = settings->colors[kCcBase];
  // The record's own line colour: the print settings keep theirs, not the screen grid's.
  page.m_lineBox.m_color = settings->colors[kCcLine];
  page.m_catalogueCount = m_catalogueCount;
  page.m_dispCount = m_dispColumnCount;
  page.m_printCount = m_printColumnCount;
  for (int i = 0; i < kListMaxColumns; ++i) {
    std::memcpy(page.m_dispEntries[i].name, m_dispColumns[i], kListNameSize);
    page.m_dispEntries[i].width = m_colWidths[i];
    std::memcpy(page.m_printEntries[i].name, m_printColumns[i], kListNameSize);
  }
  // Nothing in the list or the record has been written up to here, so a cancelled sheet needs no
  // undoing.
  if (sheet.DoModal() != IDOK) return FALSE;

  m_dispLogFont = page.m_dispLogFont;
  m_printLogFont = page.m_printLogFont;
  m_dispFontSize = page.m_dispFontSize;
  m_printFontSize = page.m_printFontSize;
  // Both fonts are built from the LOGFONT members, so those have to be copied back first.
  RecreateDispFont();
  RecreatePrintFont();
  settings->colors[kCcText] = page.m_textBox.m_color;
  settings->colors[kCcLine] = page.m_lineBox.m_color;
  if (print) {
    m_highLowPrint = page.m_highLow;
  } else {
    // Only a screen run takes the background and recolours the grid lines; a print run leaves both
    // as they were.
    settings->colors[kCcBase] = page.m_backBox.m_color;
    m_hLineColor = m_vLineColor = page.m_lineBox.m_color;
    m_highLowDisp = page.m_highLow;
  }
  for (int i = 0; i < kListMaxColumns; ++i) {
    std::memcpy(m_dispColumns[i], page.m_dispEntries[i].name, kListNameSize);
    // A width below 1 leaves the column as it is: an entry of 0 on a 60 pixel column keeps 60.
    if (page.m_dispEntries[i].width >= 1) m_colWidths[i] = page.m_dispEntries[i].width;
    std::memcpy(m_printColumns[i], page.m_printEntries[i].name, kListNameSize);
  }
  RecalcLayout(m_layoutRect.left, m_layoutRect.top, m_layoutRect.right, m_layoutRect.bottom, TRUE);
  return TRUE;
}
