#include "issuedata/engine/missing_day_lines.h"

#include <cstdio>
#include <cstdlib>

#include "issuedata/engine/issue_table.h"
#include "libs/marginfile/marginfile.h"
#include "libs/pricebase/pricebase.h"

namespace {

// Days since 1970-01-01 of a civil date, and back (the proleptic Gregorian calendar).
long DaysOf(int y, int m, int d) {
  y -= m <= 2;
  const long era = (y >= 0 ? y : y - 399) / 400;
  const long yoe = y - era * 400;
  const long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

LONG DateOfDays(long z) {
  z += 719468;
  const long era = (z >= 0 ? z : z - 146096) / 146097;
  const long doe = z - era * 146097;
  const long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const long mp = (5 * doy + 2) / 153;
  const long d = doy - (153 * mp + 2) / 5 + 1;
  const long m = mp + (mp < 10 ? 3 : -9);
  const long y = yoe + era * 400 + (m <= 2);
  return static_cast<LONG>(y * 10000 + m * 100 + d);
}

// 0 Sunday .. 6 Saturday (1970-01-01 was a Thursday).
int WeekdayOf(long days) { return static_cast<int>(((days % 7) + 11) % 7); }

}  // namespace

std::vector<std::string> MissingDayLines(LONG today, bool margin, const std::set<LONG>& datesWithData) {
  static constexpr const char* kWeekdays[] = {"(日)", "(月)", "(火)", "(水)", "(木)", "(金)", "(土)"};
  std::vector<std::string> lines;
  const long now = DaysOf(today / 10000, today / 100 % 100, today % 100);
  const long start = now - (margin ? 4 : 1);
  for (long days = start; days > start - kMissingDayWalk; --days) {
    const int weekday = WeekdayOf(days);
    if (margin && weekday != 5) continue;
    const LONG date = DateOfDays(days);
    const int month = date / 100 % 100;
    const int day = date % 100;
    const bool holiday = (month == 1 && day <= 3) || (month == 12 && day == 31) || weekday == 0 || weekday == 6;
    const char* mark = holiday ? "－" : datesWithData.count(date) ? "○" : "×";
    char line[64];
    std::snprintf(line, sizeof line, "%4d/%02d/%02d %s %s", static_cast<int>(date / 10000), month, day,
                  kWeekdays[weekday], mark);
    lines.push_back(line);
  }
  return lines;
}

LONG MissingDayLineDate(const std::string& line) {
  if (line.size() < 10 || line[4] != '/' || line[7] != '/') return 0;
  for (int i : {0, 1, 2, 3, 5, 6, 8, 9}) {
    if (line[static_cast<std::size_t>(i)] < '0' || line[static_cast<std::size_t>(i)] > '9') return 0;
  }
  const long year = std::strtol(line.substr(0, 4).c_str(), nullptr, 10);
  const long month = std::strtol(line.substr(5, 2).c_str(), nullptr, 10);
  const long day = std::strtol(line.substr(8, 2).c_str(), nullptr, 10);
  return static_cast<LONG>(year * 10000 + month * 100 + day);
}

std::set<LONG> ReferenceDates(bool margin) {
  std::set<LONG> dates;
  if (margin) {
    MarginFileBuffer buffer{};
    MGQ_HANDLE handle = MGQ_INVALID_HANDLE;
    const BrandId reference{1306, 0, 0};
    if (MGQ_OpenBrandDataFile(theIssueTable.MarginFolder, reference, &handle, MGQ_MODE_OPEN) != MGQ_OK) return dates;
    if (MGQ_ReadAllData(handle, &buffer) == MGQ_OK) {
      for (int i = 0; i < buffer.count && i < kMarginCapacity; ++i) dates.insert(buffer.records[i].date);
    }
    MGQ_CloseDataFile(handle);
    return dates;
  }
  const BrandId reference{ISSUE_CODE_AVERAGE, 0, 0};
  PBS_HANDLE handle = PBS_INVALID_HANDLE;
  if (PBS_OpenBrandDataFile(theIssueTable.PriceFolder, &reference, &handle, PBS_MODE_READ) != PBS_OK) return dates;
  PriceBlock block{};
  if (PBS_ReadAppointData(handle, &block, kDailyRingFirst) == PBS_OK) {
    for (int i = 0; i < block.count; ++i) dates.insert(block.records[i].date);
  }
  PBS_CloseFile(handle);
  return dates;
}
