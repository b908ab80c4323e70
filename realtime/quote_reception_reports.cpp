// The companion's reports on reception: its log-in and log-out, and its failures, turned into
// status texts, boxes, stops and restarts of reception.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <span>

#include "platform/afx/wnd.h"
#include "platform/win/clock.h"
#include "platform/win/message_queue.h"
#include "platform/win/messages.h"
#include "platform/win/user.h"
#include "protocol/messages.h"
#include "realtime/engine/quote_state.h"
#include "realtime/maint_info_wnd.h"
#include "realtime/norrow_link.h"
#include "realtime/quote_reception.h"
#include "realtime/reception_state.h"
#include "settings/product_title.h"
#include "settings/sys_env.h"

namespace {

// What a report does besides its status text, in this order: stop reception before the text,
// log in or out, stop after it, start again, then the box.
enum : unsigned {
  kStopFirst = 1,
  kSetLoggedIn = 2,   // the log-in error state cleared, logged in
  kSetLoggedOut = 4,  // logged in := 0
  kStopAfter = 8,
  kStartAgain = 16,
};

struct Reaction {
  LPARAM code;
  const char* status;
  unsigned steps;
  const char* box;  // nullptr: none
};

constexpr WPARAM kPhaseStatus = 0;
constexpr WPARAM kPhaseLogin = 21;
constexpr WPARAM kPhaseRequest = 23;
constexpr WPARAM kPhaseLocal = 24;
constexpr WPARAM kPhasePastData = 30;
constexpr WPARAM kPhaseDailyData = 31;
constexpr WPARAM kPhaseAdvert = 46;
constexpr WPARAM kPhaseConnectionLost = 50001;
// The service refused the account: 31000, and 31001 as the companion reports it.
constexpr LPARAM kAccountRefused = 31000;
constexpr LPARAM kAccountRefusedById = 31001;

constexpr Reaction kStatusReports[] = {
    {1001, "ログインできました。", kSetLoggedIn, nullptr},
    {1002, "ログアウトできました。", kSetLoggedOut, nullptr},
    {1008, "ファイルのダウンロードができませんでした。", 0, nullptr},
    {50004, "認証失敗です。", 0, nullptr},
    {50005, "サーバーへの接続失敗です。", 0, nullptr},
    {50006, "サーバーへの認証失敗です。", 0, nullptr},
    {50007, "インターネット接続タイムアウトです。", 0, nullptr},
    {50008, "SSL通信失敗です。", 0, nullptr},
    {50011, "親プログラムがインストールされていません。", 0, nullptr},
    {50012, "親プログラムが起動されていません。", 0, nullptr},
    {50013, "ネットワークが未接続です", kStopAfter, nullptr},
    {50017, "Zuduzudeが起動できません。", 0, nullptr},
};

constexpr Reaction kLoginFailures[] = {
    {12002, "インターネット接続タイムアウトです。[2]", 0, nullptr},
    {12007, "インターネットに接続が出来ません。(7)", kStopFirst,
     "インターネットに接続が出来ません。[7]\n時間をおいて再度受信の開始をお願いします。"},
    {12029, "インターネットに接続できません。(29)", 0, nullptr},
    {12152, "サーバーからの応答がありません。(152)", 0, nullptr},
    {12163, "インターネット回線が切断されました。(163)", 0, nullptr},
    {31100, "Ｓキーコードエラーです。", kStopFirst | kSetLoggedOut,
     "キーコードが違います。\n再度受信開始ボタンをクリックしてください"},
    {31101, "Ｓキーコードの有効期限切れです。", kSetLoggedOut | kStopAfter | kStartAgain, nullptr},
};

constexpr Reaction kRequestFailures[] = {
    {12002, "接続タイムアウトエラーです", 0, nullptr},
    {12005, "無効なURLです。", kStopAfter, "無効なURLです。(5)"},
    {12007, "ＤＮＳエラーです。", 0, nullptr},
    {12010, "要求パラメータが不正です。", 0, nullptr},
    {12012, "インターネット接続が途切れました。", 0, nullptr},
    {12015, "ログインできませんでした。", 0, nullptr},
    {12029, "サーバーに接続ができませんでした。", 0, nullptr},
    {12031, "サーバーからの接続が切れました。", 0, nullptr},
    {12038, "SSLホスト名が一致しません。", kStopAfter, "SSLホスト名が一致しません。(38)"},
    {12044, "サーバーからのクライアント認証要求がありました。", kStopAfter,
     "サーバーからのクライアント認証要求がありました。(44)"},
    {12045, "認証機関の情報が無効です。", kStopAfter, "認証機関の情報が無効です。(45)"},
    {12152, "サーバーからの応答がありませんでした。", 0, nullptr},
    {12163, "インターネット接続が失われました。", 0, nullptr},
    {12164, "接続要求がサーバーに届きませんでした。", 0, nullptr},
    {12169, "SSL認証ができませんでした。", kStopAfter, "SSL認証ができませんでした。(169)"},
    {31100, "Ｓキーコードエラーです。", kStopAfter,
     "サーバーに接続できませんでした。\n恐れ入りますが再度受信開始ボタンをクリックして受信を開始してください"},
    {31200, "要求パラメータが不正です。", 0, nullptr},
    {31201, "該当するデータがありません。", 0, nullptr},
    {31202, "受信データが正しくありません", 0, nullptr},
    {31998, "証券取引所からのデータがありません。", kStopAfter,
     "証券取引所からのデータがありません。\n時間をおいて再度受信の開始をお願いします。"},
    {31999, "株価サーバーの異常です。", kStopAfter,
     "現在サーバーの障害により受信できません。\n時間をおいて再度受信の開始をお願いします。"},
    // The companion's 50-second guard: reception goes on.
    {kBulkTooSoon, "時間待ちしています", 0, nullptr},
};

constexpr Reaction kConnectionLossTexts[] = {
    {12002, "インターネット接続タイムアウトです。", 0, nullptr},
    {12005, "無効なURLです。", 0, nullptr},
    {12007, "ＤＮＳエラーです。", 0, nullptr},
    {12010, "要求項目の長さが正しくありません。", 0, nullptr},
    {12012, "インターネット接続が途切れました。", 0, nullptr},
    {12015, "ログインできませんでした。", 0, nullptr},
    {12029, "サーバーに接続ができませんでした。", 0, nullptr},
    {12031, "サーバーからの接続が切れました。", 0, nullptr},
    {12038, "SSLホスト名が一致しません。", 0, nullptr},
    {12044, "サーバーからのクライアント認証要求がありました。", 0, nullptr},
    {12045, "認証機関の情報が無効です。", 0, nullptr},
    {12150, "要求ヘッダがありません。", 0, nullptr},
    {12152, "サーバーからの応答がありませんでした。", 0, nullptr},
    {12154, "要求方法が不正です。", 0, nullptr},
    {12155, "ヘッダが既に存在しています。", 0, nullptr},
    {12161, "クッキーを確認出来ませんでした。", 0, nullptr},
    {12162, "クッキーを送出できませんでした。", 0, nullptr},
    {12163, "インターネット接続が失われました。", 0, nullptr},
    {12164, "接続要求がサーバーに届きませんでした。", 0, nullptr},
    {12169, "SSL認証ができませんでした。", 0, nullptr},
};

const Reaction* Find(std::span<const Reaction> reactions, LPARAM code) {
  for (const Reaction& r : reactions) {
    if (r.code == code) return &r;
  }
  return nullptr;
}

// A code the tables do not list: its texts with the number formatted in.
struct OtherTexts {
  char status[128] = {};
  char box[192] = {};
};
Reaction Other(OtherTexts& texts, const char* statusFormat, long number, unsigned steps,
               const char* boxFormat = nullptr) {
  std::snprintf(texts.status, sizeof texts.status, statusFormat, number);
  if (boxFormat != nullptr) std::snprintf(texts.box, sizeof texts.box, boxFormat, number);
  return Reaction{0, texts.status, steps, boxFormat != nullptr ? texts.box : nullptr};
}

// A box's loop may close the host window, and the host with it: after one, a report goes on only
// while the window is there.
bool Closed(HWND window) { return !::IsWindow(window); }

void React(CWnd& window, ReceptionHost& host, const Reaction& reaction) {
  const HWND self = window.m_hWnd;
  if (reaction.steps & kStopFirst) host.StopReceiving();
  if (reaction.status != nullptr) ShowPanelStatus(reaction.status);
  if (reaction.steps & kSetLoggedIn) {
    g_pNorrowLink->SetLoginError(0);
    g_pNorrowLink->SetLoggedIn(1);
  }
  if (reaction.steps & kSetLoggedOut) g_pNorrowLink->SetLoggedIn(0);
  if (reaction.steps & kStopAfter) host.StopReceiving();
  if (reaction.steps & kStartAgain) host.StartReceiving();
  if (reaction.box != nullptr && !Closed(self)) {
    window.MessageBox(reaction.box, kProductTitle, MB_OK | MB_ICONEXCLAMATION);
  }
}

// True while the question of a refused account, or the settings sheet it opened, is up.
bool g_accountQuestionOpen = false;

// The service refused the account: no further log-in until the user has set the account again.
// The companion may report the refusal again while the question is up (its retries reach the
// question's own loop): those set the state again, and the one question stays the only one.
void AccountRefused(CWnd& window, ReceptionHost& host) {
  const HWND self = window.m_hWnd;
  ShowPanelStatus("ログインエラーです。");
  g_pNorrowLink->SetLoggedIn(0);
  g_pNorrowLink->SetLoginError(1);
  host.StopReceiving();
  if (g_accountQuestionOpen) return;
  g_accountQuestionOpen = true;
  struct QuestionDone {
    ~QuestionDone() { g_accountQuestionOpen = false; }
  } done;
  const int answer = window.MessageBox(
      "ﾙﾒｸｽﾁｹｯﾄ情報が無効でログインできません。\n株価データは受信できません。\nﾙﾒｸｽﾁｹｯﾄ情報を今直ぐ設定しますか。",
      kProductTitle, MB_YESNO | MB_ICONEXCLAMATION);
  if (Closed(self) || answer != IDYES) return;
  host.SetAccountAndLogIn();
}

// The connection was lost: reception stops, and starts again at once while it is wanted.
void ConnectionLost(CWnd& window, ReceptionHost& host, LPARAM code) {
  const HWND self = window.m_hWnd;
  host.StopReceiving();
  OtherTexts other;
  const Reaction* listed = Find(kConnectionLossTexts, code);
  ShowPanelStatus(listed != nullptr ? listed->status
                                    : Other(other, "その他エラー(HTTPステータスコード:%ld)", static_cast<long>(code), 0).status);
  if (g_nReceiveState != 1) return;
  Sleep(2000);
  if (Closed(self)) return;
  g_dMarketVolumeSum = 0;
  host.StartReceiving();
  if (Closed(self)) return;
  ShowPanelStatus(g_bReceptionEnabled ? "受信を再開します。" : "受信を停止しました。");
}

}  // namespace

