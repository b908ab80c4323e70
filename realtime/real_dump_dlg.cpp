/*
 * Shows a chart's recorded prices in a list box and sends them to the printer. Opening the dialog
 * fills m_slots with the slots to show, and each list line is made from the record its slot names.
 * Printing turns the list selection, or the whole list, into line numbers and passes them with
 * m_slots to PrintRealDumpTable.
 */
#include "realtime/real_dump_dlg.h"

#include <cstdio>
#include <vector>

#include "issuedata/engine/market_name.h"
#include "platform/afx/list_controls.h"
#include "platform/win/text.h"
#include "realtime/engine/real_dump_list.h"
#include "realtime/real_dump_print.h"
#include "realtime/real_prt.h"
#include "resources/real_chart_resources.h"

BEGIN_MESSAGE_MAP(CRealDumpDlg, CDialog)
ON_COMMAND(IDC_REAL_DUMP_PRINT, OnPrint)
END_MESSAGE_MAP()

CRealDumpDlg::CRealDumpDlg(const RealBlock& block, WORD code, BYTE flags, const char* name, CWnd* parent)
    : CDialog(IDD_REAL_DUMP, parent), m_block(block), m_code(code) {
  FormatMarketName(m_market, flags);
  CopyToZeroField(m_name, name);
}

std::string CRealDumpDlg::IssueLine() const {
  char text[48];
  std::snprintf(text, sizeof text, "%04d  %s %s", m_code, m_market, m_name);
  return text;
}

BOOL CRealDumpDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  SetDlgItemText(IDC_REAL_DUMP_ISSUE, IssueLine().c_str());
  auto* list = static_cast<CListBox*>(GetDlgItem(IDC_REAL_DUMP_LIST));
  list->ResetContent();
  m_lineCount = RealDumpSlots(m_block, m_slots);
  // Slots count from 1, so slot 1 is records[0]. OnPrint uses list positions as indices into
  // m_slots, so the lines must stay in the order added.
  for (int i = 0; i < m_lineCount; ++i) list->AddString(RealDumpLine(m_block.records[m_slots[i] - 1]).c_str());
  return TRUE;
}

void CRealDumpDlg::OnPrint() {
  auto* list = static_cast<CListBox*>(GetDlgItem(IDC_REAL_DUMP_LIST));
  const int selected = list->GetSelCount();
  DWORD flags = PD_NOPAGENUMS | PD_HIDEPRINTTOFILE;
  // The dialog offers its selection choice only when lines are selected.
  flags |= selected > 0 ? PD_SELECTION : PD_NOSELECTION;
  CRealPrt dialog(FALSE, flags, this);
  if (dialog.DoModal() != IDOK) return;
  // Room for every line, the most that GetSelItems can return.
  std::vector<int> lines(static_cast<size_t>(m_lineCount));
  int count = m_lineCount;
  if (dialog.PrintSelection() && selected > 0) {
    count = list->GetSelItems(static_cast<int>(lines.size()), lines.data());
  } else {
    for (int i = 0; i < count; ++i) lines[static_cast<size_t>(i)] = i;
  }
  if (count == 0) return;
  auto* printer = dynamic_cast<CPrinterDC*>(dialog.GetPrinterDC());
  if (printer == nullptr) return;
  PrintRealDumpTable(*printer, IssueLine(), m_block, m_slots, lines.data(), count, *this);
}
