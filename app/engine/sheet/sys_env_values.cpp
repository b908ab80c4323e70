/*
 * Copies the program-wide settings into the page records and back, through paired helpers for the
 * larger pages and in line for the short ones. Colours and print margins go through shared pointer
 * tables, so a single order serves both directions, while flag words are split into 0 or 1 values
 * and put together again. A round trip need not be exact: the overview byte keeps the bits its
 * page does not show, but the market, board, alarm and conversion flags are rebuilt from the page
 * alone.
 */
#include "app/engine/sheet/sys_env_values.h"

#include "issuedata/engine/issue_table.h"
#include "platform/win/text.h"
#include "realtime/engine/board_layout.h"
#include "settings/sys_env.h"

namespace {

using namespace SysEnv;

// "MarketFlg" bit of each market box after 東証１部, in page order; the margin box is bit 8.
constexpr DWORD kMarketBits[] = {0x2, 0x4, 0x8, 0x20};
constexpr DWORD kMarginDataBit = 0x100;
constexpr DWORD kConvItemBits[] = {0x1, 0x2, 0x4, 0x8};
// The overview's bits that its page sets; the overview keeps further bits of its own in the byte.
constexpr BYTE kOverviewPie = 0x1;
constexpr BYTE kOverviewToday = 0x4;
constexpr BYTE kOverviewCount = 0x8;

// Gives 1 rather than the masked value, so that the result fits a box's state: Bit(0x104, 0x100)
// is 1, not 256.
int Bit(DWORD value, DWORD bit) { return (value & bit) != 0 ? 1 : 0; }

// The board's colours in page order.
std::array<COLORREF*, 14> BoardColors(CBoardLayout& b) {
  // Pointers, not values, let ReadBoard and WriteBoard walk the same table. The order must match
  // BoardPageValues::colors; moving an entry here would show and store colours under the wrong
  // labels.
  return {&b.colBase,     &b.colHajime,   &b.colTakane,   &b.colYasune,  &b.colGenzai,
          &b.colZenhiUp,  &b.colZenhiDown, &b.colZenhiSame, &b.colTouhiUp, &b.colTouhiDown,
          &b.colDekiZen,  &b.colDekiGo,   &b.colTime,     &b.colMoji};
}

std::array<COLORREF*, 6> OperationColors() {
  // The position in this table is the index into OperationPageValues::colors for both the read and
  // the write.
  return {&Common::BrandPointColor, &Common::BrandMarkColor, &Common::WndBackColor,
          &Common::ListFontColor,   &Common::ListBackColor,  &Common::ListLineColor};
}

std::array<COLORREF*, 4> OverviewColors() {
  using namespace MarketConditions;
  return {&MktUpColor, &MktDownColor, &MktSameColor, &MktIdleColor};
}

std::array<DWORD*, 4> PrintMargins() {
  // Top, left, bottom, right, as PrintPageValues::margins has them; this is not the left, top,
  // right, bottom order of a Windows RECT.
  return {&Common::PrintMargineTop, &Common::PrintMargineLeft, &Common::PrintMargineBottom,
          &Common::PrintMargineRight};
}

AutoPageValues ReadAuto() {
  using namespace Receive;
  AutoPageValues v;
  v.autoReceive = static_cast<int>(AutoReceive);
  v.autoSinyo = static_cast<int>(AutoSinyo);
  v.autoDConv = static_cast<int>(AutoDConv);
  v.mode = AutoReceiveMode;
  // The import time is packed with the hour in the high byte and the minute in the low byte: 15:30
  // is held as 15 * 256 + 30 = 3870, which splits back into 15 and 30.
  v.hour = (AutoTime >> 8) & 0xFF;
  v.minute = AutoTime & 0xFF;
  // Moved up by one so that a stored -1 becomes index 0; WriteAuto takes the one off again, which
  // carries the day through unchanged.
  v.dayIndex = AutoSinyoDay + 1;
  for (std::size_t i = 0; i < v.convItems.size(); ++i) v.convItems[i] = Bit(static_cast<WORD>(DConvItem), kConvItemBits[i]);
  v.autoQuery = static_cast<int>(AutoQuery);
  return v;
}

void WriteAuto(const AutoPageValues& v) {
  using namespace Receive;
  AutoQuery = static_cast<DWORD>(v.autoQuery);
  AutoReceive = static_cast<DWORD>(v.autoReceive);
  AutoSinyo = static_cast<DWORD>(v.autoSinyo);
  AutoReceiveMode = static_cast<SHORT>(v.mode);
  AutoTime = static_cast<SHORT>(v.hour * 256 + v.minute);
  AutoSinyoDay = static_cast<SHORT>(v.dayIndex - 1);
  AutoDConv = static_cast<DWORD>(v.autoDConv);
  // Starts from zero, so a bit of DConvItem outside the four boxes does not survive the write.
  // Boxes 1, 0, 1, 0 give 0x1 + 0x4 = 0x5.
  DWORD items = 0;
  for (std::size_t i = 0; i < v.convItems.size(); ++i) {
    if (v.convItems[i] != 0) items |= kConvItemBits[i];
  }
  DConvItem = static_cast<SHORT>(items);
}

MarketsPageValues ReadMarkets() {
  const DWORD setting = theIssueTable.MarketFlagSetting;
  MarketsPageValues v;
  v.markets[0] = 1;  // 東証１部 is always managed
  // The table has no entry for the first market, so entry i belongs to box i + 1. It must stay one
  // shorter than the markets array, or this loop would run past the array's end.
  for (std::size_t i = 0; i < std::size(kMarketBits); ++i) v.markets[i + 1] = Bit(setting, kMarketBits[i]);
  v.marginData = Bit(setting, kMarginDataBit);
  return v;
}

// Only the setting changes; the markets in effect stay until the next start. ＨＣ has no box and
// is cleared.
void WriteMarkets(const MarketsPageValues& v) {
  // Bit 0x1 is set from the start, whatever markets[0] holds, so the first market cannot be
  // switched off here. With only the second box and the margin box ticked the result is 0x1 + 0x2
  // + 0x100 = 0x103.
  DWORD setting = 1;
  for (std::size_t i = 0; i < std::size(kMarketBits); ++i) {
    if (v.markets[i + 1] != 0) setting |= kMarketBits[i];
  }
  if (v.marginData != 0) setting |= kMarginDataBit;
  theIssueTable.MarketFlagSetting = setting;
}

BoardPageValues ReadBoard() {
  CBoardLayout& b = g_boardLayout;
  BoardPageValues v;
  const auto colors = BoardColors(b);
  for (std::size_t i = 0; i < colors.size(); ++i) v.colors[i] = *colors[i];
  v.boardSize = static_cast<int>(b.cellSize);
  v.flashTime = DEduvi::FlashTime;
  // The sense is reversed here: the PreviousClose bit being set means choice 0, and its absence
  // means choice 1. The TodaysOpen bit is not looked at when reading.
  v.changeBase = Bit(b.displayMode, BoardMode::PreviousClose) ? 0 : 1;
  v.split = Bit(b.displayMode, BoardMode::BarSplit);
  v.raised = Bit(b.displayMode, BoardMode::BarRaised);
  v.ratio = Bit(b.displayMode, BoardMode::Ratio);
  v.timeOrVolume = b.volumeOrTime;
  v.readRDatFlg = Receive::ReadRDatFlg;
  return v;
}

// The mode is rebuilt from the page: one bit of each pair, no other bit survives.
void WriteBoard(const BoardPageValues& v) {
  CBoardLayout& b = g_boardLayout;
  const auto colors = BoardColors(b);
  for (std::size_t i = 0; i < colors.size(); ++i) *colors[i] = v.colors[i];
  b.cellSize = v.boardSize;
  DEduvi::FlashTime = static_cast<WORD>(v.flashTime);
  using namespace BoardMode;
  // Ratio has no opposite bit, so its off state adds 0, while the other three choices each put in
  // one of two named constants.
  b.displayMode = (v.changeBase == 0 ? PreviousClose : TodaysOpen) | (v.ratio != 0 ? Ratio : 0) |
                  (v.split != 0 ? BarSplit : BarFromBottom) | (v.raised != 0 ? BarRaised : BarFlat);
  b.volumeOrTime = static_cast<WORD>(v.timeOrVolume);
  Receive::ReadRDatFlg = v.readRDatFlg;
}

OverviewPageValues ReadOverview() {
  using namespace MarketConditions;
  OverviewPageValues v;
  const auto colors = OverviewColors();
  for (std::size_t i = 0; i < colors.size(); ++i) v.colors[i] = *colors[i];
  v.updateTime = MktUpdateTime;
  v.pie = Bit(MktViewFlag, kOverviewPie);
  v.today = Bit(MktViewFlag, kOverviewToday);
  v.count = Bit(MktViewFlag, kOverviewCount);
  return v;
}

void WriteOverview(const OverviewPageValues& v) {
  using namespace MarketConditions;
  const auto colors = OverviewColors();
  for (std::size_t i = 0; i < colors.size(); ++i) *colors[i] = v.colors[i];
  MktUpdateTime = static_cast<SHORT>(v.updateTime);
  // Clears the three page bits first and leaves the others alone, so an unticked box really goes
  // off. From 0x13, with only today ticked, the mask leaves 0x12 and the result is 0x16.
  BYTE flags = MktViewFlag & static_cast<BYTE>(~(kOverviewPie | kOverviewToday | kOverviewCount));
  if (v.pie != 0) flags |= kOverviewPie;
  if (v.today != 0) flags |= kOverviewToday;
  if (v.count != 0) flags |= kOverviewCount;
  MktViewFlag = flags;
}

WatchPageValues ReadWatch() {
  WatchPageValues v;
  // Going through WORD keeps a negative 16-bit value from filling the upper half of the DWORD with
  // ones.
  const DWORD control = static_cast<WORD>(Alarm::AlarmCtrl);
  v.alarmWatch = Bit(control, 0x1);
  v.alarmUpdate = Bit(control, 0x2);
  v.alarmJump = Bit(control, 0x4);
  v.waveUp = Alarm::AlarmWaveUp;
  v.waveDown = Alarm::AlarmWaveDown;
  v.sortAuto = static_cast<int>(RealSort::RSortAuto);
  v.sortKind = RealSort::RSortKind;
  v.sortRank = RealSort::RSortRank;
  v.sortRun = static_cast<int>(RealSort::RSortRun);
  v.sortInterval = RealSort::RSortInt;
  return v;
}

// The alarm control keeps only its three boxes' bits.
void WriteWatch(const WatchPageValues& v) {
  // Rebuilt from nothing, unlike the overview's flags: watch and jump ticked without update give
  // 0x1 + 0x4 = 0x5, whatever was there before.
  Alarm::AlarmCtrl = static_cast<SHORT>((v.alarmWatch != 0 ? 0x1 : 0) | (v.alarmUpdate != 0 ? 0x2 : 0) |
                                        (v.alarmJump != 0 ? 0x4 : 0));
  CopyToZeroField(Alarm::AlarmWaveUp, v.waveUp);
  CopyToZeroField(Alarm::AlarmWaveDown, v.waveDown);
  RealSort::RSortAuto = static_cast<DWORD>(v.sortAuto);
  RealSort::RSortKind = static_cast<SHORT>(v.sortKind);
  RealSort::RSortRank = static_cast<SHORT>(v.sortRank);
  RealSort::RSortRun = static_cast<DWORD>(v.sortRun);
  RealSort::RSortInt = static_cast<SHORT>(v.sortInterval);
}

// Compares before it assigns, so the result tells of a real difference and not merely of OK having
// been pressed. The three fields are tested independently, and one change is enough.
bool WriteAccount(const AccountPageValues& v) {
  bool changed = false;
  if (v.id != g_strServiceId) {
    g_strServiceId = v.id;
    changed = true;
  }
  if (v.password != g_strServicePassword) {
    g_strServicePassword = v.password;
    changed = true;
  }
  if (static_cast<DWORD>(v.login) != Receive::code3) {
    Receive::code3 = static_cast<DWORD>(v.login);
    changed = true;
  }
  // Worked out only after a change, so that OK on an untouched account leaves the reception flag
  // as it stands, even where it is 0 with both texts filled in. A changed log-in check alone also
  // sets it anew.
  if (changed) g_bReceptionEnabled = !g_strServiceId.empty() && !g_strServicePassword.empty() ? 1 : 0;
  return changed;
}

}  // namespace

