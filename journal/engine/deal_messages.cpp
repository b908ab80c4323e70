/*
 * Turns message codes and failed reads into texts with button styles and shows them in a message
 * box. A code goes through DealMessageOf to a DealMessage, and ShowDealMessage passes that to
 * MessageBox. Most texts are literals, but those naming a path or a reason are built when asked
 * for, from the trade book's last error or the file wrapper's text. Built texts share one buffer,
 * so such a message has to be shown before the next one is built.
 */
#include "journal/engine/deal_messages.h"

#include <string>

#include "journal/engine/deal_book.h"
#include "platform/win/registry_store.h"
#include "platform/win/text.h"
#include "platform/win/user.h"
#include "widgets/engine/posix_file.h"

namespace {

constexpr UINT kOk = MB_OK | MB_ICONEXCLAMATION;

// The engine's own refusals have no entry in the file wrapper's table.
const char* FileErrorText(LONG error) {
  // The error selects just the engine's two own refusals; for other values the text is the
  // wrapper's at this moment, so ask before another file operation.
  if (error == CDealBook::kNotOurFile) return "売買データファイルの形式が正しくないか、ファイルが壊れています。";
  if (error == CDealBook::kPasswordRefused) return "入力されたパスワードは、間違っています。";
  return g_PosixFile.ErrorText();
}

// A text built from the moment's state, kept until the next message is made.
const char* Composed(std::string text) {
  // DealMessage carries a bare pointer, so the string must outlive this call; the next composed
  // text overwrites it.
  static std::string kept;
  kept = std::move(text);
  return kept.c_str();
}
}  // namespace

DealMessage DealMessageOf(int code) {
  switch (code) {
    case 10:
      return {"個別リストに切り替える場合は、総合リストでのカーソル行の銘柄が対象となります。\n\n"
              "カーソル行の銘柄を確認して、もう一度実行してください。",
              kOk};
    case 11: return {"指定したレコードは履歴レコードです。\n履歴レコードは記帳する事ができません。", kOk};
    // Reads lastError at the time of the call, so the message has to be made before another
    // operation on the book replaces it.
    case 20: return {FileErrorText(g_dealBook.lastError), kOk};
    case 23:
      return {Composed(std::string("資産管理の設定を保存できませんでした。前回の設定が残っています。\n\n") +
                       Utf8ToCp932(RegistryFilePath()) + "\n" + g_PosixFile.ErrorText()),
              kOk};
    case 21:
      return {"手数料ﾌｫｰﾑのファイル（EntrustCharge.mst）を読み込めませんでした。\n\n"
              "ファイルはそのまま残します。手数料ﾒﾝﾃﾅﾝｽで手数料ﾌｫｰﾑを変更して終了したときに書き直します。",
              kOk};
    case 30:
      // Three buttons, but ChangePassword goes on only for Yes; No and Cancel both leave the
      // password as it is.
      return {"現在選択されている売買データは、既にパスワードが設定されています。\n\nパスワードを変更しますか？",
              MB_YESNOCANCEL | MB_ICONQUESTION};
    case 31: return {"入力されたパスワードは、間違っています。\n\nパスワードをの変更は失敗しました。", kOk};
    case 32: return {"入力されたパスワードは、間違っています。\n\n売買データの読み込みは失敗しました。", kOk};
    case 41: return {"メモリを確保することができませんでした。", kOk};
    case 50:
      return {"選択されている売買データは、内容が更新されています。\n\n売買データを保存しますか？", MB_YESNO | MB_ICONQUESTION};
    case 51: return {"売買データファイルを選択してください。", kOk};
    case 52:
      return {"レコードが最大数を超えてしまいますので、\nこれ以上売買データを追加する事はできません。\n"
              "新しい売買データを作成してください。",
              kOk};
    // An unknown code still yields a valid text and an OK button, so callers need no check for
    // null.
    default: return {"?", kOk};
  }
}

DealMessage UnreadableTradeFileMessage(const char* path, LONG error) {
  return {Composed(std::string("売買データファイルを読み込めませんでした。\n\n") + path + "\n" + FileErrorText(error) +
                   "\n\nファイルはそのまま残します。新しい売買データで開始します。"),
          kOk};
}

int ShowDealMessage(const DealMessage& m) { return MessageBox(0, m.text, kDealCaption, m.style); }

int ShowDealMessage(int code) {
  return ShowDealMessage(DealMessageOf(code));
}
