// The downloaded files of all issues for one date: a day's prices into the daily bulk file
// ("Ds" file), a week's margin balances into the margin weekly file ("Ys" file). Both list every
// issue of the issue table in table order, those without a line in the download as zeros.
#pragma once

#include <string>

#include "platform/win/types.h"

enum class BulkDownloadConversion {
  Done,
  NoDownload,   // the download of the date cannot be read
  WriteFailed,  // the bulk file could not be written (the download stays)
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