SysEnvSheetValues ReadSysEnvSheetValues() {
  SysEnvSheetValues v;
  // Filled by position, as are the account and home-trade records below, so the order of the
  // members in those structs matters; swapping two strings there would still compile.
  v.folders = {g_szPriceFolderNew, g_szMarginFolderNew, g_szConvFolderNew};
  v.account = {g_strServiceId, g_strServicePassword, static_cast<int>(Receive::code3)};
  v.automatic = ReadAuto();
  v.operation.enterAction = Common::SelectInfoEnter;
  v.operation.clickAction = Common::SelectInfoClick;
  const auto operationColors = OperationColors();
  for (std::size_t i = 0; i < operationColors.size(); ++i) v.operation.colors[i] = *operationColors[i];
  v.markets = ReadMarkets();
  v.board = ReadBoard();
  v.overview = ReadOverview();
  v.watch = ReadWatch();
  const auto margins = PrintMargins();
  for (std::size_t i = 0; i < margins.size(); ++i) v.print.margins[i] = static_cast<int>(*margins[i]);
  v.homeTrade = {static_cast<int>(HomeTrade::HomeTradeFlg), HomeTrade::URL, HomeTrade::BmpPath};
  return v;
}

bool WriteSysEnvSheetValues(const SysEnvSheetValues& v) {
  CopyToZeroField(g_szPriceFolderNew, v.folders.priceFolder);
  CopyToZeroField(g_szMarginFolderNew, v.folders.marginFolder);
  CopyToZeroField(g_szConvFolderNew, v.folders.convFolder);
  // The answer is held until the remaining pages are written, so the caller acts on a changed
  // account only when the whole sheet is in the settings.
  const bool accountChanged = WriteAccount(v.account);
  WriteAuto(v.automatic);
  Common::SelectInfoEnter = static_cast<SHORT>(v.operation.enterAction);
  Common::SelectInfoClick = static_cast<SHORT>(v.operation.clickAction);
  const auto operationColors = OperationColors();
  for (std::size_t i = 0; i < operationColors.size(); ++i) *operationColors[i] = v.operation.colors[i];
  WriteMarkets(v.markets);
  WriteBoard(v.board);
  WriteOverview(v.overview);
  WriteWatch(v.watch);
  const auto margins = PrintMargins();
  for (std::size_t i = 0; i < margins.size(); ++i) *margins[i] = static_cast<DWORD>(v.print.margins[i]);
  HomeTrade::HomeTradeFlg = static_cast<DWORD>(v.homeTrade.enabled);
  CopyToZeroField(HomeTrade::URL, v.homeTrade.url);
  CopyToZeroField(HomeTrade::BmpPath, v.homeTrade.bmpPath);
  return accountChanged;
}
