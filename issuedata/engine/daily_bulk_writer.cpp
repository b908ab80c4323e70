#include "issuedata/engine/daily_bulk_writer.h"

#include <cstdio>
#include <vector>

#include "issuedata/engine/batch_commit_step.h"
#include "issuedata/engine/daily_bulk_file.h"
#include "issuedata/engine/err_brand_file.h"
#include "issuedata/engine/issue_table.h"
#include "libs/pricebase/pricebase.h"
#include "platform/win/clock.h"
#include "platform/win/error.h"
#include "platform/win/safe_write.h"
#include "platform/win/user.h"

namespace {

constexpr const char* kWriterJobName = "株価日々データ作成";

// The line of a quoted issue. Without an opening price the issue did not trade: its low stands
// for all four prices, unless that price is implausible against its recent closes.
DailyBulkLine LineOf(const IssueEntry& issue) {
  DailyBulkLine line{};
  line.code = issue.code;
  line.market = issue.Market();
  std::snprintf(line.name, sizeof line.name, "%s", issue.name);
  line.volume = issue.volume;
  if (issue.open != 0) {
    line.open = issue.open;
    line.high = issue.high;
    line.low = issue.low;
    line.close = issue.current;
  } else if (!(issue.volume == 0 && (issue.low != 0 || issue.current != 0) &&
               CheckAbnormalPrice(issue) != 0)) {
    line.open = line.high = line.low = line.close = issue.low;
  }
  return line;
}


}  // namespace

int MakeDailyBulkFileName(IssueEntry* const* issues, int count, WORD quoteDay, std::string& path,
                          DWORD& date) {
  if (quoteDay == 0) {
    for (int i = 0; i < count; ++i) {
      if (issues[i]->status & ISSUE_HAS_QUOTE) {
        quoteDay = issues[i]->quoteDay;
        break;
      }
    }
  }
  if (quoteDay == 0 || quoteDay > 31) return 0;
  for (int i = 0; i < count; ++i) {
    IssueEntry& issue = *issues[i];
    if (issue.quoteDay == quoteDay) {
      issue.status |= ISSUE_QUOTED_TODAY;
    } else if (issue.Market() != 4) {
      issue.status &= static_cast<WORD>(~ISSUE_QUOTED_TODAY);
    }
  }
  SYSTEMTIME now{};
  GetLocalTime(&now);
  int year = now.wYear, month = now.wMonth;
  if (now.wDay < quoteDay && --month == 0) {
    month = 12;
    --year;
  }
  char text[512];
  std::snprintf(text, sizeof text, "%sDAYDT/DS%04d%02d.%02d", theIssueTable.PriceFolder, year,
                month, quoteDay);
  path = text;
  date = static_cast<DWORD>((year * 100 + month) * 100 + quoteDay);
  return 1;
}

int MakeDailyBulkFileName(std::string& path, DWORD& date) {
  return MakeDailyBulkFileName(IssueEntryTable, theIssueTable.IssueCount, theIssueTable.QuoteDay,
                               path, date);
}

SHORT CheckAbnormalPrice(const IssueEntry& issue) {
  PriceBlock block{};
  const SHORT code = PBS_ReadBrandDataSel(theIssueTable.PriceFolder,
                                          BrandId{issue.code, issue.Market(), 0}, &block,
                                          kDailyRingFirst);
  if (code) return code;
  const int n = block.count < 5 ? block.count : 5;
  if (n == 0) return PBS_ERR_EMPTY;
  long long sum = 0;
  for (int i = block.count - n; i < block.count; ++i) sum += block.records[i].close;
  const long long average = sum / n;
  const long long price = issue.current != 0 ? issue.current : issue.low;
  return price > average * 3 / 2 || price < average / 2 ? 1 : 0;
}

