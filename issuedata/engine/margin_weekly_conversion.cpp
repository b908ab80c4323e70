// Margin weekly files into the margin files of their issues.
#include <cstdio>
#include <cstring>
#include <string>

#include "issuedata/engine/bar_conversion.h"
#include "issuedata/engine/batch_commit_step.h"
#include "issuedata/engine/bulk_file_loading.h"
#include "issuedata/engine/issue_lookup.h"
#include "issuedata/engine/issue_table.h"
#include "issuedata/engine/margin_weekly_file.h"
#include "libs/marginfile/marginfile.h"
#include "platform/win/user.h"

namespace {

constexpr const char* kMarginCaption = "信用残データ";
constexpr const char* kMarginJobName = "信用残週データ→信用残データ変換";

// Tells the user that a file is left out, naming its date from the name's end ("200401.09").
void ReportUnreadable(RunningDataJob& job, const char* path) {
  const std::string tail = PathTail(path, 9);
  char text[512];
  if (tail.size() == 9) {
    std::snprintf(text, sizeof text,
                  "%s年%s月%s日の信用残週データファイルの読み込みに失敗しました。"
                  "このファイルは変換しません。",
                  tail.substr(0, 4).c_str(), tail.substr(4, 2).c_str(), tail.substr(7, 2).c_str());
  } else {
    std::snprintf(text, sizeof text,
                  "%sの信用残週データファイルの読み込みに失敗しました。このファイルは変換しません。",
                  path);
  }
  job.ShowMessageBox(text, kMarginCaption, MB_OK | MB_ICONEXCLAMATION);
}

// Converts one checked file, counting the lines that do not parse in skipped: 1 when done, 0
// when the user stopped the job.
int ConvertFile(RunningDataJob& job, const MarginWeeklyFile& file, const CodedIssueIndex& issues, int& skipped) {
  for (int i = 0; i < file.LineCount(); ++i) {
    MarginWeeklyLine line{};
    const bool parsed = file.ReadLine(i, line);
    if (!parsed) ++skipped;
    const bool coded = parsed && line.code != 0 && line.code != kNoIssueCode;
    const int issue = coded ? issues.Find(line.code, line.market) : -1;
    if (issue < 0) {
      job.SetStatusText("");
    } else {
      job.ShowIssueStatus(issue);
      const BrandId id{line.code, line.market, 0};
      const MarginRecord record{file.Date(), line.sell, line.buy, 0};
      // The weekly file's balances are in thousands of shares.
      const SHORT code = InsertMarginRecord(id, record, MARGIN_UNIT_THOUSANDS);
      if (code && !job.ShowPriceFileError(code, id)) {
        job.ShowMessageBox("途中で終了します。", kMarginCaption, MB_OK);
        return 0;
      }
    }
    if (!job.ConfirmCancel(kMarginJobName, "変換", issue)) return 0;
  }
  return 1;
}

}  // namespace

SHORT InsertMarginRecord(BrandId id, const MarginRecord& record, WORD unitFlags) {
  const char* folder = theIssueTable.MarginFolder;
  MGQ_HANDLE handle = MGQ_INVALID_HANDLE;
  MarginFileBuffer buffer{};
  SHORT code = MGQ_OpenBrandDataFile(folder, id, &handle, MGQ_MODE_OPEN);
  if (code == MGQ_ERR_NO_FILE) {
    if ((code = MGQ_OpenBrandDataFile(folder, id, &handle, MGQ_MODE_CREATE)) != 0) return code;
    buffer.capacity = kMarginCapacity;
  } else if (code) {
    return code;
  } else if ((code = MGQ_ReadAllData(handle, &buffer)) != 0) {
    MGQ_CloseDataFile(handle);
    return code;
  }
  buffer.unitFlags = unitFlags;
  code = MGQ_InsertRecord(&buffer, &record);
  if (code == MGQ_ERR_TOO_OLD) {
    code = 0;
  } else if (code == 0) {
    code = MGQ_WriteAllData(handle, &buffer);
  }
  const SHORT closed = MGQ_CloseDataFile(handle);
  return code ? code : closed;
}

int ConvertMarginWeeklyFiles(RunningDataJob& job) {
  // Every margin file the weeks change is written once, under the job, its data on disk before its
  // rename.
  CommitAtJobEnd commit(job, theIssueTable.MarginFolder);
  int skipped = 0;
  const CodedIssueIndex issues;
  for (int f = 0; f < job.FileCount(); ++f) {
    const char* path = job.FileName(f);
    std::string bytes;
    MarginWeeklyFile file;
    if (LoadBulkFile(path, kMarginMaxFileBytes, bytes) != LoadResult::Ok ||
        file.Parse(std::move(bytes)) != MarginFileStatus::Ok) {
      ReportUnreadable(job, path);
      continue;
    }
    char title[64];
    std::snprintf(title, sizeof title, "変換中 (%s)", PathTail(path, 11).c_str());
    job.ShowTitleLine(title);
    job.SetProgressRange(file.LineCount());
    if (!ConvertFile(job, file, issues, skipped)) return 0;
  }
  if (commit.Commit() != MGQ_OK) return 0;
  ReportSkippedLines(job, skipped);
  return 1;
}
