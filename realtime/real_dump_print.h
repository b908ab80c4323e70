// The dump list's printout: the lines as a table of blocks of rows, page after page.
#pragma once

#include <string>

#include "platform/afx/printer_dc.h"
#include "realtime/engine/real_tick.h"

class CWnd;

// Prints the records of slots[lines[i]] on `printer`, headed by issueLine; false when nothing was
// printed: the page cannot hold a table of one block of two rows (the owner says so), or the
// printer failed. A failed page ends the document.
bool PrintRealDumpTable(CPrinterDC& printer, const std::string& issueLine, const RealBlock& block, const WORD* slots,
                        const int* lines, int count, CWnd& owner);
