/*
 * Holds the storage of the program-wide settings and of the folder and account values beside them;
 * there is no logic here. Numbers start at 0 and texts empty, and a setting gets its default only
 * when its profile row is loaded, so reading one earlier gives neither the stored value nor the
 * default. A variable's width has to match its row: ShortRow binds a SHORT, DwordRow a DWORD.
 */
#include "settings/sys_env.h"

namespace SysEnv {
namespace Common {
std::string ActiveQueryName;
SHORT ActiveDat;
SHORT SelectInfoEnter;
SHORT SelectInfoClick;
COLORREF BrandMarkColor;
COLORREF WndBackColor;
COLORREF ListFontColor;
COLORREF ListBackColor;
COLORREF ListLineColor;
DWORD PrintMargineTop;
DWORD PrintMargineLeft;
DWORD PrintMargineBottom;
DWORD PrintMargineRight;
std::string PortalURL;
}  // namespace Common
namespace Receive {
SHORT ReceiveChannel;
SHORT ReceiveLimit;
SHORT NagoyaTopPage;
SHORT AutoReceiveMode;
DWORD code3;
DWORD AutoQuery;
DWORD AutoErrCall;
DWORD AutoSinyo;
SHORT AutoSinyoDay;
// 6:30 is kept as 6 * 256 + 30 = 1566.
SHORT AutoTime;
DWORD AutoDConv;
SHORT DConvItem;
// TextRow takes the length from this array type, so changing it also moves the point where a
// loaded text is cut.
char MDTFilePath[256];
DWORD CRCCheckFlg;
DWORD KehaiFlg;
std::string DownloadHost;
}  // namespace Receive
namespace DEduvi {
WORD FlashTime;
}  // namespace DEduvi
namespace MarketConditions {
COLORREF MktUpColor;
COLORREF MktDownColor;
COLORREF MktSameColor;
COLORREF MktIdleColor;
SHORT MktUpdateTime;
BYTE MktViewFlag;
}  // namespace MarketConditions
namespace TelopNews {
SHORT Size;
ProfileFont Font;
COLORREF FontColor;
COLORREF BackColor;
SHORT Speed;
SHORT Program_1;
SHORT Program_2;
SHORT Program_3;
}  // namespace TelopNews
namespace RealSort {
DWORD RSortAuto;
SHORT RSortInt;
DWORD RSortRun;
}  // namespace RealSort
namespace Alarm {
char AlarmWaveUp[256];
char AlarmWaveDown[256];
}  // namespace Alarm
namespace HomeTrade {
DWORD HomeTradeFlg;
char BmpPath[256];
char URL[256];
}  // namespace HomeTrade
}  // namespace SysEnv

char g_szAnalysisFolder[256];
char g_szJournalFolder[256];
char g_szPriceFolderNew[256];
char g_szMarginFolderNew[256];
char g_szConvFolderNew[256];
std::string g_szHostSet;
std::string g_strServiceId;
std::string g_strServicePassword;
DWORD g_bReceptionEnabled;
std::string g_strPastDataId;
std::string g_strPastDataPassword;
DWORD g_nProgramVersion;
