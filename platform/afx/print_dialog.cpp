/*
 * Runs the print dialog from a starting choice to an opened printer DC. The constructor takes the
 * choice from the last OK of the run or from the default printer, OnInitDialog writes it and m_pd
 * into the controls, and OnOK reads them back into a local Fields. Only when every check passes
 * does OnOK store the choice, remember it for later dialogs and set chosen_, which GetPrinterDC
 * needs before it opens anything.
 */
#include "platform/afx/print_dialog.h"

#include <QPrinterInfo>
#include <cstdlib>
#include <optional>

#include "platform/afx/ddx.h"
#include "platform/afx/list_controls.h"
#include "platform/afx/print_dialog_template.h"
#include "platform/afx/qt_text.h"
#include "platform/win/test_hooks_reset.h"

namespace {

// The printer name can be typed, so it is looked up among the print system's queues; an unknown
// name gives a null QPrinterInfo.
bool PrinterExists(const CString& name) {
  return !name.IsEmpty() && !QPrinterInfo::printerInfo(QStringFromCp932(name.GetString())).isNull();
}

// Where a PDF goes unless the user names another file.
std::string DefaultPdfFile() {
  const char* home = std::getenv("HOME");
  return Utf8ToCp932(std::string(home != nullptr ? home : ".") + "/print.pdf");
}

// The destination and orientation chosen last in this run, which the next print dialog starts
// with; none before the first OK.
std::optional<PrinterChoice>& Remembered() {
  // Made once and never freed, so the pointer the reset hook holds stays valid; the hook empties
  // the value and leaves the object in place.
  static auto* remembered = [] {
    auto* r = new std::optional<PrinterChoice>;
    testhooks::AtReset([r] { r->reset(); });
    return r;
  }();
  return *remembered;
}

// The exchange of the dialog's fields, kept apart from the choice until OK.
struct Fields {
  int destination = 0;  // 0 printer, 1 PDF file
  CString printer;
  CString file;
  int orientation = 0;  // 0 portrait, 1 landscape
  int range = 0;        // 0 all, 1 selection, 2 pages
  int from = 1;
  int to = 1;
  int copies = 1;
};

}  // namespace

std::string AfxDefaultPrinterName() { return Cp932FromQString(QPrinterInfo::defaultPrinterName()); }

CPrintDialog::CPrintDialog(BOOL printSetupOnly, DWORD flags, CWnd* parent)
    : CDialog(kPrintDialogTemplate, parent), setupOnly_(printSetupOnly != FALSE) {
  AfxEnsurePrintDialogResources();
  m_pd.Flags = flags;
  m_pd.nFromPage = 1;
  m_pd.nToPage = 1;
  m_pd.nMinPage = 1;
  m_pd.nMaxPage = 9999;
  m_pd.nCopies = 1;
  if (const std::optional<PrinterChoice>& last = Remembered()) {
    choice_ = *last;
    // The remembered choice includes its copies, and OnOK leaves them alone in a set-up dialog, so
    // without this an earlier job's count would carry over.
    choice_.copies = 1;
  } else {
    choice_.printerName = AfxDefaultPrinterName();
    choice_.toPdf = choice_.printerName.empty();
    choice_.outputFile = DefaultPdfFile();
  }
  devMode_ = DevModeOf(choice_, 0);
}

CPrintDialog::~CPrintDialog() = default;

INT_PTR CPrintDialog::DoModal() {
  // Clears the previous run's outcome, so that GetPrinterDC returns null after a Cancel. A CDC
  // pointer obtained from an earlier run is dangling from here on.
  chosen_ = false;
  dc_.reset();
  return CDialog::DoModal();
}

BOOL CPrintDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  SetWindowText(Utf8ToCp932(setupOnly_ ? "プリンタの設定" : "印刷").c_str());
  // The print system's queues to choose from; a name can be typed too. Without a default printer
  // the choice starts on the first queue, so that the printer button prints somewhere.
  CString printer(choice_.printerName.c_str());
  if (auto* printers = dynamic_cast<CComboBox*>(GetDlgItem(kPrintPrinterName))) {
    for (const QString& name : QPrinterInfo::availablePrinterNames()) printers->AddString(Cp932FromQString(name).c_str());
    if (printer.IsEmpty() && printers->GetCount() > 0) printers->GetLBText(0, printer);
  }
  SetDlgItemText(kPrintPrinterName, printer);
  SetDlgItemText(kPrintPdfFile, choice_.outputFile.c_str());
  CheckRadioButton(kPrintToPrinter, kPrintToPdf, choice_.toPdf ? kPrintToPdf : kPrintToPrinter);
  CheckRadioButton(kPrintPortrait, kPrintLandscape,
                   choice_.orientation == DMORIENT_LANDSCAPE ? kPrintLandscape : kPrintPortrait);
  // The PD_NO flags win over the range they forbid, and selection wins when both ranges are asked
  // for.
  const bool selection = (m_pd.Flags & PD_SELECTION) && !(m_pd.Flags & PD_NOSELECTION);
  const bool pages = (m_pd.Flags & PD_PAGENUMS) && !(m_pd.Flags & PD_NOPAGENUMS);
  CheckRadioButton(kPrintAll, kPrintPages, selection ? kPrintSelection : pages ? kPrintPages : kPrintAll);
  SetDlgItemInt(kPrintFromPage, m_pd.nFromPage, FALSE);
  SetDlgItemInt(kPrintToPage, m_pd.nToPage, FALSE);
  // A count of 0 is shown as 1, the least that OnOK accepts.
  SetDlgItemInt(kPrintCopies, std::max<UINT>(1, m_pd.nCopies), FALSE);
  auto enable = [this](int id, bool on) {
    if (CWnd* c = GetDlgItem(id)) c->EnableWindow(on ? TRUE : FALSE);
  };
  enable(kPrintSelection, !setupOnly_ && !(m_pd.Flags & PD_NOSELECTION));
  for (int id : {kPrintPages, kPrintFromPage, kPrintToPage}) enable(id, !setupOnly_ && !(m_pd.Flags & PD_NOPAGENUMS));
  for (int id : {kPrintAll, kPrintCopies}) enable(id, !setupOnly_);
  EnableDestinationFields();
  return TRUE;
}

