/*
 * Reads a group file into CurrentGroupList and writes the marked entries of that list back as one.
 * Reading checks the size and the magic before it touches the list, then looks up each stored
 * market and code among the coded issues and counts those without a match. With markMode 1 the
 * list holds every coded issue and members are marked; otherwise it holds the members alone,
 * unmarked. Writing takes marked entries only, so a list read in the second way must be marked
 * before it is saved.
 */
#include "issuedata/engine/issue_group_file.h"

#include <cstdio>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "issuedata/engine/issue_table.h"
#include "issuedata/engine/running_data_job.h"
#include "platform/win/error.h"
#include "platform/win/paths.h"
#include "platform/win/safe_write.h"
#include "platform/win/user.h"

namespace {

// The file error numbers shown to the user.
constexpr int kErrorOpen = 1;
constexpr int kErrorDiskFull = 2;
constexpr int kErrorOther = 5;

// The low byte comes first: the bytes 34 12 (hex) give 0x1234. AppendLe16 writes the same order.
WORD LoadLe16(const BYTE* p) { return static_cast<WORD>(p[0] | p[1] << 8); }
void AppendLe16(std::vector<BYTE>& out, WORD v) {
  out.push_back(static_cast<BYTE>(v));
  out.push_back(static_cast<BYTE>(v >> 8));
}

void ShowGroupError(const char* format, int error) {
  char text[160];
  std::snprintf(text, sizeof text, format, error);
  MessageBox(0, text, kDataJobAppTitle, MB_OK | MB_ICONEXCLAMATION);
}

void ShowReadError(int error) {
  ShowGroupError("銘柄グループファイルの読み込みでエラーが発生しました。\n\n      < ｴﾗｰ No. %d >", error);
}

// A file refused for what it holds says which file and why beneath the error number.
void ShowRefusedFile(const std::string& path, std::size_t entries) {
  char text[1024];
  std::snprintf(text, sizeof text,
                "銘柄グループファイルの読み込みでエラーが発生しました。\n\n      < ｴﾗｰ No. %d >\n\n%s\n  (%zu 銘柄の記録があり、扱える %d 銘柄を超えています)",
                kErrorOther, path.c_str(), entries, kMaxIssues);
  MessageBox(0, text, kDataJobAppTitle, MB_OK | MB_ICONEXCLAMATION);
}

// The first coded issue of each market and code.
std::unordered_map<DWORD, WORD> CodedIssuesByKey() {
  std::unordered_map<DWORD, WORD> byKey;
  for (int i = 0; i < theIssueTable.CodedIssueCount; ++i) {
    const IssueEntry& issue = *IssueEntryTable[i];
    // The market sits above the 16 code bits, so equal codes of two markets stay apart: market 5
    // with code 1001 gives 0x503E9. emplace keeps the entry already there, so the lower index wins
    // for a repeated key.
    byKey.emplace(DWORD{issue.Market()} << 16 | issue.code, static_cast<WORD>(i));
  }
  return byKey;
}

// markMode 1 starts from every coded issue in table order, unmarked.
void ListAllCodedIssues() {
  for (int i = 0; i < theIssueTable.CodedIssueCount; ++i) {
    *CurrentGroupList[i] = GroupListEntry{static_cast<WORD>(i), 0};
  }
  theIssueTable.CurrentGroupCount = theIssueTable.CodedIssueCount;
}

}  // namespace

std::string GroupFilePath(const char* name) {
  return std::string(theIssueTable.SystemFolder) + (name ? name : "") + ".mgr";
}

