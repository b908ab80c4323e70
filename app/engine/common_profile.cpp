#include "app/engine/common_profile.h"

#include <string>

#include "issuedata/engine/issue_table.h"
#include "settings/issue_table_settings.h"
#include "settings/sys_env.h"

DWORD g_storedViewFlags = 0;

namespace {

using namespace SysEnv;

// The longest name the load joins to the price folder: "Dealing/".
constexpr std::size_t kPriceFolderReserve = 8;

// Market 0 is always managed; only the known market bits and the margin bit may be set.
constexpr DWORD kManagedMarketBits = 0x13F;
constexpr bool IsMarketFlags(std::int64_t v) { return (v & 1) != 0 && (v & ~std::int64_t{kManagedMarketBits}) == 0; }

// The basic query of the system folder, which the folders' load has set.
std::string BasicQueryName() { return std::string(theIssueTable.SystemFolder) + "基本クエリー.sqi"; }

constexpr CIssueTable& t = theIssueTable;

// The save writes the folders as the user last set them; they take effect at the next start.
constexpr ProfileRow kCommonFolderRows[] = {
    FolderRow("ModulePath", t.ProgramFolder),
    FirstRunText(SavedFrom(FolderRow("KDatPath", t.PriceFolder, kPriceFolderReserve), g_szPriceFolderNew),
                 kFirstRunPriceFolder),
    FirstRunText(SavedFrom(FolderRow("SDatPath", t.MarginFolder), g_szMarginFolderNew), kFirstRunMarginFolder),
    FirstRunText(SavedFrom(FolderRow("ConvDatPath", t.ConvertFolder), g_szConvFolderNew), kFirstRunConvertFolder),
};

constexpr ProfileRow kCommonRows[] = {
    StringRow("ActiveGroup", t.CurrentGroupName, "全銘柄"),
    StringRow("ActiveQueryName", Common::ActiveQueryName, BasicQueryName),
    FirstRun(Accepting(DwordRow("MarketFlg", t.MarketFlagSetting, 319), IsMarketFlags), 319),
    ShortRow("ActiveDat", Common::ActiveDat, 0, 0, 2),
    ShortRow("SelectInfoEnter", Common::SelectInfoEnter, 1, 0, 5),
    ShortRow("SelectInfoClick", Common::SelectInfoClick, 1, 0, 5),
    kBrandPointColorRow,
    ColorRow("BrandMarkColor", Common::BrandMarkColor, 0x00FFFF),
    ColorRow("WndBackColor", Common::WndBackColor, 0xFFFFFF),
    ColorRow("ListFontColor", Common::ListFontColor, 0),
    ColorRow("ListBackColor", Common::ListBackColor, 0xFFFFFF),
    ColorRow("ListLineColor", Common::ListLineColor, 0),
    DwordRow("ChildWndFlg", g_storedViewFlags, 0x433),
    // Print margins in millimetres (a negative number is stored as a large one).
    Clamped(DwordRow("PrintMargineTop", Common::PrintMargineTop, 20, 0, 100)),
    Clamped(DwordRow("PrintMargineLeft", Common::PrintMargineLeft, 20, 0, 100)),
    Clamped(DwordRow("PrintMargineBottom", Common::PrintMargineBottom, 15, 0, 100)),
    Clamped(DwordRow("PrintMargineRight", Common::PrintMargineRight, 15, 0, 100)),
    FixedRow("CurrentVersion", kProgramVersion),
    FixedRow("AutoUpdate", 0),
    StringRow("PortalURL", Common::PortalURL, ""),
    FirstStartRow("InitializeFlag", 0),
};

}  // namespace

constexpr ProfileTable kCommonFolderTable{"Common", kCommonFolderRows};
constexpr ProfileTable kCommonTable{"Common", kCommonRows};
