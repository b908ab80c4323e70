/*
 * Sets up a new data root and brings the old root's system files into it. The two Create functions
 * build the folder tree and then call CopySystemFolder, which walks the source folder, skips
 * directories and the names that stay behind, and passes each remaining file to
 * CopySystemFilesChecked. That function first tries a copy that cannot overwrite, and asks the
 * user only when the target already exists. A refusal or failure concerns one file and does not
 * end the walk.
 */
#include "issuedata/engine/system_files.h"

#include <cstdio>
#include <filesystem>
#include <string_view>

#include "issuedata/engine/data_folder_tree.h"
#include "issuedata/engine/running_data_job.h"
#include "platform/win/error.h"
#include "platform/win/files.h"
#include "platform/win/paths.h"
#include "platform/win/text.h"
#include "platform/win/user.h"

namespace {

constexpr int kMaxSystemFiles = 10000;

// Whole names, compared without regard to case, so one spelling of each is enough.
constexpr const char* kNeverCopied[] = {".",           "..",           "errbrand.dat", "alarmhis.dat",
                                        "realtime.dat", "kbreal.dat",   "kbreal.hed",   "anadatad.dat",
                                        "anadatam.dat", "anadataw.dat", "tempgroup.tmp"};

// Indexed by the digit that follows "mcode" in the file name, so the order is fixed.
constexpr const char* kDictionaryKinds[6] = {"東証１部銘柄辞書ファイル", "東証２部銘柄辞書ファイル",
                                             "大証銘柄辞書ファイル",     "東Ｍ銘柄辞書ファイル",
                                             "ＨＣ銘柄辞書ファイル",     "ＪＱ銘柄辞書ファイル"};

bool EqualNoCase(std::string_view a, std::string_view b) { return Cp932CompareNoCase(a, b) == 0; }

// The result is a view into name and must not outlive it. "a.b.cdn" gives "cdn"; a name without a
// dot gives an empty view, which matches no kind.
std::string_view Extension(std::string_view name) {
  const std::size_t dot = name.rfind('.');
  return dot == std::string_view::npos ? std::string_view() : name.substr(dot + 1);
}

std::string SystemFolderOf(const std::string& root) {
  return root + kSystemFolderName + "/";
}

}  // namespace

const char* SystemFileKindName(const std::string& fileName) {
  const std::string_view extension = Extension(fileName);
  if (EqualNoCase(extension, "cdn")) return "検索条件ファイル";
  if (EqualNoCase(extension, "mgr")) return "銘柄グループファイル";
  // The length test comes first so that index 5 exists. "MCODE3.DAT" passes and picks entry 3;
  // what follows the digit is not looked at, but a ".cdn" or ".mgr" ending has already been
  // decided above.
  if (fileName.size() >= 6 && EqualNoCase(std::string_view(fileName).substr(0, 5), "mcode") &&
      fileName[5] >= '0' && fileName[5] <= '5') {
    return kDictionaryKinds[fileName[5] - '0'];
  }
  if (EqualNoCase(fileName, "plsel.dat")) return "データ変換銘柄情報ファイル";
  if (EqualNoCase(fileName, "sylist.dat")) return "信用残リストファイル";
  if (EqualNoCase(fileName, "urldata.udb")) return "ホームページアドレスファイル";
  return "システム設定ファイル";
}

int IsCopyableSystemFile(const std::string& fileName) {
  for (const char* name : kNeverCopied) {
    if (EqualNoCase(fileName, name)) return 0;
  }
  return 1;
}