WORD ReadGroupFile(const char* name, DWORD markMode) {
  std::vector<BYTE> bytes;
  if (!ReadWholeFile(GroupFilePath(name), bytes)) {
    const DWORD error = GetLastError();
    // A file that is missing or denied is shown as error 1, any other read failure as error 5.
    const bool notOpened =
        error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND || error == ERROR_ACCESS_DENIED;
    ShowReadError(notOpened ? kErrorOpen : kErrorOther);
    return kGroupReadFailed;
  }
  // The comparison keeps the unsigned subtraction from wrapping for a file shorter than the magic.
  // The division drops an incomplete last entry: 24 bytes leave 14 after the magic, which makes 3
  // entries.
  const std::size_t entries = bytes.size() > sizeof(IssueGroupFile)
                                  ? (bytes.size() - sizeof(IssueGroupFile)) / sizeof(IssueGroupFileEntry)
                                  : 0;
  // More entries than the table can hold issues is a damaged file, not a longer group.
  if (entries > static_cast<std::size_t>(kMaxIssues)) {
    ShowRefusedFile(SpeltOnDisk(GroupFilePath(name)), entries);
    return kGroupReadFailed;
  }
  // The length is tested first because memcmp reads 10 bytes; sizeof(IssueGroupFile) leaves out
  // the terminator of the constant.
  const bool magicMatches = bytes.size() >= sizeof(IssueGroupFile) &&
                            std::memcmp(bytes.data(), kIssueGroupMagic, sizeof(IssueGroupFile)) == 0;
  if (!magicMatches) {
    MessageBox(0, "銘柄グループファイルの読み込みでエラーが発生しました。", kDataJobAppTitle,
               MB_OK | MB_ICONEXCLAMATION);
    // Read as a group without members, so the old group's issues are not shown under this name.
    if (markMode == 1) {
      ListAllCodedIssues();
    } else {
      theIssueTable.CurrentGroupCount = 0;
    }
    return 0;
  }

  // The list is rebuilt only after the checks that return kGroupReadFailed, which is why such a
  // failure leaves it unchanged.
  if (markMode == 1) ListAllCodedIssues();
  const auto byKey = CodedIssuesByKey();
  WORD missing = 0;
  SHORT appended = 0;
  for (std::size_t e = 0; e < entries; ++e) {
    const BYTE* at = bytes.data() + sizeof(IssueGroupFile) + e * sizeof(IssueGroupFileEntry);
    const WORD market = LoadLe16(at);
    const WORD code = LoadLe16(at + 2);
    const auto found = byKey.find(DWORD{market} << 16 | code);
    if (found == byKey.end()) {
      ++missing;
      continue;
    }
    if (markMode == 1) {
      // In this mode the list position equals the issue index, so found->second addresses the
      // entry directly. A repeated issue is just marked again, while the other mode lists it
      // twice.
      CurrentGroupList[found->second]->marked = 1;
    } else if (appended < theIssueTable.IssueCount) {
      // Only IssueCount positions of the list exist; a file repeating issues stops there.
      *CurrentGroupList[appended++] = GroupListEntry{found->second, 0};
    }
  }
  if (markMode != 1) theIssueTable.CurrentGroupCount = appended;
  // At most 9999 entries are read, so the count cannot be mistaken for kGroupReadFailed.
  return missing;
}

DWORD WriteGroupFile(const char* name) {
  std::vector<BYTE> image(kIssueGroupMagic, kIssueGroupMagic + sizeof(IssueGroupFile));
  for (int pos = 0; pos < theIssueTable.CurrentGroupCount; ++pos) {
    const GroupListEntry& entry = *CurrentGroupList[pos];
    // With nothing marked, the file consists of the 10 magic bytes alone.
    if (entry.marked != 1) continue;
    const IssueEntry& issue = *IssueEntryTable[entry.issueIndex];
    AppendLe16(image, issue.Market());
    AppendLe16(image, issue.code);
  }
  SafeWriteStep failed;
  if (WriteFileSafely(GroupFilePath(name), image.data(), image.size(), true, failed)) return 1;
  // The error is fetched before anything else can change it. A full disk is tested last and so
  // overrides the number chosen by the failed step.
  const DWORD error = GetLastError();
  int shown = kErrorOther;
  if (failed == SafeWriteStep::Create) shown = kErrorOpen;
  if (error == ERROR_DISK_FULL || error == ERROR_HANDLE_DISK_FULL) shown = kErrorDiskFull;
  ShowGroupError("銘柄グループファイルの保存でエラーが発生しました。\n\n     < ｴﾗｰ No. %d >", shown);
  return 0;
}

DWORD SaveGroupFile(const std::string& name) { return WriteGroupFile(name.c_str()); }
