// The opening of every print-out: the print dialog, the printer DC of the choice, and the page
// frame over it with the profile's page margins. Built on the stack around one print job:
//
//   CPrintJob job(this, PD_NOSELECTION | PD_NOPAGENUMS | PD_HIDEPRINTTOFILE);
//   if (job.Open() != CPrintJob::Ready) return 0;
//   job.Frame().SetCaption(...);
//   job.Printer()->StartDoc(...);
#pragma once

#include <optional>

#include "platform/afx/dc.h"
#include "platform/afx/print_dialog.h"
#include "platform/afx/printer_dc.h"
#include "widgets/print_frame.h"

class CPrintJob {
 public:
  enum Outcome { Ready, Cancelled, NoPrinter };

  CPrintJob(CWnd* owner, DWORD dialogFlags);
  CPrintJob(const CPrintJob&) = delete;
  CPrintJob& operator=(const CPrintJob&) = delete;

  // Shows the dialog; after OK opens the printer DC, a DC of the owner's window, and prepares the
  // frame. Cancelled also when the dialog cannot be shown.
  Outcome Open();

  // After Ready: the printer DC (owned by the dialog) and the screen DC the scales come from.
  CPrinterDC* Printer() const { return printer_; }
  CDC* Screen() { return screen_ ? &*screen_ : nullptr; }
  CPrintFrame& Frame() { return frame_; }
  CPrintDialog& Dialog() { return dialog_; }
  // The copies asked for, at least one.
  int Copies() const { return dialog_.GetCopies() > 0 ? dialog_.GetCopies() : 1; }

 private:
  CWnd* owner_;
  CPrintDialog dialog_;
  CPrinterDC* printer_ = nullptr;
  std::optional<CClientDC> screen_;
  CPrintFrame frame_;
};