void QuoteReception::OnSessionReport(LPARAM state) {
  if (state == kLoggedIn) {
    ShowPanelStatus("ログインしました。");
    g_pNorrowLink->SetLoggedIn(1);
    g_bLoggedInOnce = 1;
  } else if (state == kLoggedOut) {
    ShowPanelStatus("ログアウトしました。");
    g_pNorrowLink->SetLoggedIn(0);
  }
}

void QuoteReception::OnCompanionFailed(WPARAM phase, LPARAM code) {
  // The companion's codes are 32-bit numbers; a wider value from a damaged peer is held inside
  // that range before any arithmetic on it.
  const long number = static_cast<long>(std::clamp<LPARAM>(code, INT32_MIN, INT32_MAX));
  OtherTexts texts;
  Reaction other{};
  const Reaction* listed = nullptr;
  switch (phase) {
    case kPhaseStatus:
      listed = Find(kStatusReports, code);
      if (listed == nullptr) other = Other(texts, "その他のエラー:(%ld)", number, 0);
      break;
    case kPhaseLogin:
      if (code == kAccountRefused || code == kAccountRefusedById) {
        AccountRefused(m_window, m_host);
        return;
      }
      listed = Find(kLoginFailures, code);
      if (listed == nullptr) {
        other = Other(texts, "ログイン処理に関するその他エラーです。(%ld)", number, kStopFirst,
                      "ログイン処理においてエラーが発生しました。[%ld]\n時間をおいて再度受信の開始をお願いします。");
      }
      break;
    case kPhaseRequest:
      listed = Find(kRequestFailures, code);
      if (listed == nullptr) {
        const char* text = "受信時におけるその他エラーです。(%ld)";
        other = Other(texts, text, number - 12000, kStopAfter, text);
      }
      break;
    case kPhaseLocal:
      other = Reaction{code, code == 60005 ? "ローカルコンピュータの異常です。" : nullptr, kStopAfter, nullptr};
      break;
    case kPhasePastData:
      other = Other(texts, "過去データ取得エラー,銘柄コード=%ld", number / 10000, 0);
      break;
    case kPhaseDailyData:
      other = Other(texts, "日々データ取得エラー,銘柄コード=%ld", number, 0);
      break;
    case kPhaseAdvert:
      other = Reaction{code, "広告画面表示", kStopFirst, nullptr};
      break;
    case kPhaseConnectionLost:
      ConnectionLost(m_window, m_host, code);
      return;
    default:
      return;
  }
  React(m_window, m_host, listed != nullptr ? *listed : other);
}
