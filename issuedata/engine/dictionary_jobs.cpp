// Ops 80 and 81: the dictionary saved and loaded; and the files of issues whose market changed
// moved to their new market's names.
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "issuedata/engine/data_copy_jobs.h"
#include "issuedata/engine/batch_commit_step.h"
#include "issuedata/engine/dictionary_set.h"
#include "issuedata/engine/issue_dictionary.h"
#include "issuedata/engine/issue_table.h"
#include "issuedata/engine/maint_change_log.h"
#include "issuedata/engine/market_name.h"
#include "libs/pricebase/issue_file_path.h"
#include "platform/win/error.h"
#include "platform/win/files.h"
#include "platform/win/safe_write.h"
#include "platform/win/user.h"

namespace {

void ShowDictionaryCopyError(RunningDataJob& job, DWORD error, const char* caption) {
  char text[256];
  std::snprintf(text, sizeof text, "銘柄辞書ファイルのコピーに失敗しました。\n\n< ｴﾗｰ No. %d >", static_cast<int>(error));
  job.ShowMessageBox(text, caption, MB_OK | MB_ICONEXCLAMATION);
}

// The codes of a market in the system folder's dictionary file (30-byte records, code first).
std::set<WORD> DictionaryCodes(int market, std::size_t& total) {
  std::set<WORD> codes;
  char name[32];
  std::snprintf(name, sizeof name, "MCode%d.dat", market);
  std::vector<BYTE> bytes;
  // An unreadable file gives an empty set, just like a market without issues.
  if (!ReadWholeFile(std::string(theIssueTable.SystemFolder) + name, bytes)) return codes;
  // total runs on across the markets, so kMaxIssues bounds all the files together; a tail shorter
  // than a record is ignored, which also drops the probe text of an empty market.
  for (std::size_t at = 0; at + sizeof(DictionaryFileRecord) <= bytes.size() && total < kMaxIssues;
       at += sizeof(DictionaryFileRecord), ++total) {
    // Low byte first: B8 0B is 0x0BB8, code 3000.
    codes.insert(static_cast<WORD>(bytes[at] | (bytes[at + 1] << 8)));
  }
  return codes;
}

// Renames one file of the issue from the old market's name to the new one's; a file that is not
// there is no error.
void MoveOneFile(RunningDataJob& job, MaintChangeLog& log, const IssueEntry& entry, const char* root,
                 IssueFileKind kind, BYTE from, BYTE to, const char* what) {
  const std::string oldPath = IssueFilePath(root, kind, BrandId{entry.code, from, 0});
  const std::string newPath = IssueFilePath(root, kind, BrandId{entry.code, to, 0});
  // The move is tried only when the old file exists; a not-found error from the move itself still
  // counts as nothing to do.
  if (GetFileAttributes(oldPath) == INVALID_FILE_ATTRIBUTES || log.Move(oldPath, newPath) ||
      GetLastError() == ERROR_FILE_NOT_FOUND || GetLastError() == ERROR_PATH_NOT_FOUND) {
    return;
  }
  char market[8] = "";
  FormatMarketName(market, from);
  char text[512];
  std::snprintf(text, sizeof text, "%s %d %s\n\nの%sの移動に失敗しました。\n\n ｴﾗｰNo.%d", market, entry.code, entry.name, what,
                static_cast<int>(GetLastError()));
  job.ShowMessageBox(text, kDataJobAppTitle, MB_OK);
}

// The new market comes before the old one here, the reverse of MoveOneFile; both are BYTE, so
// swapped arguments would compile.
void MoveIssueFiles(RunningDataJob& job, MaintChangeLog& log, const IssueEntry& entry, BYTE to, BYTE from) {
  MoveOneFile(job, log, entry, theIssueTable.PriceFolder, IssueFileKind::Prices, from, to, "株価データ");
  MoveOneFile(job, log, entry, theIssueTable.MarginFolder, IssueFileKind::Margins, from, to, "信用残データ");
}

// Markets 0, 1 and 3 move among themselves: the first of the two others whose new list holds
// the code, in the order the check looks.
int NewMarketOf(BYTE market, WORD code, const std::set<WORD> (&lists)[6]) {
  // The row index is the issue's present market. Code 3000 gone from list 1 but present in 0 and 3
  // goes to 0; the -1 row only keeps market 3 at index 3.
  static constexpr int kOthers[4][2] = {{1, 3}, {0, 3}, {-1, -1}, {0, 1}};
  // An issue still in its own list stays put even if another list has it too. The market tests
  // come first, so lists is not indexed with a market above 3.
  if (market > 3 || market == 2 || lists[market].count(code) > 0) return -1;
  for (int other : kOthers[market]) {
    if (lists[other].count(code) > 0) return other;
  }
  return -1;
}

}  // namespace

int SaveDictionaryFiles(RunningDataJob& job) {
  CommitAtJobEnd commit(job, job.Folder());
  job.SetProgressRange(7);
  std::string failed;
  for (const char* pattern : {"MCode?.Dat", "PlSel.Dat"}) {
    const DWORD error = job.CopyFolderFiles(pattern, theIssueTable.SystemFolder, job.Folder(), 0, &failed);
    if (error != 0) {
      ShowDictionaryCopyError(job, error, "銘柄辞書保存");
      return 0;
    }
  }
  return 1;
}

int LoadDictionaryFiles(RunningDataJob& job) {
  CommitAtJobEnd commit(job, theIssueTable.SystemFolder);
  // Seven steps for the full set: MCode0 to MCode5 and PlSel.Dat.
  job.SetProgressRange(7);
  std::string failed;
  const DWORD error = InstallDictionarySet(job, job.Folder(), theIssueTable.SystemFolder, &failed);
  if (error != 0) {
    ShowDictionaryCopyError(job, error, "銘柄辞書復帰");
    return 0;
  }
  // The new files must be in place first: CheckMarketChanges reads the lists from the system
  // folder and compares them with the markets the issue table holds from before. Begin is not
  // called on this log, unlike in InstallDownloadedDictionary. A failed move shows its own box and
  // does not change the return value.
  MaintChangeLog unlogged;
  CheckMarketChanges(job, unlogged);
  return 1;
}

void CheckMarketChanges(RunningDataJob& job, MaintChangeLog& log) {
  CommitAtJobEnd commitPrices(job, theIssueTable.PriceFolder);
  CommitAtJobEnd commitMargins(job, theIssueTable.MarginFolder);
  job.HideStopButton();
  std::set<WORD> lists[6];
  std::size_t total = 0;
  // Market 4 has no list here, is left out of the progress range and is skipped in the loop.
  for (int market : {0, 1, 2, 3, 5}) lists[market] = DictionaryCodes(market, total);
  int range = 0;
  for (int market : {0, 1, 2, 3, 5}) range += theIssueTable.MarketIssueCount[market];
  job.SetProgressRange(range);
  for (int issue = 0; issue < theIssueTable.CodedIssueCount; ++issue) {
    const IssueEntry& entry = *IssueEntryTable[issue];
    if (entry.Market() == 4) continue;
    job.ShowIssueStatus(issue);
    const int moved = NewMarketOf(entry.Market(), entry.code, lists);
    // Only the files are renamed; the entry keeps its old market, which names the source path.
    if (moved >= 0) MoveIssueFiles(job, log, entry, static_cast<BYTE>(moved), entry.Market());
  }
}
