/*
 * Keeps the names of the selectable groups and switches the current group between them. Enumerate
 * gathers the built-in market groups and the titles of the group files; LoadGroup then fills
 * CurrentGroupList, through BuildMarketGroup for a built-in name or ReadGroupFile for another.
 * Since a switch renumbers the positions, the current issue's code and market are taken beforehand
 * and searched for again afterwards. RestoreCurrentGroup does the same rebuilding after a commit,
 * from a group file kept for that purpose. The list, marks and position are shared through
 * theIssueTable.
 */
#include "issuedata/engine/issue_group_list.h"

#include <cstdio>
#include <cstring>
#include <new>
#include <string_view>

#include "issuedata/engine/center_current.h"
#include "issuedata/engine/issue_group_file.h"
#include "issuedata/engine/issue_table.h"
#include "issuedata/engine/running_data_job.h"
#include "platform/win/files.h"
#include "platform/win/user.h"

CIssueGroupList g_issueGroupList;

// The order is fixed: the index of a name is the group number BuildMarketGroup expects, with 0 for
// all issues.
const char* const kBuiltInGroupNames[kBuiltInGroups] = {
    "全銘柄", "東証１部 (１)", "東証２部 (２)", "大証 (大)", "マザーズ (Ｍ)", "JASDAQ (JQ)"};

namespace {

// Markets of the built-in groups 1-5 and their bits in ManagedMarkets.
constexpr WORD kGroupMarkets[kBuiltInGroups - 1] = {0, 1, 2, 3, 5};

constexpr DWORD kSkippedAttributes = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                                     FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_TEMPORARY;
constexpr int kMaxExaminedFiles = 1000;

// The built-in names are compared first on loading, so a group file with such a title is not
// reached by that name.
int BuiltInIndex(const char* name) {
  for (int i = 0; i < kBuiltInGroups; ++i) {
    if (std::strcmp(name, kBuiltInGroupNames[i]) == 0) return i;
  }
  return -1;
}

// The file name without its extension.
std::string_view Title(std::string_view fileName) {
  // Only the last dot counts: "a.b.mgr" gives "a.b".
  const std::size_t dot = fileName.rfind('.');
  return dot == std::string_view::npos ? fileName : fileName.substr(0, dot);
}

void ClearAllMarks() {
  // This runs over all IssueCount slots, not just the current group, because entries behind a
  // shorter group may still carry marks. Slots without an entry are skipped.
  for (int i = 0; i < theIssueTable.IssueCount; ++i) {
    if (CurrentGroupList[i] != nullptr) CurrentGroupList[i]->marked = 0;
  }
}

bool AnyMarked() {
  for (int pos = 0; pos < theIssueTable.CurrentGroupCount; ++pos) {
    if (CurrentGroupList[pos]->marked) return true;
  }
  return false;
}

// The code and market of the issue at the current position; false when there is none.
bool CurrentIssueKey(WORD& code, BYTE& market) {
  const LONG pos = theIssueTable.CurrentGroupPos;
  // An empty list or a position outside it leaves code and market untouched.
  if (pos < 0 || pos >= theIssueTable.CurrentGroupCount) return false;
  const IssueEntry& issue = *IssueEntryTable[CurrentGroupList[pos]->issueIndex];
  code = issue.code;
  market = issue.Market();
  return true;
}

LONG FindIssuePos(WORD code, BYTE market) {
  for (int pos = 0; pos < theIssueTable.CurrentGroupCount; ++pos) {
    const IssueEntry& issue = *IssueEntryTable[CurrentGroupList[pos]->issueIndex];
    if (issue.code == code && issue.Market() == market) return pos;
  }
  // An issue that is not in the new list puts the position at the top, which is also the value for
  // an empty list.
  return 0;
}

// Tells how many issues of a group left the dictionary and saves the group without them under
// name.
void RewriteWithoutMissing(const char* name, WORD missing, DWORD markMode) {
  char text[200];
  std::snprintf(text, sizeof text, "辞書に存在しない銘柄が %d 個見つかりました。 グループファイルを更新します。",
                missing);
  MessageBox(0, text, kDataJobAppTitle, MB_OK | MB_ICONEXCLAMATION);
  // With markMode 1 the marks already are the members; with 0 every listed issue is one.
  if (markMode != 1) {
    // WriteGroupFile stores marked entries only, so the members are marked for the save and
    // cleared again below; left set, they would look like the user's own selection.
    for (int pos = 0; pos < theIssueTable.CurrentGroupCount; ++pos) CurrentGroupList[pos]->marked = 1;
  }
  WriteGroupFile(name);
  if (markMode != 1) ClearAllMarks();
}

}  // namespace

