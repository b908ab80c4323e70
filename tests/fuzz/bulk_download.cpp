// The downloaded files of all issues for one date as the conversions read them: the first part of
// the input is the day's prices (into the daily bulk file), the second the week's margin balances
// (into the margin weekly file). What is written must be a file the bulk readers take whole: two
// header lines and one line per issue, each exactly its width, every value after the name a finite
// number of at least 0.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "issuedata/engine/daily_bulk_file.h"
#include "issuedata/engine/margin_weekly_file.h"
#include "realtime/engine/bulk_download_conversion.h"
#include "tests/fuzz/few_issues.h"
#include "tests/fuzz/fuzz_input.h"

namespace {

constexpr DWORD kDate = 20260105;
constexpr std::size_t kNameEnd = 19;  // "%4d,%d,%12s"

bool IsPlainNumber(std::string_view field) {
  field.remove_prefix(std::min(field.find_first_not_of(' '), field.size()));
  double value = 0;
  const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
  return !field.empty() && error == std::errc() && end == field.data() + field.size() && std::isfinite(value) &&
         value >= 0 && field.find_first_not_of("0123456789.") == std::string_view::npos;
}

// The text of a bulk file written, checked line by line; "" when none was written.
std::string CheckedBulkFile(const BulkDownloadResult& result, std::size_t width, std::size_t lines) {
  if (result.status != BulkDownloadConversion::Done) return "";
  std::ifstream in(result.path, std::ios::binary);
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (text.size() != lines * (width + 2)) std::abort();
  for (std::size_t at = 0; at < text.size(); at += width + 2) {
    const std::string_view line(text.data() + at, width);
    if (text.compare(at + width, 2, "\r\n") != 0) std::abort();
    if (at < 2 * (width + 2)) continue;  // the header lines
    for (std::size_t start = kNameEnd; start < width;) {
      if (line[start] != ',') std::abort();
      const std::size_t end = std::min(line.find(',', start + 1), width);
      if (!IsPlainNumber(line.substr(start + 1, end - start - 1))) std::abort();
      start = end;
    }
  }
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::StartInput();
  fuzz::UseFewIssues(fuzz::Folder());
  const auto [dailyDownload, marginDownload] = fuzz::SplitInTwo(fuzz::Bytes(data, size));
  fuzz::PutFile("price/TempDt/daily/20260105.txt", dailyDownload);
  fuzz::PutFile("price/TempDt/creditly/20260105.txt", marginDownload);
  const std::size_t issues = static_cast<std::size_t>(theIssueTable.IssueCount);
  const std::string daily = CheckedBulkFile(ConvertDailyDownload(kDate), 62, 2 + issues);
  if (!daily.empty() && DailyBulkFile().Parse(daily) != BulkFileStatus::Ok) std::abort();
  const std::string margin = CheckedBulkFile(ConvertMarginDownload(kDate), 48, 2 + issues - 2);
  if (!margin.empty() && MarginWeeklyFile().Parse(margin) != MarginFileStatus::Ok) std::abort();
  return 0;
}
