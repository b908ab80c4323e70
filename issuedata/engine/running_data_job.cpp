/*
 * Carries the state and reporting that data jobs share. A job registers itself as the one in
 * progress, keeps its texts cut to fixed byte limits, and turns issue indexes and file codes into
 * status lines and message boxes through the virtual screen services. Failures that need not stop
 * a job are collected in unwritten_ by ShowPriceFileError and NoteUnwrittenFiles.
 * ReportUnwrittenIssues empties that list, so it has to run after the last file is written, or
 * those failures are never named to the user.
 */
#include "issuedata/engine/running_data_job.h"

#include <cstdio>
#include <cstring>

#include "issuedata/engine/issue_lookup.h"
#include "issuedata/engine/issue_table.h"
#include "issuedata/engine/market_name.h"
#include "libs/pricebase/issue_file_path.h"
#include "libs/pricebase/price_file_batch.h"
#include "platform/win/error.h"
#include "platform/win/safe_write.h"
#include "platform/win/user.h"

const char* const kDataJobAppTitle = "「Tesvane」Brenlowバージョン";
RunningDataJob* g_pRunningDataJob = nullptr;
int g_nOpenDataEditors = 0;
void (*g_pShowPanelStatus)(const char* text) = nullptr;

namespace {

struct JobName {
  WORD op;
  const char* name;
};

// Searched from the top by op. JOB_CONVERT_DAILY_BULK and JOB_IMPORT_DAILY_BULK share one caption,
// so a caption cannot be turned back into an op.
constexpr JobName kJobNames[] = {
    {JOB_REBUILD_WEEKS, "日足を週足へ再変換"},
    {JOB_NEWEST_WEEK, "最後の週を変換"},
    {JOB_REBUILD_MONTHS, "日足を月足へ再変換"},
    {JOB_NEWEST_MONTH, "最後の月を変換"},
    {JOB_MARKET_VOLUME, "平均株価出来高計算"},
    {JOB_SAVE_PRICES, "株価データ保存"},
    {JOB_COPY_PRICE_TREE, "株価データのコピー"},
    {JOB_DELETE_PRICE_PERIOD, "株価データ期間指定削除"},
    {JOB_RESTORE_PRICES, "株価データ復帰"},
    {JOB_DELETE_PRICES, "株価データの削除"},
    {JOB_CONVERT_DAILY_BULK, "株価日々データ→株価データ変換"},
    {JOB_REPAIR_DAILY_BULK, "株価日々データの修正"},
    {JOB_SAVE_DAILY_BULK, "株価日々データ保存"},
    {JOB_LOAD_DAILY_BULK, "株価日々データ読み込み"},
    {JOB_MAKE_DAILY_BULK, "株価日々データ作成"},
    {JOB_IMPORT_DAILY_BULK, "株価日々データ→株価データ変換"},
    {JOB_DELETE_MARGIN_PERIOD, "信用残データ期間指定削除"},
    {JOB_SAVE_MARGINS, "信用残データ保存"},
    {JOB_RESTORE_MARGINS, "信用残データ復帰"},
    {JOB_DELETE_MARGINS, "信用残データの削除"},
    {JOB_COPY_MARGIN_TREE, "信用残データのコピー"},
    {JOB_MAKE_MARGIN_WEEKLY, "信用残週データ作成"},
    {JOB_CONVERT_MARGIN_WEEKLY, "信用残週データ→信用残データ変換"},
    {JOB_REPAIR_MARGIN_WEEKLY, "信用残週データの修正"},
    {JOB_SAVE_MARGIN_WEEKLY, "信用残週データ保存"},
    {JOB_RESTORE_MARGIN_WEEKLY, "信用残週データ復帰"},
    {JOB_SAVE_DICTIONARY, "銘柄辞書保存"},
    {JOB_LOAD_DICTIONARY, "銘柄辞書読み込み"},
    {JOB_UPDATE_DICTIONARY, "銘柄辞書更新"},
    {JOB_CHECK_MARKET_CHANGES, "市場変更チェック"},
    {JOB_ANALYSIS, "分析データの計算"},
};

// Counts bytes, not characters: a 300-byte file name with a limit of 255 keeps its first 255
// bytes. Null becomes an empty string here because strnlen must not be given null.
std::string CutText(const char* text, std::size_t maxBytes) {
  if (!text) return {};
  const std::size_t length = strnlen(text, maxBytes);
  return std::string(text, length);
}

// The issue of a table index, or null for an index outside the table.
const IssueEntry* IssueAt(int issue) {
  // A failed lookup's -1 ends here as null, so callers test the pointer instead of checking the
  // index themselves.
  if (issue < 0 || issue >= theIssueTable.IssueCount) return nullptr;
  return IssueEntryTable[issue];
}

}  // namespace

