/*
 * Binds each stored name to its variable, default and range in constant row arrays, one per
 * profile section, and wraps them in the tables that the generic load and save walk. The rows hold
 * only addresses of variables, so they can be built at compile time, before any setting has a
 * value. Moving a row changes the order in which the section is saved.
 */
#include "settings/sys_env_profile.h"

#include "settings/sys_env.h"

namespace {

using namespace SysEnv;

// hour * 256 + minute of a time of day.
constexpr bool IsTimeOfDay(std::int64_t v) { return v >= 0 && (v >> 8) <= 23 && (v & 0xFF) <= 59; }
// Runs only after the range check, so for RSortInt a 0 is already refused by the lower end of 10.
constexpr bool IsTenSeconds(std::int64_t v) { return v % 10 == 0; }

// AutoTime's default 0x1200 is 18 * 256 + 0, or 18:00; a stored 0x1800 would be hour 24, which
// IsTimeOfDay refuses, so 18:00 is used. ReadRDatFlg is 0 after every load whatever is stored,
// though the save still writes its current value.
constexpr ProfileRow kReceiveRows[] = {
    FirstRun(ShortRow("ReceiveChannel", Receive::ReceiveChannel, 1), 1),
    ShortRow("ReceiveLimit", Receive::ReceiveLimit, 40),
    ShortRow("NagoyaTopPage", Receive::NagoyaTopPage, 36),
    FlagRow("AutoReceive", Receive::AutoReceive, 0),
    ShortRow("AutoReceiveMode", Receive::AutoReceiveMode, 0, 0, 2),
    FlagRow("code3", Receive::code3, 0),
    FlagRow("AutoQuery", Receive::AutoQuery, 1),
    FlagRow("AutoErrCall", Receive::AutoErrCall, 1),
    FlagRow("AutoSinyo", Receive::AutoSinyo, 1),
    FirstRun(ShortRow("AutoSinyoDay", Receive::AutoSinyoDay, -1), -1),
    Accepting(ShortRow("AutoTime", Receive::AutoTime, 0x1200), IsTimeOfDay),
    FlagRow("AutoDConv", Receive::AutoDConv, 0),
    ShortRow("DConvItem", Receive::DConvItem, 0, 0, 0xF),
    // Received prices are restored once, by the start that finds them; a later start does not.
    NotRead(DwordRow("ReadRDatFlg", Receive::ReadRDatFlg, 0)),
    TextRow("MDTFilePath", Receive::MDTFilePath, "C:/MvDat/"),
    FlagRow("CRCCheckFlg", Receive::CRCCheckFlg, 1),
    FlagRow("KehaiFlg", Receive::KehaiFlg, 1),
    StringRow("DownloadHost", Receive::DownloadHost, ""),
};

// The colours have red in the low byte: 0xFF is red, 0xFFFF00 cyan and 0xFF00FF magenta.
// MktUpdateTime is not clamped, so a stored 75 gives the default 30, not 60.
constexpr ProfileRow kMarketConditionsRows[] = {
    ColorRow("MktUpColor", MarketConditions::MktUpColor, 0xFF),
    ColorRow("MktDownColor", MarketConditions::MktDownColor, 0xFFFF00),
    ColorRow("MktSameColor", MarketConditions::MktSameColor, 0xFF00FF),
    ColorRow("MktIdleColor", MarketConditions::MktIdleColor, 0xFFFFFF),
    ShortRow("MktUpdateTime", MarketConditions::MktUpdateTime, 30, 1, 60),
    ByteRow("MktViewFlag", MarketConditions::MktViewFlag, 0),
};

// FontRow keeps this object's address, so it must live as long as the table does.
constexpr ProfileFont kTelopFont{.height = -16, .faceName = "ＭＳ Ｐ明朝"};

constexpr ProfileRow kTelopNewsRows[] = {
    ShortRow("Size", TelopNews::Size, 1),
    FontRow("", TelopNews::Font, kTelopFont),
    ColorRow("FontColor", TelopNews::FontColor, 0x00FFFF),
    ColorRow("BackColor", TelopNews::BackColor, 0),
    ShortRow("Speed", TelopNews::Speed, 5),
    ShortRow("Program_1", TelopNews::Program_1, 2),
    ShortRow("Program_2", TelopNews::Program_2, 3),
    ShortRow("Program_3", TelopNews::Program_3, 4),
};

// A stored RSortInt of 45 is within 10 to 600 but not a multiple of 10, so it loads as 30.
constexpr ProfileRow kRealSortRows[] = {
    FlagRow("RSortAuto", RealSort::RSortAuto, 0),
    OfIssueTable(ShortRow("RSortKind", RealSort::RSortKind, 2, 0, 5)),
    OfIssueTable(ShortRow("RSortRank", RealSort::RSortRank, 1, 0, 1)),
    Accepting(ShortRow("RSortInt", RealSort::RSortInt, 30, 10, 600), IsTenSeconds),
    FlagRow("RSortRun", RealSort::RSortRun, 1),
};

// A stored AlarmCtrl of 9 is above 7 and loads as 2.
constexpr ProfileRow kAlarmRows[] = {
    OfIssueTable(ShortRow("AlarmCtrl", Alarm::AlarmCtrl, 2, 0, 7)),
    TextRow("AlarmWaveUp", Alarm::AlarmWaveUp, "AlarmUp.wav"),
    TextRow("AlarmWaveDown", Alarm::AlarmWaveDown, "AlarmDown.wav"),
};

constexpr ProfileRow kHomeTradeRows[] = {
    FlagRow("HomeTradeFlg", HomeTrade::HomeTradeFlg, 1),
    TextRow("BmpPath", HomeTrade::BmpPath, ""),
    TextRow("URL", HomeTrade::URL, ""),
};

}  // namespace

// The extern declarations in the header give these tables external linkage; a constexpr variable
// at namespace scope would otherwise be private to its file.
constexpr ProfileTable kReceiveTable{"Receive", kReceiveRows};
constexpr ProfileTable kMarketConditionsTable{"Market Conditions", kMarketConditionsRows};
constexpr ProfileTable kTelopNewsTable{"Telop News", kTelopNewsRows};
constexpr ProfileTable kRealSortTable{"RealSort", kRealSortRows};
constexpr ProfileTable kAlarmTable{"Alarm", kAlarmRows};
constexpr ProfileTable kHomeTradeTable{"HomeTrade", kHomeTradeRows};
