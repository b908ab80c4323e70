/*
 * Gives each message code of the bookkeeping dialog its text and, in a separate switch, its
 * buttons and icon, so a new question needs a case in both functions or it appears with a plain OK
 * and the exclamation icon.
 */
#include "journal/bookkeep_messages.h"

#include "journal/engine/deal_messages.h"
#include "platform/afx/wnd.h"
#include "platform/win/user.h"

const char* BookkeepMessageText(int code) {
  switch (code) {
    case 1: return "未確定に戻します。 よろしいですか？";
    case 2: return "銘柄名・株数が設定されていません。\n\n設定後にもう一度実行してください。";
    case 3: return "売買データの追加に失敗しました。";
    // The text belongs to the engine's message table, so a change to its entry 52 shows up here as
    // well.
    case 4: return DealMessageOf(52).text;
    case 5: return "合算する同一銘柄の保有株は有りません。";
    case 6: return "合算は実行されませんでした。";
    case 7: return "現渡しする現物保有株は有りません。";
    case 8: return "現渡しする現物保有株数が足りません。";
    case 9: return "分割は実行されませんでした。";
    case 31:
      return "「現引き」が選択されました。\n現物として決済（確定）する場合は、[はい]をクリックしてください。\n"
             "現物として保有する場合は、[いいえ]をクリックしてください。";
    case 32:
      return "「現渡し」が選択されました。\nリストから現渡しする現物保有株を選択してください。\n"
             "選択された現物保有株の買い単価を用いて現物決済されます。\nよろしければ[ＯＫ]をクリックしてください。";
    case 33: return "「現渡し」するための必要株数が足りませんでした。";
    case 40:
      return "選択された銘柄は、銘柄辞書に登録されていません。\n市場変更の可能性が有りますので、同じコード番号の\n"
             "銘柄を検索します。\nよろしければ[ＯＫ]をクリックしてください。";
    case 41:
      return "コード番号で検索しましたが、同じ番号の銘柄は\n見つかりませんでした。\nこの銘柄は、放送されていない様ですので、"
             "このまま\nご利用ください。";
    default: return "?";
  }
}

UINT BookkeepMessageStyle(int code) {
  switch (code) {
    case 1:
    case 40: return MB_YESNO | MB_ICONQUESTION;
    case 31: return MB_YESNOCANCEL | MB_ICONQUESTION;
    case 32: return MB_OKCANCEL | MB_ICONQUESTION;
    default: return MB_OK | MB_ICONEXCLAMATION;
  }
}

// Code 31 can come back as IDYES, IDNO or IDCANCEL, so testing for IDYES alone would merge two
// different answers.
int ShowBookkeepMessage(CWnd* dialog, int code) {
  return dialog->MessageBox(BookkeepMessageText(code), "記帳", BookkeepMessageStyle(code));
}