RunningDataJob::RunningDataJob(WORD op, const char* title)
    : op(op), title_(CutText(title, kDataJobTitleBytes)) {
  g_pRunningDataJob = this;
}

RunningDataJob::~RunningDataJob() {
  // If a newer job has registered since, its pointer must survive the end of this one.
  if (g_pRunningDataJob == this) g_pRunningDataJob = nullptr;
}

const char* RunningDataJob::GetJobName(WORD op) {
  for (const JobName& entry : kJobNames) {
    if (entry.op == op) return entry.name;
  }
  return " ";
}

int RunningDataJob::AddFileName(const char* text) {
  // Tested before the append, so the 1000th name is stored and the 1001st is refused.
  if (fileNames_.size() >= static_cast<std::size_t>(kDataJobMaxFiles)) return 0;
  fileNames_.push_back(CutText(text, kDataJobTextBytes));
  return 1;
}

void RunningDataJob::SetFolder(const char* text) { folder_ = CutText(text, kDataJobTextBytes); }

void RunningDataJob::ShowPanelStatus(const char* text) {
  if (g_pShowPanelStatus != nullptr) g_pShowPanelStatus(text);
}

void RunningDataJob::SyncFolder(const char* folder) {
  // A true result means the open batch has taken over the sync; only otherwise is it done here, at
  // once.
  if (!DeferSyncToPriceFileBatch(folder)) SyncFileSystemOf(folder);
}

void RunningDataJob::SetStatusText(const char* text) {
  ShowStatusLine(text);
  StepProgress();
}

void RunningDataJob::ShowIssueStatus(int issue) {
  // Starts empty so that an index outside the table clears the previous issue's text, while the
  // progress bar still moves one step.
  char line[64] = "";
  if (const IssueEntry* entry = IssueAt(issue)) {
    char market[8] = "";
    FormatMarketName(market, entry->flags);
    // ISSUE_NO_CODE is a marker, not a real code, so question marks are shown in place of its
    // number.
    if (entry->code == ISSUE_NO_CODE) {
      std::snprintf(line, sizeof line, "%s  ????  %s", market, entry->name);
    } else {
      std::snprintf(line, sizeof line, "%s  %d  %s", market, entry->code, entry->name);
    }
  }
  SetStatusText(line);
}

int RunningDataJob::ConfirmCancel(const char* jobName, const char* verb, int lastIssue) {
  // Taking the request clears it before the question is asked. After a No the job runs on without
  // asking again until the button is pressed once more, and a press made while the box is open is
  // kept for the next call.
  if (!TakeCancel()) return 1;
  char text[512];
  std::snprintf(text, sizeof text, "%sを終了します。よろしいですか？", jobName);
  if (ShowMessageBox(text, kDataJobAppTitle, MB_YESNO) != IDYES) return 1;
  if (const IssueEntry* entry = IssueAt(lastIssue)) {
    char market[8] = "";
    FormatMarketName(market, entry->flags);
    std::snprintf(text, sizeof text, "%s  %d  %sまで%sしました。", market, entry->code,
                  entry->name, verb);
    ShowMessageBox(text, jobName, MB_OK);
  }
  return 0;
}

int RunningDataJob::ShowPriceFileError(int code, BrandId id) {
  // Three groups return 1 without a question: silent, beep only, and beep with a record. For
  // example, -23 is recorded and the job goes on, while -24 and unlisted codes leave the switch
  // and let the user decide.
  switch (code) {
    case 0:
    case -31:
    case -27:
    case -26:
      return 1;
    case -40:
    case -32:
    case -20:
      Beep();
      return 1;
    case -25:
    case -23:
    case -22:
      // The job goes on with the other issues; its end names this one, and it does not end as done.
      Beep();
      // The empty file text marks an entry that the report names by its id.
      unwritten_.push_back({id, code, {}});
      return 1;
    default:
      break;
  }
  char text[512];
  // The length of this first part is the offset at which the market, code and name are appended.
  // Both openings are far shorter than the buffer, so the remaining size computed below cannot
  // wrap.
  int length = code == -24
                   ? std::snprintf(text, sizeof text, "ハードディスクの空きがありません。\n")
                   : std::snprintf(text, sizeof text, "例外が発生しました。\n\n< ｴﾗｰNo. %d >\n\n",
                                   code);
  char market[8] = "";
  FormatMarketName(market, id.market);
  const int issue = FindCodedIssue(id.code, id.market);
  // An issue no longer found in the table still gets its box, with an empty name beside its market
  // and code.
  const char* name = issue >= 0 ? IssueEntryTable[issue]->name : "";
  std::snprintf(text + length, sizeof text - static_cast<std::size_t>(length),
                "%s, %d, %s\n続行しますか?", market, id.code, name);
  return ShowMessageBox(text, kDataJobAppTitle, MB_YESNO | MB_ICONQUESTION) == IDYES ? 1 : 0;
}