int CopySystemFilesChecked(const std::string& fileName, const std::string& sourceFolder,
                           const std::string& targetFolder, BOOL installing) {
  const std::string source = sourceFolder + fileName;
  const std::string target = targetFolder + fileName;
  const char* kind = SystemFileKindName(fileName);
  // The user hears why a file did not arrive: the target folder may be missing or read-only.
  const auto failed = [&](DWORD error) {
    char text[512];
    std::snprintf(text, sizeof text, "%s %sファイルのコピーに失敗しました。\n\nエラーコード = %ld", kind,
                  fileName.c_str(), static_cast<long>(error));
    MessageBox(0, text, kDataJobAppTitle, MB_OK | MB_ICONEXCLAMATION);
    return -1;
  };
  // TRUE makes the copy fail when the target exists, so the copy itself detects that case and no
  // earlier check can go stale.
  if (CopyFile(source, target, TRUE)) return 1;
  // The error is saved at once because the attribute query below sets its own. When the source
  // exists or cannot be looked at, the box shows this copy error, not the later one.
  if (const DWORD error = GetLastError(); error != ERROR_FILE_EXISTS) {
    // Only a file that is not there is nothing to copy: one the user may not read or look at (in a
    // program folder of another account's) did not arrive.
    if (GetFileAttributes(source) != INVALID_FILE_ATTRIBUTES) return failed(error);
    const DWORD lookup = GetLastError();
    return lookup == ERROR_FILE_NOT_FOUND || lookup == ERROR_PATH_NOT_FOUND ? 1 : failed(error);
  }

  // Zeroed so that a time left unfilled prints as zeros.
  SYSTEMTIME from{}, to{};
  GetFileLastWriteTime(source, from);
  GetFileLastWriteTime(target, to);
  // Both texts are filled by the same argument list, so each must keep the order kind, name,
  // source date, target date.
  const char* format =
      installing ? "%s  %sはすでにデータフォルダに存在します。ファイルを上書きコピーしますか？\n\n"
                   "インストールされたファイル\t %d年 %d月 %02d日\n\n既存のフォルダのファイル　\t %d年 %d月 %02d日"
                 : "%s  %sは新しいフォルダに存在します。ファイルを上書きコピーしますか？\n\n"
                   "現在使用中のファイル\t %d年 %d月 %02d日\n\n新しいフォルダのファイル\t %d年 %d月 %02d日";
  char text[1024];
  std::snprintf(text, sizeof text, format, kind, fileName.c_str(), from.wYear, from.wMonth, from.wDay, to.wYear,
                to.wMonth, to.wDay);
  if (MessageBox(0, text, kDataJobAppTitle, MB_YESNO | MB_ICONQUESTION) != IDYES) return 0;
  return CopyFile(source, target, FALSE) ? 1 : failed(GetLastError());
}

void CopySystemFolder(const std::string& targetRoot, const std::string& sourceRoot) {
  const std::string source = SystemFolderOf(sourceRoot);
  const std::string target = SystemFolderOf(targetRoot);
  // A folder copied onto itself would only ask to overwrite every file with itself.
  std::error_code ignored;
  // If the comparison fails, for example because a folder is missing, equivalent returns false and
  // the walk goes ahead.
  if (std::filesystem::equivalent(ResolvePath(source), ResolvePath(target), ignored)) return;
  FileFinder finder;
  FileFindData found;
  int copied = 0;
  for (BOOL more = finder.FindFirst(source + "*.*", found); more && copied < kMaxSystemFiles;
       more = finder.FindNext(found)) {
    if ((found.attributes & FILE_ATTRIBUTE_DIRECTORY) || !IsCopyableSystemFile(found.name)) continue;
    CopySystemFilesChecked(found.name, source, target, FALSE);
    // Counts files attempted, including those refused or failed; skipped entries do not use up the
    // limit.
    ++copied;
  }
}

void CreatePriceFolderTreeAndCopy(const std::string& newRoot, const std::string& oldRoot) {
  // The tree comes first because CopySystemFolder creates no folders of its own.
  CreateDataFolderTree(newRoot, DATA_TREE_PRICE);
  CopySystemFolder(newRoot, oldRoot);
}

void CreateMarginFolderTreeAndCopy(const std::string& newRoot, const std::string& oldRoot) {
  CreateDataFolderTree(newRoot, DATA_TREE_MARGIN);
  CopySystemFolder(newRoot, oldRoot);
}
