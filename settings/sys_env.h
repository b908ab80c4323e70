// The program-wide settings that have no record of their own, one namespace per profile section,
// named after the value; and the values the load derives. Loaded once when the main frame is
// built (LoadProfile), saved once when it is destroyed (SaveProfile); settings sheets edit them
// in memory between the two. The issue table's own settings are in issue_table_settings.h. Each
// value's default and range are its row in sys_env_profile.cpp ("Common"'s are in the program's
// table of that section, app/engine/common_profile.cpp).
#pragma once

#include <string>

#include "platform/win/types.h"
#include "settings/issue_table_settings.h"
#include "settings/profile_fields.h"

namespace SysEnv {
namespace Common {
extern std::string ActiveQueryName;  // the analysis query loaded at start
extern SHORT ActiveDat;              // current bar kind: 0 day, 1 week, 2 month
extern SHORT SelectInfoEnter;        // what Enter opens for the selected issue, 0-5
extern SHORT SelectInfoClick;        // what a double click opens, 0-5
extern COLORREF BrandMarkColor;
extern COLORREF WndBackColor;
extern COLORREF ListFontColor;
extern COLORREF ListBackColor;
extern COLORREF ListLineColor;
extern DWORD PrintMargineTop;  // millimetres
extern DWORD PrintMargineLeft;
extern DWORD PrintMargineBottom;
extern DWORD PrintMargineRight;
extern std::string PortalURL;  // base address of the finance portal, empty by default
}  // namespace Common
namespace Receive {
extern SHORT ReceiveChannel;
extern SHORT ReceiveLimit;
extern SHORT NagoyaTopPage;
extern SHORT AutoReceiveMode;  // 0 internal timer, 1 import at start, 2 import at start then shut down
extern DWORD code3;            // log in to the data service (the ticket is enabled)
extern DWORD AutoQuery;        // run the analysis query after the automatic import
extern DWORD AutoErrCall;
extern DWORD AutoSinyo;
extern SHORT AutoSinyoDay;
extern SHORT AutoTime;  // hour * 256 + minute of the automatic import
extern DWORD AutoDConv;
extern SHORT DConvItem;  // 0x1, 0x2, 0x4, 0x8: the formats of the day's conversion
extern char MDTFilePath[256];
extern DWORD CRCCheckFlg;
extern DWORD KehaiFlg;
extern std::string DownloadHost;  // host name of the download server, empty by default
}  // namespace Receive
namespace DEduvi {
extern WORD FlashTime;  // seconds a changed price's lamp blinks, 1-60 (the board's other values: CBoardLayout)
}  // namespace DEduvi
namespace MarketConditions {
extern COLORREF MktUpColor;
extern COLORREF MktDownColor;
extern COLORREF MktSameColor;
extern COLORREF MktIdleColor;
extern SHORT MktUpdateTime;  // seconds, 1-60
extern BYTE MktViewFlag;
}  // namespace MarketConditions
namespace TelopNews {
extern SHORT Size;
extern ProfileFont Font;
extern COLORREF FontColor;
extern COLORREF BackColor;
extern SHORT Speed;
extern SHORT Program_1;
extern SHORT Program_2;
extern SHORT Program_3;
}  // namespace TelopNews
namespace RealSort {
extern DWORD RSortAuto;
extern SHORT RSortInt;  // seconds, a multiple of 10 from 10 to 600
extern DWORD RSortRun;
}  // namespace RealSort
namespace Alarm {
extern char AlarmWaveUp[256];
extern char AlarmWaveDown[256];
}  // namespace Alarm
namespace HomeTrade {
extern DWORD HomeTradeFlg;
extern char BmpPath[256];
extern char URL[256];
}  // namespace HomeTrade
}  // namespace SysEnv

// Derived by the load, never stored.
extern char g_szAnalysisFolder[256];  // the price folder + "Sysdt/"
extern char g_szJournalFolder[256];   // the price folder + "Dealing/"
// The folders as the user last set them; the save writes these, the folders in effect change at
// the next start.
extern char g_szPriceFolderNew[256];
extern char g_szMarginFolderNew[256];
extern char g_szConvFolderNew[256];
extern std::string g_szHostSet;  // "origin" for Receive/Hosts 0, "test" otherwise
extern std::string g_strServiceId;
extern std::string g_strServicePassword;
extern DWORD g_bReceptionEnabled;  // 1 when both the id and the password are non-empty
// The account that every past-data request carries, kept by the service-account store.
extern std::string g_strPastDataId;
extern std::string g_strPastDataPassword;
extern DWORD g_nProgramVersion;    // 10005 after the load
