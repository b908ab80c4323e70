// The layer's print dialog: the destination (a queue of the print system, listed or typed, or a
// PDF file), the page orientation, the page range and the number of copies; after OK the printer
// DC of the choice. It starts with the destination and orientation chosen last in the run, else
// with the print system's default queue (the PDF file when there is none).
//
//   CPrintDialog dlg(FALSE, PD_NOSELECTION | PD_NOPAGENUMS | PD_HIDEPRINTTOFILE, this);
//   if (dlg.DoModal() != IDOK) return;
//   CDC* dc = dlg.GetPrinterDC();   // owned by the dialog
//
// It is a dialog of the layer's own template (kPrintDialogTemplate): tests answer it through the
// test hooks like any modal dialog, with the control ids below as fields ("1" picks a radio
// button). A PDF destination is always offered, so a machine without printers can print.
#pragma once

#include <memory>
#include <string>

#include "platform/afx/dialog.h"
#include "platform/afx/printer_dc.h"

// PRINTDLG flags.
constexpr DWORD PD_ALLPAGES = 0x00000000;
constexpr DWORD PD_SELECTION = 0x00000001;
constexpr DWORD PD_PAGENUMS = 0x00000002;
constexpr DWORD PD_NOSELECTION = 0x00000004;
constexpr DWORD PD_NOPAGENUMS = 0x00000008;
constexpr DWORD PD_COLLATE = 0x00000010;
constexpr DWORD PD_PRINTTOFILE = 0x00000020;
constexpr DWORD PD_PRINTSETUP = 0x00000040;
constexpr DWORD PD_NOWARNING = 0x00000080;
constexpr DWORD PD_RETURNDC = 0x00000100;
constexpr DWORD PD_SHOWHELP = 0x00000800;
constexpr DWORD PD_USEDEVMODECOPIES = 0x00040000;
constexpr DWORD PD_DISABLEPRINTTOFILE = 0x00080000;
constexpr DWORD PD_HIDEPRINTTOFILE = 0x00100000;

// The template and its controls.
constexpr UINT kPrintDialogTemplate = 1538;
constexpr int kPrintToPrinter = 1040;  // radio: the printer named in kPrintPrinterName
constexpr int kPrintToPdf = 1041;      // radio: the PDF file named in kPrintPdfFile
constexpr int kPrintPrinterName = 1042;  // drop-down: the print system's queues
constexpr int kPrintPdfFile = 1043;
constexpr int kPrintPortrait = 1056;   // radio
constexpr int kPrintLandscape = 1057;  // radio
constexpr int kPrintAll = 1058;        // radio
constexpr int kPrintSelection = 1059;  // radio
constexpr int kPrintPages = 1060;      // radio
constexpr int kPrintFromPage = 1152;
constexpr int kPrintToPage = 1153;
constexpr int kPrintCopies = 1154;

struct PRINTDLG {
  DWORD Flags;
  WORD nFromPage;
  WORD nToPage;
  WORD nMinPage;
  WORD nMaxPage;
  WORD nCopies;
};

class CPrintDialog : public CDialog {
 public:
  // printSetupOnly shows only the destination and the orientation.
  explicit CPrintDialog(BOOL printSetupOnly,
                        DWORD flags = PD_ALLPAGES | PD_USEDEVMODECOPIES | PD_NOPAGENUMS | PD_HIDEPRINTTOFILE |
                                      PD_NOSELECTION,
                        CWnd* parent = nullptr);
  ~CPrintDialog() override;

  // IDOK with the choice taken, IDCANCEL (nothing changed), -1 when the dialog cannot be shown.
  INT_PTR DoModal() override;

  // The printer DC of the chosen destination, made on the first call after OK and owned by the
  // dialog; nullptr before OK, after Cancel, or when the printer cannot be opened.
  CDC* GetPrinterDC();
  // The chosen set-up (device name, orientation, copies).
  const DEVMODE* GetDevMode() const { return &devMode_; }
  CString GetDeviceName() const;
  // The PDF file when the destination is one, else empty.
  CString GetFileName() const;
  // The copies the program prints itself: those chosen, or 1 with PD_USEDEVMODECOPIES, where the
  // printer makes them (DEVMODE's dmCopies).
  int GetCopies() const { return m_pd.nCopies; }
  BOOL PrintAll() const { return (m_pd.Flags & (PD_SELECTION | PD_PAGENUMS)) == 0; }
  BOOL PrintSelection() const { return (m_pd.Flags & PD_SELECTION) != 0; }
  BOOL PrintRange() const { return (m_pd.Flags & PD_PAGENUMS) != 0; }
  int GetFromPage() const { return m_pd.nFromPage; }
  int GetToPage() const { return m_pd.nToPage; }
  // The destination and set-up the dialog starts with (and holds after OK).
  const PrinterChoice& Choice() const { return choice_; }
  void SetChoice(const PrinterChoice& choice) { choice_ = choice; }

  PRINTDLG m_pd{};

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  void EnableDestinationFields();

  bool setupOnly_;
  PrinterChoice choice_;
  DEVMODE devMode_{};
  std::unique_ptr<CPrinterDC> dc_;
  bool chosen_ = false;
};

// The name of the default CUPS printer (CP932), empty when the machine has none.
std::string AfxDefaultPrinterName();
