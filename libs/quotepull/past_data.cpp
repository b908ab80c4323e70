// Past-data files in the layouts the main program's conversion reads: text, CR LF line ends, the
// newest record first in the files of one issue. Nothing here is shared between calls but the
// script, so the download threads may call at once.
#include <cstdio>
#include <string>
#include <vector>

#include "libs/quotepull/quotepull.h"
#include "libs/quotepull/scripted_codes.h"
#include "libs/quotepull/service_files.h"
#include "libs/tradedays/tradedays.h"
#include "platform/win/calendar.h"
#include "platform/win/error.h"
#include "platform/win/files.h"
#include "platform/win/safe_write.h"
#include "protocol/field_text.h"
#include "protocol/messages.h"

namespace {

constexpr std::int32_t kPastStockHistory = 7;
constexpr std::int32_t kPastPrices = 1;
constexpr std::int32_t kPastMargin = 8;

std::int32_t FailPast(std::int32_t* code, std::int64_t reason) {
  if (code) *code = static_cast<std::int32_t>(reason);
  return 1;
}

std::string Format(const char* format, auto... values) {
  char line[160];
  std::snprintf(line, sizeof line, format, values...);
  return line;
}

// Monday-to-Sunday weeks: 1970-01-01 was a Thursday.
std::int64_t WeekOf(std::int32_t date) { return (DayNumberOfDate(date) + 3) / 7; }
std::int64_t MonthOf(std::int32_t date) { return date / 100; }

// The bars of each week or month: open of the first day, highest high, lowest low, close and
// date of the last day, summed volume; a split inside the period carries its ratio.
std::vector<ServiceBar> Aggregate(const std::vector<ServiceBar>& days, std::int64_t (*period)(std::int32_t)) {
  std::vector<ServiceBar> bars;
  for (std::size_t i = 0; i < days.size(); ++i) {
    const ServiceBar& day = days[i];
    if (i == 0 || period(day.date) != period(days[i - 1].date)) {
      bars.push_back(day);
      continue;
    }
    ServiceBar& bar = bars.back();
    bar.date = day.date;
    bar.high = std::max(bar.high, day.high);
    bar.low = std::min(bar.low, day.low);
    bar.close = day.close;
    bar.volume += day.volume;
    if (day.split) {
      bar.splitNumerator = bar.split ? bar.splitNumerator * day.splitNumerator : day.splitNumerator;
      bar.splitDenominator = bar.split ? bar.splitDenominator * day.splitDenominator : day.splitDenominator;
      bar.split = true;
    }
  }
  return bars;
}

std::string BarLines(const std::vector<ServiceBar>& bars) {
  std::string text;
  for (auto bar = bars.rbegin(); bar != bars.rend(); ++bar) {
    text += Format("%d,%d,%g,%g,%d,%d,%d,%d,%.0f\r\n", bar->date, bar->split ? 1 : 0, bar->splitNumerator,
                   bar->splitDenominator, bar->open, bar->high, bar->low, bar->close, bar->volume);
  }
  return text;
}

std::string BalanceLines(const std::vector<ServiceBalance>& balances) {
  std::string text;
  for (auto b = balances.rbegin(); b != balances.rend(); ++b)
    text += Format("%d,%lld,%lld\r\n", b->date, static_cast<long long>(b->sell), static_cast<long long>(b->buy));
  return text;
}

// Writes text as folder/sub/name, making the two folders when they are missing; 0 or the error.
DWORD WriteInto(const std::string& folder, const char* sub, const std::string& name, const std::string& text) {
  const std::string into = JoinPath(folder, sub);
  CreateDirectory(folder);
  CreateDirectory(into);
  return WriteFileSafely(JoinPath(into, name), text.data(), text.size(), false) ? 0 : GetLastError();
}

// The checks common to both calls: a reachable service, no scripted failure, an account that may
// fetch past data and a folder to write into. The service folder, or "" with *code set.
std::string StartPastCall(const PastDataRequest* request, const char* call, std::int32_t* code) {
  if (!request || !code) {
    FailPast(code, kWrongMethod);
    return "";
  }
  const std::string folder = ReachableServiceFolder();
  std::int32_t failure = 0;
  if (folder.empty()) {
    failure = kQuotepullCannotConnect;
  } else if (const std::int32_t scripted = TakeScriptedCode(folder, call, request->kind)) {
    failure = scripted;
  } else if (!IsKnownAccount(folder, FieldText(request->account), FieldText(request->accountPassword))) {
    failure = static_cast<std::int32_t>(kLoginRefused);
  } else if (FieldText(request->folder).empty()) {
    failure = static_cast<std::int32_t>(kWrongMethod);
  }
  *code = failure;
  return failure == 0 ? folder : "";
}

}  // namespace

