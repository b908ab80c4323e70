/*
 * Asks the link library to open the issue's page; any answer but 1 is a failure, whose last error
 * picks the message, a general one standing for the other codes.
 */
#include "realtime/home_page.h"

#include "libs/linkvault/linkvault.h"
#include "platform/win/user.h"
#include "platform/afx/wnd.h"
#include "platform/win/error.h"

BOOL ShowHomePage(CWnd* owner, WORD code) {
  if (LKQ_Browse(code) == 1) return TRUE;
  const char* text = "ホームページの表示に失敗しました。";
  switch (GetLastError()) {
    case LKQ_ERR_NOT_REGISTERED: text = "指定した銘柄のURLは登録されていません。"; break;
    case LKQ_ERR_NO_FILE: text = "URL登録ﾌｧｲﾙが見つかりません。"; break;
    case LKQ_ERR_BROWSER: text = "ブラウザの起動に失敗しました。"; break;
    default: break;
  }
  owner->MessageBox(text, "ホームページ情報", MB_OK | MB_ICONEXCLAMATION);
  return FALSE;
}