// The caller passes the code and market of the issue to return to, since its old position may no
// longer fit. A group from a file is read from kMaintGroupFileName, but when issues are missing it
// is saved under its own name.
void RestoreCurrentGroup(WORD code, BYTE market) {
  CIssueTable& table = theIssueTable;
  const int builtIn = BuiltInIndex(table.CurrentGroupName.c_str());
  if (builtIn >= 0) {
    BuildMarketGroup(static_cast<SHORT>(builtIn), 0);
  } else {
    const WORD missing = ReadGroupFile(kMaintGroupFileName, 0);
    if (missing == kGroupReadFailed) {
      // The list still names the issues of the table before the commit: all issues stand in.
      BuildMarketGroup(0, 0);
      table.CurrentGroupName = kBuiltInGroupNames[0];
    } else if (missing >= 1) {
      RewriteWithoutMissing(table.CurrentGroupName.c_str(), missing, 0);
    }
  }
  // The interim file is removed on every path, also for a built-in group, where it was not read.
  DeleteFile(GroupFilePath(kMaintGroupFileName));
  if (table.CurrentGroupCount > table.CodedIssueCount) table.CurrentGroupCount = table.CodedIssueCount;
  table.CurrentGroupPos = FindIssuePos(code, market);
}

CIssueGroupList::~CIssueGroupList() { Clear(); }

void CIssueGroupList::Clear() {
  for (char*& name : names_) {
    delete[] name;
    name = nullptr;
  }
  count_ = 0;
}

DWORD CIssueGroupList::GetName(SHORT index, char* out) const {
  // The full kGroupNameBytes are copied whatever the name's length, so out needs that much room.
  if (index < 0 || index >= count_ || names_[index] == nullptr) return 0;
  std::memcpy(out, names_[index], kGroupNameBytes);
  return 1;
}

DWORD CIssueGroupList::AddName(const char* name) {
  // The search for a duplicate comes before the limits, so a name already present succeeds even in
  // a full list. 0 means a full list, a name that leaves no room for its terminator, or no memory.
  for (int i = 0; i < count_; ++i) {
    if (std::strcmp(names_[i], name) == 0) return 1;
  }
  const std::size_t length = std::strlen(name);
  if (count_ >= kMaxGroupNames || length >= static_cast<std::size_t>(kGroupNameBytes)) return 0;
  if (names_[count_] == nullptr) names_[count_] = new (std::nothrow) char[kGroupNameBytes];
  if (names_[count_] == nullptr) return 0;
  std::memset(names_[count_], 0, kGroupNameBytes);
  std::memcpy(names_[count_], name, length);
  ++count_;
  return 1;
}

void CIssueGroupList::Enumerate() {
  Clear();
  AddName(kBuiltInGroupNames[0]);
  AddName(kBuiltInGroupNames[1]);
  // The first two groups are listed unconditionally, the rest by their market's bit: i = 5 looks
  // up market 5 and tests bit 0x20.
  for (int i = 2; i < kBuiltInGroups; ++i) {
    if (theIssueTable.ManagedMarkets & (DWORD{1} << kGroupMarkets[i - 1])) AddName(kBuiltInGroupNames[i]);
  }
  FileFinder finder;
  FileFindData found;
  const std::string pattern = std::string(theIssueTable.SystemFolder) + "*.mgr";
  int examined = 0;
  for (BOOL more = finder.FindFirst(pattern, found); more && examined < kMaxExaminedFiles;
       more = finder.FindNext(found)) {
    // Skipped files count as well, so the limit bounds the search itself and not the names found.
    ++examined;
    if (found.attributes & kSkippedAttributes) continue;
    const std::string title(Title(found.name));
    // A title too long for a name buffer could never be selected again; it is left out.
    if (title.size() >= static_cast<std::size_t>(kGroupNameBytes)) continue;
    // Long titles are already out, so a refusal here means a full list or no memory, and further
    // files would fare no better.
    if (!AddName(title.c_str())) break;
  }
}

