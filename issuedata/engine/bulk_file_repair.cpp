/*
 * Rewrites bulk files in their own place, one after the other. RepairBulkFiles loads a file,
 * passes its bytes to RepairBulkText and writes the returned text over the same path; the first
 * failure ends the run. RepairBulkText has the format's parser split the text, makes one
 * RepairItem per data line, fills in missing codes from the issue table, sorts the items and then
 * assembles the new text from the source lines. Because items carry only a line's position,
 * sorting never touches the text itself.
 */
#include "issuedata/engine/bulk_file_repair.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <vector>

#include "issuedata/engine/batch_commit_step.h"
#include "issuedata/engine/bulk_file_loading.h"
#include "issuedata/engine/daily_bulk_file.h"
#include "issuedata/engine/issue_table.h"
#include "issuedata/engine/margin_weekly_file.h"
#include "libs/textrow/textrow.h"
#include "platform/win/error.h"
#include "platform/win/safe_write.h"
#include "platform/win/user.h"

namespace {

// The sort key of one data line and the way back to its text. resolved marks a code found by name,
// the only case in which the line's head is rewritten.
struct RepairItem {
  WORD code;  // 0 when the line has none
  BYTE market;
  int position;  // data line number in the source file
  bool resolved;
};

// The code of the first coded issue of the market whose name equals the line's name without its
// blanks, or 0.
WORD ResolveCodeByName(std::string_view nameField, BYTE market) {
  char name[13] = {};
  // At most 12 of the 13 zeroed bytes are filled, so name stays terminated.
  std::memcpy(name, nameField.data(), std::min<std::size_t>(nameField.size(), 12));
  const int length = TxrDelOfSP(name, 12);
  // A blank name identifies no issue, so it must not reach the comparison.
  if (length == 0) return 0;
  // Bounded by both counts, so the loop stops at the smaller one.
  for (int i = 0; i < theIssueTable.CodedIssueCount && i < theIssueTable.IssueCount; ++i) {
    const IssueEntry* issue = IssueEntryTable[i];
    // The lengths must agree as well, or an issue whose name merely begins with these characters
    // would match.
    if (issue->Market() == market && static_cast<int>(std::strlen(issue->name)) == length &&
        TxrJudgeEqualStr(issue->name, name, length)) {
      return issue->code;
    }
  }
  return 0;
}

}  // namespace

bool RepairBulkText(const std::string& text, bool margin, std::string& out) {
  std::vector<std::string_view> data;
  std::string firstLine;
  std::size_t lineChars = 0;
  // Both parsers are declared outside the branches so that they live as long as the views in data
  // that they hand out.
  DailyBulkFile daily;
  MarginWeeklyFile weekly;
  if (margin) {
    if (weekly.Parse(text) != MarginFileStatus::Ok) return false;
    for (int i = 0; i < weekly.LineCount(); ++i) data.push_back(weekly.Line(i));
    lineChars = kMarginLineChars;
    // An old file's longer date line is cut to the line size.
    firstLine = text.substr(0, std::min(weekly.FirstLineChars(), kMarginLineChars));
  } else {
    if (daily.Parse(text) != BulkFileStatus::Ok) return false;
    for (int i = 0; i < daily.LineCount(); ++i) data.push_back(daily.Line(i));
    lineChars = kBulkLineChars;
    firstLine = text.substr(0, kBulkLineChars);
  }
  std::vector<RepairItem> items;
  items.reserve(data.size());
  int withCode = 0;
  for (std::size_t i = 0; i < data.size(); ++i) {
    RepairItem item{0, 0, static_cast<int>(i), false};
    WORD code = 0;
    if (ParseFieldCode(data[i].substr(0, 4), code) && code != kNoIssueCode) item.code = code;
    // Columns are code 0-3, market 5 and name from 7, with commas at 4 and 6. A market character
    // outside 0-7 leaves market 0, which then serves for both lookup and sorting.
    if (data[i][5] >= '0' && data[i][5] <= '7') item.market = static_cast<BYTE>(data[i][5] - '0');
    if (item.code == 0) {
      item.code = ResolveCodeByName(data[i].substr(7, 12), item.market);
      item.resolved = item.code != 0;
    }
    // Counted after the lookup, so codes just found are included.
    if (item.code != 0) ++withCode;
    items.push_back(item);
  }
  // Issues with a code in market and code order, then the others in their order; equal keys
  // keep their order.
  std::stable_sort(items.begin(), items.end(), [](const RepairItem& a, const RepairItem& b) {
    if ((a.code != 0) != (b.code != 0)) return a.code != 0;
    if (a.code == 0) return a.position < b.position;
    // A WORD code is below 65536, so the market always outweighs it: market 1, code 1301 gives
    // 66837 and follows market 0, code 9999.
    return a.market * 65536 + a.code < b.market * 65536 + b.code;
  });
  std::string result = firstLine + "\r\n";
  char counts[64];
  // The count line is made anew from the repaired state: five lines, three of them with a code,
  // give "3,2".
  std::snprintf(counts, sizeof counts, "%d,%d", withCode,
                static_cast<int>(items.size()) - withCode);
  std::string countLine = counts;
  // Blanks fill the count line up to the format's fixed line length.
  countLine.resize(lineChars, ' ');
  result += countLine + "\r\n";
  for (const RepairItem& item : items) {
    const std::string_view line = data[static_cast<std::size_t>(item.position)];
    if (item.resolved) {
      char head[8];
      // The remainders hold the head to seven characters, such as "1301,1,", which with the
      // terminator fill head exactly. They replace columns 0-6, so the line keeps its length.
      std::snprintf(head, sizeof head, "%4d,%1d,", item.code % 10000, item.market % 10);
      result.append(head);
      result.append(line.substr(7));  // the name field and everything after it as they were
    } else {
      result.append(line);
    }
    result += "\r\n";
  }
  // out is assigned only here, after nothing more can be refused.
  out = std::move(result);
  return true;
}