std::int32_t GetPastStockData(const PastDataRequest* request, std::int32_t* code) {
  const std::string service = StartPastCall(request, "GetPastStockData", code);
  if (service.empty()) return 1;
  const std::int32_t kind = request->kind;
  if (kind != kPastStockHistory && kind != kPastPrices && kind != kPastMargin) return FailPast(code, kWrongMethod);
  const ServiceIssueKey issue{request->code, request->exchangeFlags};
  const std::vector<ServiceBar> days = kind == kPastMargin ? std::vector<ServiceBar>() : ReadHistory(service, issue);
  const std::vector<ServiceBalance> balances = kind == kPastPrices ? std::vector<ServiceBalance>() : ReadMargin(service, issue);
  if (kind == kPastMargin ? balances.empty() : days.empty()) return FailPast(code, kNoDataForIssue);

  const std::string out(FieldText(request->folder));
  const std::string name = Format("%d_%d.txt", issue.code, issue.exchangeFlags);
  DWORD error = 0;
  if (kind != kPastMargin) error = WriteInto(out, "day", name, BarLines(days));
  if (kind == kPastStockHistory && !error) error = WriteInto(out, "week", name, BarLines(Aggregate(days, WeekOf)));
  if (kind == kPastStockHistory && !error) error = WriteInto(out, "month", name, BarLines(Aggregate(days, MonthOf)));
  if (kind != kPastPrices && !balances.empty() && !error) error = WriteInto(out, "credit", name, BalanceLines(balances));
  if (error) return FailPast(code, error);
  *code = 0;
  return 0;
}

std::int32_t GetPastDailyData(const PastDataRequest* request, std::int32_t date, std::int32_t* code) {
  const std::string service = StartPastCall(request, "GetPastDailyData", code);
  if (service.empty()) return 1;
  if (request->kind != kPastPrices && request->kind != kPastMargin) return FailPast(code, kWrongMethod);
  std::string text;
  if (request->kind == kPastPrices) {
    for (const ServiceIssueKey issue : ListIssues(service, "history")) {
      for (const ServiceBar& bar : ReadHistory(service, issue)) {
        if (bar.date != date) continue;
        // The file names the two market entries by their short codes.
        const std::int32_t listed = issue.code == 1001 ? 101 : issue.code == 1002 ? 201 : issue.code;
        text += Format("%d,%d,0,0,0,%d,%d,%d,%d,%.0f\r\n", listed, issue.exchangeFlags, bar.open, bar.high,
                       bar.low, bar.close, bar.volume);
      }
    }
  } else {
    for (const ServiceIssueKey issue : ListIssues(service, "margin")) {
      for (const ServiceBalance& b : ReadMargin(service, issue)) {
        if (b.date == date) {
          text += Format("%d,%d,%lld,%lld\r\n", issue.code, issue.exchangeFlags, static_cast<long long>(b.sell),
                         static_cast<long long>(b.buy));
        }
      }
    }
  }
  if (text.empty()) return FailPast(code, kNoDataForIssue);
  const DWORD error = WriteInto(std::string(FieldText(request->folder)), request->kind == kPastPrices ? "daily" : "creditly", Format("%8d.txt", date), text);
  if (error) return FailPast(code, error);
  *code = 0;
  return 0;
}