DWORD CIssueGroupList::SelectGroup(const std::string& name, DWORD markMode) {
  return LoadGroup(name.c_str(), markMode);
}

DWORD CIssueGroupList::LoadGroup(const char* name, DWORD markMode) {
  CIssueTable& table = theIssueTable;
  // Unsaved marks are given up only on Yes. Any other answer keeps the group as it is, yet returns
  // 1 like a successful load.
  if (AnyMarked() && table.GroupMarksChanged == 1 &&
      MessageBox(0, "現在の銘柄選択内容を保存しなくてよろしいですか？", kDataJobAppTitle,
                 MB_YESNO | MB_ICONQUESTION) != IDYES) {
    return 1;
  }
  WORD code = 0;
  BYTE market = 0;
  // This has to come before the list is rebuilt, as the position then points at another issue.
  const bool hadCurrent = CurrentIssueKey(code, market);
  // The flag stays 0 while the list is being changed and is set again once the position fits the
  // new list.
  table.GroupListReady = 0;
  g_bCenterCurrent = 1;
  table.GroupMarksChanged = 0;
  ClearAllMarks();

  bool readFailed = false;
  const int builtIn = BuiltInIndex(name);
  if (builtIn >= 0) {
    BuildMarketGroup(static_cast<SHORT>(builtIn), markMode);
  } else {
    const WORD missing = ReadGroupFile(name, markMode);
    if (missing == kGroupReadFailed) {
      readFailed = true;
    } else if (missing >= 1) {
      RewriteWithoutMissing(name, missing, markMode);
    }
  }
  table.CurrentGroupPos = hadCurrent ? FindIssuePos(code, market) : 0;
  table.GroupListReady = 1;
  // After a failed read the former list and group name remain, but the marks have been cleared.
  if (readFailed) return 0;
  table.CurrentGroupName = name;
  return 1;
}

void BuildMarketGroup(SHORT index, DWORD markMode) {
  CIssueTable& table = theIssueTable;
  const int coded = table.CodedIssueCount;
  if (index < 0 || index >= kBuiltInGroups) {
    table.CurrentGroupCount = 0;
    return;
  }
  int start = 0;
  int end = coded;
  if (index >= 1) {
    // Coded issues are taken as lying market by market, so a group starts after the sum of those
    // before it. With counts of 1200, 500 and 600, index 3 covers 1700 up to but not including
    // 2300. Index 0 keeps the full range.
    for (int element = 0; element < index - 1; ++element) start += table.MarketIssueCount[element];
    end = start + table.MarketIssueCount[index - 1];
  }
  // Counts that run past the coded issues never index beyond them.
  if (start > coded) start = coded;
  if (end > coded) end = coded;
  if (markMode == 1) {
    // All coded issues are listed and those inside the range marked, so the user can add others to
    // the selection.
    for (int i = 0; i < coded; ++i) {
      *CurrentGroupList[i] = GroupListEntry{static_cast<WORD>(i), static_cast<WORD>(i >= start && i < end)};
    }
    table.CurrentGroupCount = static_cast<SHORT>(coded);
    return;
  }
  // The range is moved to the front of the list. If clamping made start and end equal, nothing is
  // written and the group is empty.
  for (int i = start; i < end; ++i) *CurrentGroupList[i - start] = GroupListEntry{static_cast<WORD>(i), 0};
  table.CurrentGroupCount = static_cast<SHORT>(end - start);
}
