// The values that the system settings sheet edits, one record per page, and the two plain steps
// around the sheet: the copy of the program-wide settings into the records before it runs and the
// copy back after OK. Nothing here touches the registry; the profile save at exit stores what the
// copy back left in memory.
#pragma once

#include <array>
#include <string>

#include "platform/win/types.h"

// ﾌｫﾙﾀﾞ: the folders as the user last set them (each ending in '/'), not the folders in effect.
struct FolderPageValues {
  std::string priceFolder;
  std::string marginFolder;
  std::string convFolder;

  bool operator==(const FolderPageValues&) const = default;
};

// ﾙﾒｸｽﾁｹｯﾄ情報: the data-service account and the log-in check ("Receive"/"code3").
struct AccountPageValues {
  std::string id;
  std::string password;
  int login = 0;

  bool operator==(const AccountPageValues&) const = default;
};

// 自動機能: the automatic import and the work after it.
struct AutoPageValues {
  int autoReceive = 0;
  int autoSinyo = 0;  // carried unchanged
  int autoDConv = 0;
  int mode = 0;  // 0 internal timer, 1 import at start, 2 import at start then shut down
  int hour = 0;
  int minute = 0;
  int dayIndex = 0;  // "AutoSinyoDay" + 1, carried unchanged
  std::array<int, 4> convItems{};  // the format boxes of "DConvItem" bits 0x1, 0x2, 0x4, 0x8
  int autoQuery = 0;

  bool operator==(const AutoPageValues&) const = default;
};

// 操作: what Enter and a double click open, and the list colours.
struct OperationPageValues {
  int enterAction = 0;
  int clickAction = 0;
  // Cursor issue, marked issue, window background, list font, list background, ruled lines.
  std::array<COLORREF, 6> colors{};

  bool operator==(const OperationPageValues&) const = default;
};

// 管理市場: the market boxes in page order (東証１部, 東証２部, 大証, 東証Ｍ, ＪＱ) and the margin box.
struct MarketsPageValues {
  std::array<int, 5> markets{};
  int marginData = 0;

  bool operator==(const MarketsPageValues&) const = default;
};

// 株価ﾎﾞｰﾄﾞ: the stock board's display settings.
struct BoardPageValues {
  // 背景, 始値, 高値, 安値, 現値, 前日比[上], 前日比[下], 比率[同], 当日比[上], 当日比[下],
  // 出来高[前場], 出来高[大引], 時間, 文字.
  std::array<COLORREF, 14> colors{};
  int boardSize = 0;  // combo index; -1 (the font's size) selects nothing and stays
  int flashTime = 0;  // seconds, 1-60
  int changeBase = 0;  // 0 前日比, 1 当日比
  int split = 0;       // 上下分離ｸﾞﾗﾌ
  int raised = 0;      // 立体ｸﾞﾗﾌ
  int ratio = 0;       // 0 差額, 1 比率
  int timeOrVolume = 0;
  DWORD readRDatFlg = 0;  // carried unchanged

  bool operator==(const BoardPageValues&) const = default;
};

// 総合市況: the market overview.
struct OverviewPageValues {
  std::array<COLORREF, 4> colors{};  // 上昇, 下降, 変化なし, 出来ず
  int updateTime = 0;  // seconds, 1-60
  int pie = 0;         // 0 棒ｸﾞﾗﾌ, 1 円ｸﾞﾗﾌ
  int today = 0;       // 0 前日比, 1 当日比
  int count = 0;       // 0 ﾊﾟｰｾﾝﾄ, 1 銘柄数

  bool operator==(const OverviewPageValues&) const = default;
};

// ｱﾗｰﾑ・ｿｰﾄ: price alarms and the board's automatic sort.
struct WatchPageValues {
  int alarmWatch = 0;
  int alarmUpdate = 0;
  int alarmJump = 0;
  std::string waveUp;
  std::string waveDown;
  int sortAuto = 0;
  int sortKind = 0;
  int sortRank = 0;
  int sortRun = 0;
  int sortInterval = 0;  // seconds, 10-600 in steps of 10

  bool operator==(const WatchPageValues&) const = default;
};

// 印刷: top, left, bottom and right paper margins in millimetres.
struct PrintPageValues {
  std::array<int, 4> margins{};

  bool operator==(const PrintPageValues&) const = default;
};

// ﾎｰﾑﾄﾚｰﾄﾞ: the home-trade button of the info panel.
struct HomeTradePageValues {
  int enabled = 0;
  std::string url;
  std::string bmpPath;

  bool operator==(const HomeTradePageValues&) const = default;
};

struct SysEnvSheetValues {
  FolderPageValues folders;
  AccountPageValues account;
  AutoPageValues automatic;
  OperationPageValues operation;
  MarketsPageValues markets;
  BoardPageValues board;
  OverviewPageValues overview;
  WatchPageValues watch;
  PrintPageValues print;
  HomeTradePageValues homeTrade;

  bool operator==(const SysEnvSheetValues&) const = default;
};

// The settings in memory as the pages show them.
SysEnvSheetValues ReadSysEnvSheetValues();
// Writes the pages' values back into the settings. The account, its password and the log-in check
// replace the settings only where they differ; when any of them changed, reception is enabled
// exactly when both texts are non-empty and the result is true (the caller then clears the
// companion link's log-in error). False when the account was left as it was.
bool WriteSysEnvSheetValues(const SysEnvSheetValues& values);
