// The journal print job (built next): nothing prints yet.
#include "journal/deal_print_dlg.h"

#include "widgets/print_frame.h"

CPrintFrame* g_pDealPrintFrame = nullptr;

int CDealPrintDlg::Print(int, int) { return 0; }
