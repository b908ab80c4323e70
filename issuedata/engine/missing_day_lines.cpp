/*
 * Builds the picker's lines, turns a chosen line back into its date, and collects the dates the
 * local files hold. The set from ReferenceDates is in the form MissingDayLines marks its days
 * against. MissingDayLineDate depends on the first ten columns of the format printed there, so the
 * two must change together.
 */
#include "issuedata/engine/missing_day_lines.h"

#include <cstdio>
#include <cstdlib>

#include "issuedata/engine/issue_table.h"
#include "libs/marginfile/marginfile.h"
#include "libs/pricebase/pricebase.h"
#include "platform/win/calendar.h"

std::vector<std::string> MissingDayLines(LONG today, bool margin, const std::set<LONG>& datesWithData) {
  static constexpr const char* kWeekdays[] = {"(日)", "(月)", "(火)", "(水)", "(木)", "(金)", "(土)"};
  std::vector<std::string> lines;
  // Counting in day numbers lets the walk cross month and year ends without special cases.
  const std::int64_t start = DayNumberOfDate(today) - (margin ? 4 : 1);
  for (std::int64_t dayNumber = start; dayNumber > start - kMissingDayWalk; --dayNumber) {
    const int weekday = WeekdayOfDayNumber(dayNumber);
    // Weekday 0 is Sunday, as in kWeekdays, so 5 is Friday; 93 days hold 13 or 14 of them.
    if (margin && weekday != 5) continue;
    const LONG date = DateOfDayNumber(dayNumber);
    const int month = date / 100 % 100;
    const int day = date % 100;
    const bool holiday = (month == 1 && day <= 3) || (month == 12 && day == 31) || weekday == 0 || weekday == 6;
    // The holiday test comes first, so such a day shows "－" even when datesWithData holds it.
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
  // Checks the eight digit positions only, not the calendar: "2024/13/45" would give 20241345.
  for (int i : {0, 1, 2, 3, 5, 6, 8, 9}) {
    if (line[static_cast<std::size_t>(i)] < '0' || line[static_cast<std::size_t>(i)] > '9') return 0;
  }
  // Base 10 is given explicitly so that months and days such as "08" are not taken as octal.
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
    // A failed read falls through to the close below, so the handle is released and the set stays
    // empty.
    if (MGQ_ReadAllData(handle, &buffer) == MGQ_OK) {
      // The second bound stops the loop at the capacity if the count read is larger.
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