// Leaves just the field of the checked destination usable; called once for the starting state and
// again on each click of either button.
void CPrintDialog::EnableDestinationFields() {
  const bool pdf = IsDlgButtonChecked(kPrintToPdf) == BST_CHECKED;
  if (CWnd* c = GetDlgItem(kPrintPrinterName)) c->EnableWindow(pdf ? FALSE : TRUE);
  if (CWnd* c = GetDlgItem(kPrintPdfFile)) c->EnableWindow(pdf ? TRUE : FALSE);
}

BOOL CPrintDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  if (HIWORD(wParam) == BN_CLICKED && (id == kPrintToPrinter || id == kPrintToPdf)) EnableDestinationFields();
  return CDialog::OnCommand(wParam, lParam);
}

void CPrintDialog::OnOK() {
  // Everything is read into f first, so a return before the assignments below leaves choice_ and
  // m_pd as they were and the dialog open.
  Fields f;
  CDataExchange dx(this, TRUE);
  DDX_Radio(&dx, kPrintToPrinter, f.destination);
  DDX_Text(&dx, kPrintPrinterName, f.printer);
  DDX_Text(&dx, kPrintPdfFile, f.file);
  DDX_Radio(&dx, kPrintPortrait, f.orientation);
  if (!setupOnly_) {
    DDX_Radio(&dx, kPrintAll, f.range);
    if (f.range == 2) {
      DDX_Text(&dx, kPrintFromPage, f.from);
      DDV_MinMaxInt(&dx, f.from, m_pd.nMinPage, m_pd.nMaxPage);
      DDX_Text(&dx, kPrintToPage, f.to);
      // The first page is the lower limit here: from 5, a last page of 3 is refused and 5 prints a
      // single page.
      DDV_MinMaxInt(&dx, f.to, f.from, m_pd.nMaxPage);
    }
    DDX_Text(&dx, kPrintCopies, f.copies);
    DDV_MinMaxInt(&dx, f.copies, 1, 9999);
  }
  if (dx.Failed()) return;
  const std::string caption = Utf8ToCp932("印刷");
  // Only the chosen destination is checked; an empty file name is accepted while printing to a
  // printer.
  if (f.destination == 1 && f.file.IsEmpty()) {
    MessageBox(Utf8ToCp932("出力先のPDFファイル名を入力してください。").c_str(), caption.c_str(), MB_ICONEXCLAMATION);
    GotoDlgCtrl(GetDlgItem(kPrintPdfFile));
    return;
  }
  if (f.destination == 0 && !PrinterExists(f.printer)) {
    const std::string text = Utf8ToCp932("プリンタ「") + f.printer.GetString() + Utf8ToCp932("」が見つかりません。");
    MessageBox(text.c_str(), caption.c_str(), MB_ICONEXCLAMATION);
    GotoDlgCtrl(GetDlgItem(kPrintPrinterName));
    return;
  }
  choice_.toPdf = f.destination == 1;
  choice_.printerName = f.printer.GetString();
  choice_.outputFile = f.file.GetString();
  choice_.orientation = f.orientation == 1 ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
  if (!setupOnly_) {
    // Both range bits go before one is set, else PrintSelection() and PrintRange() could both
    // hold. PD_ALLPAGES is 0, so all pages means neither bit.
    m_pd.Flags &= ~(PD_SELECTION | PD_PAGENUMS);
    m_pd.Flags |= f.range == 1 ? PD_SELECTION : f.range == 2 ? PD_PAGENUMS : PD_ALLPAGES;
    if (f.range == 2) {
      m_pd.nFromPage = static_cast<WORD>(f.from);
      m_pd.nToPage = static_cast<WORD>(f.to);
    }
    // The printer makes the copies only when asked to; otherwise the program prints each copy
    // itself and the printer prints what it is sent once.
    const bool printerCopies = (m_pd.Flags & PD_USEDEVMODECOPIES) != 0;
    // Three copies give nCopies 1 and choice_.copies 3 when the printer makes them, and 3 and 1
    // when the program does. One side must stay at 1, or the copies would multiply.
    m_pd.nCopies = static_cast<WORD>(printerCopies ? 1 : f.copies);
    choice_.copies = static_cast<short>(printerCopies ? f.copies : 1);
  }
  devMode_ = DevModeOf(choice_, choice_.toPdf ? kPdfResolution : 0);
  Remembered() = choice_;
  chosen_ = true;
  EndDialog(IDOK);
}

// The DC is opened once and handed out again until the next DoModal. A failed open stores nothing,
// so a later call tries again; a successful one replaces devMode_ with the DC's own settings.
CDC* CPrintDialog::GetPrinterDC() {
  if (!chosen_) return nullptr;
  if (!dc_) {
    auto dc = std::make_unique<CPrinterDC>();
    if (!dc->Open(choice_)) return nullptr;
    devMode_ = dc->DevMode();
    dc_ = std::move(dc);
  }
  return dc_.get();
}

CString CPrintDialog::GetDeviceName() const { return CString(devMode_.dmDeviceName); }

// The file name is kept in choice_ even when a printer is chosen, so toPdf decides whether it is
// returned.
CString CPrintDialog::GetFileName() const { return CString(choice_.toPdf ? choice_.outputFile.c_str() : ""); }
