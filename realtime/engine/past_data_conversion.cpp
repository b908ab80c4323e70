#include "realtime/engine/past_data_conversion.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <span>

#include "issuedata/engine/issue_lookup.h"
#include "issuedata/engine/issue_table.h"
#include "issuedata/engine/past_data_fetch_state.h"
#include "libs/marginfile/marginfile.h"
#include "libs/pricebase/pricebase.h"
#include "libs/pricebase/whole_file.h"
#include "platform/win/error.h"
#include "platform/win/files.h"
#include "protocol/exchange_flags.h"
#include "realtime/engine/downloaded_text.h"

namespace {

constexpr std::size_t kIssueLineChars = 99;
// Codes up to this one are the index entries, whose volumes are kept in millions.
constexpr WORD kLastIndexCode = 1002;

struct BarLine {
  LONG date, split, open, high, low, close;
  double numerator, denominator;
  float volume;  // in the price file's unit
};

bool ParseBarLine(std::string_view line, double volumeScale, BarLine& out) {
  DownloadedFields f(line);
  return f.Date(out.date) && f.Long(out.split) && f.Decimal(out.numerator) && f.Decimal(out.denominator) &&
         f.Long(out.open) && f.Long(out.high) && f.Long(out.low) && f.Long(out.close) &&
         f.Amount(volumeScale, out.volume) && f.AtEnd() && out.open >= 0 && out.high >= 0 && out.low >= 0 &&
         out.close >= 0;
}

// The rights-off factor of a line: its ratio on a rights-off day, else 1; a ratio that is no
// number above 0 counts as 1.
float FactorOf(const BarLine& line) {
  if (line.split == 0 || line.denominator == 0) return 1.0f;
  const float factor = static_cast<float>(line.numerator / line.denominator);
  return std::isfinite(factor) && factor > 0 ? factor : 1.0f;
}

LONG TruncatedPrice(double value) {
  return static_cast<LONG>(std::clamp(value, 0.0, static_cast<double>(std::numeric_limits<LONG>::max())));
}

// The file of a kind ("day", "week", "month", "credit") of an issue in the download folder.
std::string IssueDownload(const char* kind, LONG code, LONG flags) {
  char name[64];
  std::snprintf(name, sizeof name, "%s/%d_%d.txt", kind, static_cast<int>(code), static_cast<int>(flags));
  return DownloadFolder() + name;
}

// The ring of a bar kind: its first slot and its pair in the control record.
struct Ring {
  const char* download;
  int firstSlot;
  LONG PriceFileControl::*first;
  LONG PriceFileControl::*last;
};
constexpr Ring kRings[] = {
    {"day", kDailyRingFirst, &PriceFileControl::dayFirst, &PriceFileControl::dayLast},
    {"week", kWeeklyRingFirst, &PriceFileControl::weekFirst, &PriceFileControl::weekLast},
    {"month", kMonthlyRingFirst, &PriceFileControl::monthFirst, &PriceFileControl::monthLast},
};

void SetRing(PriceFileControl& control, const Ring& ring, int count) {
  control.*ring.first = count > 0 ? ring.firstSlot : 0;
  control.*ring.last = count > 0 ? ring.firstSlot + count - 1 : 0;
}

// Writes the rings read into the price file through one handle, so the file is written once and
// whole. A new download of every kind replaces the file's rings (the day ring alone keeps the
// others).
bool WritePriceRings(BrandId id, const PriceBlock* blocks, int rings, bool dayOnly) {
  const char* folder = theIssueTable.PriceFolder;
  PBS_HANDLE handle = PBS_INVALID_HANDLE;
  SHORT code = PBS_OpenBrandDataFile(folder, &id, &handle, PBS_MODE_READWRITE);
  if (code == PBS_ERR_NO_FILE) code = PBS_OpenNewBrandDataFile(folder, id, &handle);
  if (code != PBS_OK) return false;
  PriceFileControl control{};
  if (dayOnly) PBS_ReadDataRecord(handle, &control, kControlSlot);
  bool written = true;
  for (int r = 0; r < rings && written; ++r) {
    SetRing(control, kRings[r], blocks[r].count);
    written = PBS_WriteAppointData(handle, &blocks[r], kRings[r].firstSlot) == PBS_OK;
  }
  written = written && PBS_WriteDataRecord(handle, &control, kControlSlot) == PBS_OK;
  return PBS_CloseFile(handle) == PBS_OK && written;
}

// Removes the downloads of the rings written, the day file first: a conversion done again finds
// no week or month file without its day file, which would empty the other rings.
PastDataConversion RemoveDownloads(const std::string* read, int rings) {
  for (int r = 0; r < rings; ++r) DeleteFile(read[r]);
  return PastDataConversion::Done;
}

// The lines a file's block is made of: its first 190, kept or skipped.
std::span<const std::string_view> ReadLines(const std::vector<std::string_view>& lines) {
  return std::span(lines).first(std::min<std::size_t>(lines.size(), kPriceBlockCapacity));
}

}  // namespace

