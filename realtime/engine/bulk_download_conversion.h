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
  Refused,      // a line holds a figure no record can hold: nothing is written
};

struct BulkDownloadResult {
  BulkDownloadConversion status;
  std::string path;     // the bulk file
  std::string refused;  // the first line refused, as it came
};

// The box's text for a refused download of what ("信用残週データ"): the line, and that no file changed.
std::string RefusedDownloadText(const BulkDownloadResult& result, const char* what);

// "<price folder>TempDt/daily/<date>.txt" into "<price folder>Daydt/Ds<yyyymm>.<dd>".
BulkDownloadResult ConvertDailyDownload(DWORD date);
// "<price folder>TempDt/creditly/<date>.txt" into "<margin folder>Daydt/Ys<yyyymm>.<dd>"; the
// two index entries at the table's head get no line. A balance below 0 or beyond 32 bits refuses
// the download whole (Refused): it is never written as zeros.
BulkDownloadResult ConvertMarginDownload(DWORD date);

// The download stays until what is made of it is in place (the bulk file converted into the
// issues' files); then the caller removes it. A margin download still there when the week's
// import ends was not converted to its end: the import converts it again.
void RemoveDailyDownload(DWORD date);
void RemoveMarginDownload(DWORD date);
bool MarginDownloadPending(DWORD date);
