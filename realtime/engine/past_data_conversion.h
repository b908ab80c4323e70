// The downloaded files of one issue (its day, week, month and credit files in the download
// folder) turned into the issue's price file and margin-balance file.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "libs/marginfile/margin_records.h"
#include "libs/pricebase/price_records.h"
#include "platform/win/types.h"

// The bars of a day, week or month file, newest line first, as a block in date order: those of the
// file's first 190 lines, a skipped line counted among them. A line that does not parse whole is
// skipped: a missing or extra field, a date that is no date or not older than the line before, a negative price, a volume that
// is no number >= 0 or, in the file's unit (volumeScale turns shares into it, the product taken
// in double and stored as a float), beyond a float.
// The lines are a DownloadedText's or whole strings (see DownloadedFields).
PriceBlock PriceBlockFromLines(const std::vector<std::string_view>& lines, double volumeScale);
// The weeks of a credit file, newest line first, as a whole margin file (balances in thousands): its
// first 190 lines, each skipped as the bars' are.
MarginFileBuffer MarginBufferFromLines(const std::vector<std::string_view>& lines);

enum class PastDataConversion {
  Done,               // every file there was went in (none there: nothing changed)
  PriceWriteFailed,   // the price file could not be written; the downloads stay
  MarginWriteFailed,  // the margin file could not be written; its download stays
};

// The file a conversion could not write and the system error of it.
struct PastDataWriteFailure {
  std::string path;
  DWORD error = 0;
};

// Converts the downloads of the issue argument (code × 10000 + exchange flags) for a fetch kind:
// 0 day, week and month bars then margin balances, 1 day bars only, 2 margin balances only. The
// passes stop at the first file that is missing; an issue that is not in the table changes
// nothing. Each download is deleted once what it went into is written. A failed write is named
// in failure when given.
PastDataConversion ConvertIssueDownloads(LONG kind, LONG argument, PastDataWriteFailure* failure = nullptr);