int MakeDailyBulkFile(RunningDataJob& job) {
  CommitAtJobEnd commit(job, theIssueTable.PriceFolder);
  IssueSnapshot& snapshot = job.issueSnapshot;
  std::vector<IssueEntry*> issues;
  for (IssueEntry& entry : snapshot.entries) issues.push_back(&entry);
  const int count = static_cast<int>(issues.size());
  std::string path;
  DWORD date = 0;
  if (!MakeDailyBulkFileName(issues.data(), count, snapshot.quoteDay, path, date)) {
    job.ShowMessageBox("データの日付が一定ではありません。株価日々データの作成を終了します。",
                       kWriterJobName, MB_OK);
    return 0;
  }
  // Issues marked as weekly totals count as not quoted. The counts of the header are those of
  // the lines written, so the file always matches them.
  int coded = 0, uncoded = 0;
  for (const IssueEntry* issue : issues) {
    if ((issue->status & ISSUE_WEEKLY_TOTAL) || !(issue->status & ISSUE_QUOTED_TODAY)) continue;
    ++(issue->code == ISSUE_NO_CODE ? uncoded : coded);
  }
  if (coded + uncoded == 0) {
    job.ShowMessageBox("受信している銘柄は存在しません。", kWriterJobName, MB_OK);
    return 0;
  }
  job.SetProgressRange(coded + uncoded);
  std::string text = FormatDailyBulkHeader(static_cast<LONG>(date), coded, uncoded);
  text.reserve(text.size() + static_cast<std::size_t>(coded + uncoded) * kBulkLineBytes);
  std::vector<bool> zeroed(issues.size(), false);  // lines written as zeros: values too wide
  for (int pass = 0; pass < 2; ++pass) {  // issues with a code first, then those without
    for (int i = 0; i < count; ++i) {
      const IssueEntry& issue = *issues[static_cast<std::size_t>(i)];
      if ((issue.code == ISSUE_NO_CODE) != (pass == 1)) continue;
      if (job.TakeCancel()) {
        char question[256];
        std::snprintf(question, sizeof question, "%sを終了します。よろしいですか？", kWriterJobName);
        if (job.ShowMessageBox(question, kDataJobAppTitle, MB_YESNO) == IDYES) return 0;
      }
      if (!(issue.status & ISSUE_QUOTED_TODAY) || (issue.status & ISSUE_WEEKLY_TOTAL)) continue;
      DailyBulkLine line = LineOf(issue);
      char bytes[kBulkLineBytes];
      if (!FormatDailyBulkLine(line, bytes)) {
        // Prices or a volume too wide for their columns: written as a day without trades, and
        // the issue goes into the error history.
        line.open = line.high = line.low = line.close = 0;
        line.volume = 0;
        FormatDailyBulkLine(line, bytes);
        zeroed[static_cast<std::size_t>(i)] = true;
      }
      text.append(bytes, sizeof bytes);
      job.ShowIssueStatus(i);
    }
  }
  // Flushed: the day's file is on disk before it replaces an older one.
  if (!WriteFileSafely(path, text.data(), text.size(), true)) {
    const DWORD error = GetLastError();
    job.ShowMessageBox("株価日々データの作成に失敗しました。データフォルダを確認してください。",
                       kDataJobAppTitle, MB_OK | MB_ICONEXCLAMATION);
    job.ShowFileError(kWriterJobName, FileErrorCodeOf(error));
    return 0;
  }
  // The error history lists, in table order, the dictionary's issues that the file lacks (not
  // quoted on the day, or without a code) or holds only as zeros.
  std::vector<const IssueEntry*> missed;
  for (std::size_t i = 0; i < issues.size(); ++i) {
    const IssueEntry& issue = *issues[i];
    if ((issue.flags & ISSUE_IN_DICTIONARY) &&
        (!(issue.status & ISSUE_QUOTED_TODAY) || issue.code == ISSUE_NO_CODE || zeroed[i])) {
      missed.push_back(&issue);
    }
  }
  WriteErrBrand(job, missed, static_cast<LONG>(date));
  job.SetFolder(path.c_str());
  job.date1 = date;
  return 1;
}
