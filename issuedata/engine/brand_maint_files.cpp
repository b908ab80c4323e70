// The data files of an issue under maintenance: its trend lines, price file and margin file are
// deleted or moved at once, while the dialogs run, each step in the run's change log so that the
// dictionary's commit and they stay one change.
#include <cstdio>
#include <string>

#include "issuedata/engine/brand_maint.h"
#include "issuedata/engine/issue_table.h"
#include "libs/slantbook/slantbook.h"
#include "platform/win/error.h"
#include "platform/win/files.h"
#include "platform/win/user.h"

namespace {

constexpr char kMaintFilesCaption[] = "銘柄メンテナンス";
constexpr char kTLineFile[] = "TLine.dat";

bool Missing(DWORD error) { return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND; }

bool TrendLineResultAccepted(int result) { return result == SB_OK || result == SB_NO_RECORD || result == SB_NO_FILE; }

void ShowNumbered(HWND owner, const char* format, int number, UINT type = MB_OK | MB_ICONEXCLAMATION) {
  char text[256];
  std::snprintf(text, sizeof text, format, number);
  MessageBox(owner, text, kMaintFilesCaption, type);
}

std::string TLinePath() { return std::string(theIssueTable.SystemFolder) + kTLineFile; }

// Moves a file to a path whose bucket folder may not exist yet; an existing target is never
// replaced (ERROR_ALREADY_EXISTS). TRUE, or FALSE with the last error (a missing source too).
BOOL MoveIntoBucket(MaintChangeLog& changes, const std::string& from, const std::string& to) {
  if (GetFileAttributes(from) == INVALID_FILE_ATTRIBUTES) return FALSE;
  const std::string bucket = to.substr(0, to.rfind('/'));
  if (GetFileAttributes(bucket) == INVALID_FILE_ATTRIBUTES && !CreateDirectory(bucket)) return FALSE;
  return changes.Move(from, to);
}

}  // namespace

void CBrandMaint::DeleteIssueFiles(SHORT recordIndex) {
  const BrandEditRecord& r = *records[recordIndex];
  changes.WillChange(TLinePath());
  const int lines = SB_OpenAndDeleteBrand(theIssueTable.SystemFolder, kTLineFile, TLineKey(r.code, r.Market()));
  if (!TrendLineResultAccepted(lines)) {
    ShowNumbered(owner, "トレンドラインのデータ削除に失敗しました。\n\n < ｴﾗｰNo. %d >", lines);
  }
  if (!changes.Remove(PriceFilePath(r.code, r.Market())) && !Missing(GetLastError())) {
    MessageBox(owner, "株価データの削除に失敗しました。", kMaintFilesCaption, MB_OK | MB_ICONEXCLAMATION);
  }
  if (!changes.Remove(MarginFilePath(r.code, r.Market())) && !Missing(GetLastError())) {
    MessageBox(owner, "信用残データの削除に失敗しました。", kMaintFilesCaption, MB_OK | MB_ICONEXCLAMATION);
  }
}

void CBrandMaint::MoveIssueFiles(WORD oldCode, BYTE oldMarket, WORD newCode, BYTE newMarket) {
  if (oldCode == newCode && oldMarket == newMarket) return;
  // With a new code the trend lines stay under the old one.
  if (oldCode == newCode) {
    changes.WillChange(TLinePath());
    const int lines = SB_OpenAndChangeMarket(theIssueTable.SystemFolder, kTLineFile, TLineKey(oldCode, oldMarket), newMarket);
    if (!TrendLineResultAccepted(lines)) {
      ShowNumbered(owner, "トレンドラインのデータ移動に失敗しました。\n\n < ｴﾗｰNo. %d >", lines);
    }
  }

  const std::string priceFrom = PriceFilePath(oldCode, oldMarket);
  const std::string priceTo = PriceFilePath(newCode, newMarket);
  if (!MoveIntoBucket(changes, priceFrom, priceTo)) {
    DWORD error = GetLastError();
    if (error == ERROR_ALREADY_EXISTS &&
        MessageBox(owner,
                   "すでに市場変更先の株価データファイルが存在します。\n株価データファイルの移動に失敗しました。\n\n"
                   "既存のファイルを破棄し、市場変更前のデータを有効にしますか？",
                   kMaintFilesCaption, MB_YESNO | MB_ICONQUESTION) == IDYES) {
      error = changes.Remove(priceTo) && changes.Move(priceFrom, priceTo) ? 0 : GetLastError();
    }
    if (error != 0 && error != ERROR_ALREADY_EXISTS && !Missing(error)) {
      ShowNumbered(owner, "株価データファイルの移動に失敗しました。\n\nファイルエラー = %d", static_cast<int>(error));
    }
  }

  if (!MoveIntoBucket(changes, MarginFilePath(oldCode, oldMarket), MarginFilePath(newCode, newMarket))) {
    const DWORD error = GetLastError();
    if (!Missing(error)) {
      ShowNumbered(owner, "信用残データファイルの移動に失敗しました。\n\nファイルエラー = %d", static_cast<int>(error));
    }
  }
}

void CBrandMaint::MoveFilesForTakeOver(SHORT recordIndex, SHORT sourceIndex) {
  const BrandEditRecord& source = *records[sourceIndex];
  const BrandEditRecord& target = *records[recordIndex];
  MoveIssueFiles(source.code, source.Market(), target.code, target.Market());
}