int RepairBulkFiles(RunningDataJob& job) {
  const bool margin = job.op == JOB_REPAIR_MARGIN_WEEKLY;
  const char* jobName = margin ? "信用残週データ修正" : "株価日々データ修正";
  const std::string folder =
      std::string(margin ? theIssueTable.MarginFolder : theIssueTable.PriceFolder) + "DAYDT/";
  CommitAtJobEnd commit(job, folder.c_str());
  char text[768];
  for (int f = 0; f < job.FileCount(); ++f) {
    // A cancel is looked at between files only, so it never interrupts the rewriting of one.
    // Answering No carries on with file f.
    if (job.TakeCancel()) {
      std::snprintf(text, sizeof text, "%sを終了します。よろしいですか？", jobName);
      if (job.ShowMessageBox(text, kDataJobAppTitle, MB_YESNO) == IDYES) {
        // Before the first file there is no finished one to name.
        if (f > 0) {
          std::snprintf(text, sizeof text, "%sファイルまで修正しました。", job.FileName(f - 1));
          job.ShowMessageBox(text, jobName, MB_OK);
        }
        return 0;
      }
    }
    job.SetStatusText(job.FileName(f));
    const std::string path = folder + job.FileName(f);
    std::string bytes;
    const LoadResult loaded =
        LoadBulkFile(path.c_str(), margin ? kMarginMaxFileBytes : kBulkMaxFileBytes, bytes);
    if (loaded == LoadResult::CannotOpen) {
      std::snprintf(text, sizeof text, "%sファイルのオープンに失敗しました。途中で終了します。",
                    path.c_str());
      job.ShowMessageBox(text, jobName, MB_OK | MB_ICONEXCLAMATION);
      return 0;
    }
    std::string repaired;
    // A file over the limit and one the parser refuses share one message; in both cases the file
    // has not been written.
    if (loaded == LoadResult::TooLarge || !RepairBulkText(bytes, margin, repaired)) {
      std::snprintf(text, sizeof text, "%sファイルの内容に誤りがあるため修正できません。途中で終了します。",
                    path.c_str());
      job.ShowMessageBox(text, jobName, MB_OK | MB_ICONEXCLAMATION);
      return 0;
    }
    if (!WriteFileSafely(path, repaired.data(), repaired.size(), true)) {
      // The error code is read while the text is built, before the message box can replace it.
      std::snprintf(text, sizeof text, "%sファイルの修正中にエラーが検出されました。\n\n< ｴﾗｰNo. %lu >",
                    path.c_str(), static_cast<unsigned long>(GetLastError()));
      job.ShowMessageBox(text, jobName, MB_OK | MB_ICONEXCLAMATION);
      return 0;
    }
  }
  return 1;
}
