/*
 * Chains the dialog, printer DC, screen DC and page frame, stopping early on cancel or a missing
 * printer.
 */
#include "widgets/print_job.h"

#include "settings/sys_env.h"

CPrintJob::CPrintJob(CWnd* owner, DWORD dialogFlags) : owner_(owner), dialog_(FALSE, dialogFlags, owner) {}

CPrintJob::Outcome CPrintJob::Open() {
  if (dialog_.DoModal() != IDOK) return Cancelled;
  // The cast yields null for no DC or one of another type; both end as NoPrinter.
  printer_ = dynamic_cast<CPrinterDC*>(dialog_.GetPrinterDC());
  if (printer_ == nullptr) return NoPrinter;
  screen_.emplace(owner_);
  using namespace SysEnv::Common;
  frame_.Prepare(&*screen_, printer_, static_cast<int>(PrintMargineLeft), static_cast<int>(PrintMargineTop),
                 static_cast<int>(PrintMargineRight), static_cast<int>(PrintMargineBottom));
  return Ready;
}
