// A device context on a printer: a PDF file or a CUPS printer, one document of pages at a time.
//
//   CPrinterDC dc;
//   dc.Open(choice);                  // the printer (or PDF file) and its page set-up
//   DOCINFO info{sizeof(DOCINFO), "Report"};
//   if (dc.StartDoc(&info) > 0) {
//     dc.StartPage(); ...draw as on a window...; dc.EndPage();
//     dc.EndDoc();
//   }
//
// Coordinates are the printer's pixels (LOGPIXELSX per inch) with the origin at the printable
// area's top-left corner, as on a Win32 printer; a -12 font is 12 printer pixels high unless a
// mapping mode scales it. Drawing outside StartPage/EndPage draws nothing. A PDF document is
// written beside its file and renamed over it by EndDoc, so an aborted or failed document leaves
// the previous file as it was.
#pragma once

#include <memory>
#include <string>

#include "platform/afx/dc.h"

// What StartDoc, StartPage, EndPage, EndDoc and AbortDoc return on failure.
constexpr int SP_ERROR = -1;

struct DOCINFO {
  int cbSize;
  LPCSTR lpszDocName;  // the job's (or PDF's) title, CP932
  LPCSTR lpszOutput;   // a PDF file to print into instead of the chosen printer, CP932; nullptr: none
  LPCSTR lpszDatatype;
  DWORD fwType;
};

// Page orientation of DEVMODE.
constexpr short DMORIENT_PORTRAIT = 1;
constexpr short DMORIENT_LANDSCAPE = 2;
// DEVMODE fields that are set.
constexpr DWORD DM_ORIENTATION = 0x00000001;
constexpr DWORD DM_COPIES = 0x00000100;
constexpr DWORD DM_PRINTQUALITY = 0x00000400;

constexpr int CCHDEVICENAME = 32;

// The printer's set-up as the print dialog chose it.
struct DEVMODE {
  char dmDeviceName[CCHDEVICENAME];  // CP932, cut to fit
  DWORD dmFields;
  short dmOrientation;
  short dmCopies;
  short dmPrintQuality;  // dots per inch
};

// Where a document goes and how its pages are set up.
struct PrinterChoice {
  bool toPdf = true;            // a PDF file; false: the CUPS printer printerName
  std::string printerName;      // CP932
  std::string outputFile;       // the PDF file (CP932 path)
  short orientation = DMORIENT_PORTRAIT;
  short copies = 1;
};

// The name a PDF destination shows as its device name.
inline constexpr const char* kPdfPrinterName = "PDF";
// The resolution of a PDF page, dots per inch.
constexpr int kPdfResolution = 600;

// The DEVMODE of a choice printed at dpi dots per inch.
DEVMODE DevModeOf(const PrinterChoice& choice, int dpi);

struct PrinterDcImpl;

class CPrinterDC : public CDC {
 public:
  CPrinterDC();
  ~CPrinterDC() override;  // an unfinished document is aborted

  // Takes the printer of choice (A4 pages for a PDF file, the printer's default paper otherwise).
  // FALSE when a CUPS printer of that name does not exist or a document is running.
  BOOL Open(const PrinterChoice& choice);
  // Starts a document; returns a job number > 0, or SP_ERROR when no printer is open, a document
  // already runs, no PDF file is named or its folder cannot be written.
  int StartDoc(const DOCINFO* info);
  int StartDoc(LPCSTR docName);
  // Starts the next page; SP_ERROR outside a document, while a page is open, or when the printer
  // refuses the page.
  int StartPage();
  // Ends the page; SP_ERROR when none is open.
  int EndPage();
  // Ends the document: the pages go to the printer, or the PDF file replaces the old one. SP_ERROR
  // outside a document or when the file cannot be put in place (the previous file stays).
  int EndDoc();
  // Drops the running document; nothing is printed or written. SP_ERROR when none runs.
  int AbortDoc();

  BOOL IsPrinting() const override { return TRUE; }
  // The set-up of the open printer (device name, orientation, copies, resolution).
  const DEVMODE& DevMode() const;

 private:
  std::unique_ptr<PrinterDcImpl> printer_;
};
