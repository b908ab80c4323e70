// The downloaded files of all issues for one date: a day's prices into the daily bulk file
// ("Ds" file), a week's margin balances into the margin weekly file ("Ys" file). Both list every
// issue of the issue table in table order, those without a line in the download as zeros.
#pragma once

#include <string>

#include "platform/win/types.h"

enum class BulkDownloadConversion {
  Done,
  NoDownload,   // the download of the date cannot be read
  WriteFailed,  // the bulk file could not be written
};

struct BulkDownloadResult {
  BulkDownloadConversion status;
  std::string path;  // the bulk file
};

// "<price folder>TempDt/daily/<date>.txt" into "<price folder>Daydt/Ds<yyyymm>.<dd>".
BulkDownloadResult ConvertDailyDownload(DWORD date);
// "<price folder>TempDt/creditly/<date>.txt" into "<margin folder>Daydt/Ys<yyyymm>.<dd>"; the
// two index entries at the table's head get no line.
BulkDownloadResult ConvertMarginDownload(DWORD date);

// The download stays until what is made of it is in place (the bulk file converted into the
// issues' files); then the caller removes it. A margin download still there when the week's
// import ends was not converted to its end: the import converts it again.
void RemoveDailyDownload(DWORD date);
void RemoveMarginDownload(DWORD date);
bool MarginDownloadPending(DWORD date);