PriceBlock PriceBlockFromLines(const std::vector<std::string_view>& lines, double volumeScale) {
  BarLine kept[kPriceBlockCapacity];
  int count = 0;
  for (std::string_view text : ReadLines(lines)) {
    BarLine line{};
    if (!ParseBarLine(text, volumeScale, line) || (count > 0 && line.date >= kept[count - 1].date)) continue;
    kept[count++] = line;
  }
  PriceBlock block{};
  block.count = static_cast<WORD>(count);
  for (int i = 0; i < count; ++i) {
    const BarLine& line = kept[count - 1 - i];
    PriceRecord& r = block.records[i];
    r = PriceRecord{line.date, line.open, line.high, line.low, line.close, line.volume, FactorOf(line)};
    // A bar without trades takes the previous close, adjusted by its own factor.
    if (i > 0 && r.open == 0) r.open = r.high = r.low = r.close = TruncatedPrice(block.records[i - 1].close * r.factor);
  }
  return block;
}

MarginFileBuffer MarginBufferFromLines(const std::vector<std::string_view>& lines) {
  static_assert(kMarginCapacity == kPriceBlockCapacity);
  MarginRecord kept[kMarginCapacity];
  int count = 0;
  for (std::string_view text : ReadLines(lines)) {
    DownloadedFields f(text);
    LONG date = 0;
    float sell = 0, buy = 0;
    bool beyondRecord = false;  // such a line is skipped as the damaged ones are
    if (!f.Date(date) || !f.Balance(0.001, sell, beyondRecord) || !f.Balance(0.001, buy, beyondRecord) || !f.AtEnd() ||
        (count > 0 && date >= kept[count - 1].date)) {
      continue;
    }
    kept[count++] = MarginRecord{date, sell, buy, 0};
  }
  MarginFileBuffer buffer{};
  buffer.capacity = kMarginCapacity;
  buffer.source = 1;
  buffer.countCopy = static_cast<WORD>(count);
  buffer.unitFlags = MARGIN_UNIT_THOUSANDS;
  for (int i = 0; i < count; ++i) buffer.records[i] = kept[count - 1 - i];
  buffer.count = static_cast<WORD>(count);
  return buffer;
}

PastDataConversion ConvertIssueDownloads(LONG kind, LONG argument, PastDataWriteFailure* failure) {
  const IssueArgument issue = UnpackIssueArgument(argument);
  const int market = MarketFromRequestFlag(issue.exchangeFlags);
  if (issue.code <= 0 || issue.code > 9999 || FindCodedIssue(static_cast<WORD>(issue.code), static_cast<BYTE>(market)) < 0) {
    return PastDataConversion::Done;
  }
  const BrandId id{static_cast<WORD>(issue.code), static_cast<BYTE>(market), 0};
  // The reason is taken at once, before a later call replaces it.
  auto failed = [failure](PastDataConversion result, std::string path) {
    if (failure != nullptr) *failure = PastDataWriteFailure{std::move(path), GetLastError()};
    return result;
  };

  // The downloads go once every file of the issue is written, so that a conversion that dies
  // midway is done again from them; the files are flushed before their downloads go, as no job's
  // sync follows a download.
  const FlushedIssueWrites flushed;
  std::string read[3];
  int rings = 0;
  if (kind == PAST_DATA_PRICES || kind == PAST_DATA_DAILY_PRICES) {
    const int wanted = kind == PAST_DATA_PRICES ? 3 : 1;
    // The product in double, stored as a float: the volume the day's download gives the same bar.
    const double scale = issue.code > kLastIndexCode ? 0.001 : 0.000001;
    PriceBlock blocks[3];
    for (DownloadedText text; rings < wanted; ++rings) {
      read[rings] = IssueDownload(kRings[rings].download, issue.code, issue.exchangeFlags);
      if (!text.Read(read[rings], kIssueLineChars)) break;
      blocks[rings] = PriceBlockFromLines(text.Lines(), scale);
    }
    if (rings == 0) return PastDataConversion::Done;
    if (!WritePriceRings(id, blocks, rings, kind == PAST_DATA_DAILY_PRICES)) {
      return failed(PastDataConversion::PriceWriteFailed, PBS_FilePathOf(theIssueTable.PriceFolder, id));
    }
    if (rings < wanted || kind == PAST_DATA_DAILY_PRICES) return RemoveDownloads(read, rings);
  }
  if ((kind != PAST_DATA_PRICES && kind != PAST_DATA_MARGIN) || issue.code <= kLastIndexCode) {
    return RemoveDownloads(read, rings);
  }
  const std::string credit = IssueDownload("credit", issue.code, issue.exchangeFlags);
  DownloadedText text;
  if (!text.Read(credit, kIssueLineChars)) return RemoveDownloads(read, rings);
  const MarginFileBuffer buffer = MarginBufferFromLines(text.Lines());
  if (MGQ_OpenAndWriteData(theIssueTable.MarginFolder, id, &buffer) != MGQ_OK) {
    const PastDataConversion result = failed(PastDataConversion::MarginWriteFailed, MGQ_FilePathOf(theIssueTable.MarginFolder, id));
    RemoveDownloads(read, rings);
    return result;
  }
  DeleteFile(credit);
  return RemoveDownloads(read, rings);
}
