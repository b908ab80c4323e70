// The print dialog's own controls: what to print, the row range and the print font.
#include "journal/deal_print_dlg.h"

#include <algorithm>
#include <cstdio>

#include "journal/engine/deal_book.h"
#include "journal/engine/deal_font.h"
#include "platform/afx/ddx.h"
#include "platform/afx/font_dialog.h"
#include "platform/afx/print_dialog.h"
#include "platform/afx/printer_dc.h"
#include "platform/win/messages.h"
#include "resources/journal_option_resources.h"

namespace {

// PrintInfo bit of the check boxes 5821-5824.
constexpr DWORD kCheckBits[] = {DealPrintInfo::Totals, DealPrintInfo::List, DealPrintInfo::Filter,
                                DealPrintInfo::GridLines};

}  // namespace

CDealPrintDlg::CDealPrintDlg(CWnd* parent) : CDialog(IDD_DEAL_PRINT, parent) {}

CDealPrintDlg::~CDealPrintDlg() = default;

void CDealPrintDlg::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  DDX_Radio(dx, IDC_DEAL_PRINT_ALL, m_range);
  DDX_Text(dx, IDC_DEAL_PRINT_LAST, m_lastRow);
  DDV_MinMaxUInt(dx, m_lastRow, 1, 9999);
  DDX_Text(dx, IDC_DEAL_PRINT_FIRST, m_firstRow);
  DDV_MinMaxUInt(dx, m_firstRow, 1, 9999);
}

BOOL CDealPrintDlg::OnInitDialog() {
  // An empty journal shows no visible row: the edits still offer a row they accept.
  m_lastRow = static_cast<UINT>(std::max(m_presetLast + 1, 1));
  m_firstRow = static_cast<UINT>(std::max(m_presetFirst + 1, 1));
  const BOOL result = CDialog::OnInitDialog();
  ShowSettings();
  return result;
}

void CDealPrintDlg::ShowSettings() {
  for (int i = 0; i < 4; ++i) {
    CheckDlgButton(IDC_DEAL_PRINT_TOTALS + i, 0);
    if ((g_dealBook.printInfo & kCheckBits[i]) != 0) CheckDlgButton(IDC_DEAL_PRINT_TOTALS + i, 1);
  }
  SetDlgItemText(IDC_DEAL_PRINT_FACE, g_dealBook.printFont.faceName);
  char size[16];
  std::snprintf(size, sizeof size, "%dPt", static_cast<int>(g_dealBook.printFont.point));
  SetDlgItemText(IDC_DEAL_PRINT_SIZE, size);
}

void CDealPrintDlg::OnPrintFont() {
  // The default printer: the default CUPS printer, else the PDF destination.
  PrinterChoice choice;
  choice.printerName = AfxDefaultPrinterName();
  choice.toPdf = choice.printerName.empty();
  CPrinterDC printer;
  if (!printer.Open(choice)) return;
  LOGFONT font = DealLogFont(g_dealBook.printFont);
  CFontDialog dialog(&font, CF_PRINTERFONTS | CF_INITTOLOGFONTSTRUCT, &printer, this);
  if (dialog.DoModal() == IDOK) {
    dialog.GetCurrentFont(&font);
    SetDealFont(g_dealBook.printFont, font, dialog.GetSize() / 10);
  }
  ShowSettings();
}

BOOL CDealPrintDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  if (HIWORD(wParam) == BN_CLICKED) {
    if (id >= IDC_DEAL_PRINT_TOTALS && id <= IDC_DEAL_PRINT_GRID) {
      g_dealBook.printInfo ^= kCheckBits[id - IDC_DEAL_PRINT_TOTALS];
      ShowSettings();
      return TRUE;
    }
    if (id == IDC_DEAL_PRINT_FONT) {
      OnPrintFont();
      return TRUE;
    }
  }
  return CDialog::OnCommand(wParam, lParam);
}

void CDealPrintDlg::OnOK() {
  // The edits are checked before anything prints, so a refused value never follows a print-out.
  if (!UpdateData(TRUE)) return;
  const int rows = g_dealBook.RowCount();
  int first = m_presetFirst;
  int last = m_presetLast;
  if (m_range == 0) {
    first = 0;
    last = rows - 1;
  } else if (m_range == 2) {
    first = std::max(static_cast<int>(m_firstRow) - 1, 0);
    last = std::min(static_cast<int>(m_lastRow) - 1, rows - 1);
  }
  if (Print(first, last) == 1) EndDialog(IDOK);
}