void RunningDataJob::NoteUnwrittenFiles(const std::vector<std::string>& paths, int code) {
  // As a file that a write handle could not write: a beep, and the job's end names the issues.
  if (!paths.empty()) Beep();
  for (const std::string& path : paths) {
    BrandId id{};
    const std::size_t slash = path.find_last_of('/');
    // Keeps what follows the last slash: "a/b.dat" gives "b.dat", and a path without a slash is
    // taken whole.
    const std::string name = path.substr(slash == std::string::npos ? 0 : slash + 1);
    if (IssueOfFileName(name, id)) {
      unwritten_.push_back({id, code, {}});
    } else {
      // No issue can be derived from this name, so the name itself is kept and the report prints
      // it in place of market and code.
      unwritten_.push_back({id, code, name});
    }
  }
}

bool RunningDataJob::ReportUnwrittenIssues() {
  if (unwritten_.empty()) return true;
  constexpr std::size_t kNamed = 20;
  std::string text = "次の銘柄のデータファイルを書き込めませんでした。\n";
  // Entries appear in the order they were noted, and repeats are not merged. With 23 entries, 20
  // are listed and the line after them counts the other 3.
  for (std::size_t i = 0; i < unwritten_.size() && i < kNamed; ++i) {
    const UnwrittenIssue& issue = unwritten_[i];
    if (!issue.file.empty()) {
      text += "\n" + issue.file + "  < ｴﾗｰNo. " + std::to_string(issue.code) + " >";
      continue;
    }
    char market[8] = "";
    FormatMarketName(market, issue.id.market);
    const int index = FindCodedIssue(issue.id.code, issue.id.market);
    char line[96];
    std::snprintf(line, sizeof line, "\n%s, %d, %s  < ｴﾗｰNo. %d >", market, issue.id.code,
                  index >= 0 ? IssueEntryTable[index]->name : "", issue.code);
    text += line;
  }
  if (unwritten_.size() > kNamed) {
    char more[64];
    std::snprintf(more, sizeof more, "\nほか %d 銘柄", static_cast<int>(unwritten_.size() - kNamed));
    text += more;
  }
  text += "\n\nこれらの銘柄のデータは更新されていません。";
  ShowMessageBox(text.c_str(), GetJobName(op), MB_OK | MB_ICONEXCLAMATION);
  // The list is emptied once shown, so a second call returns true unless new failures were noted.
  // A caller that needs the outcome has to keep the first result.
  unwritten_.clear();
  return false;
}

void RunningDataJob::ShowFileError(const char* caption, int code) {
  // FileErrorCodeOf yields only 1, 2 or 5; the texts for 3 and 4 appear only when a caller passes
  // those codes itself.
  const char* cause = code == 1   ? "ファイルのオープンに失敗しました。"
                      : code == 2 ? "ディスクに空き容量がありません。"
                      : code == 3 ? "ファイル移動中にEOFを検出しました。"
                      : code == 4 ? "ファイルポインタの移動に失敗しました。"
                                  : "ファイルアクセス中に例外を検出しました。";
  char text[512];
  std::snprintf(text, sizeof text, "%s\nエラーが起こったので途中で終了しました。", cause);
  ShowMessageBox(text, caption, MB_OK);
}

int FileErrorCodeOf(DWORD systemError) {
  // Windows has two codes for a full disk, and both must lead to the same text. A code not tested
  // here, such as ERROR_FILE_NOT_FOUND, falls through to 5.
  if (systemError == ERROR_DISK_FULL || systemError == ERROR_HANDLE_DISK_FULL) return 2;
  if (systemError == ERROR_PATH_NOT_FOUND || systemError == ERROR_ACCESS_DENIED) return 1;
  return 5;
}
