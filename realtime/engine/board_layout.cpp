/*
 * Fills, checks and stores the one shared board layout. Construction gives it full defaults, so it
 * holds usable values before a profile is read; loading then replaces the settings in place, and
 * saving writes them back under the same value names. Loading changes cellSize but not the
 * geometry, so BuildCell and BuildLabel have to run again after it.
 */
#include "realtime/engine/board_layout.h"

#include "settings/profile_fields.h"
#include "settings/profile_logfont.h"
#include "settings/sys_env.h"

// The constructor walks kColors, defined further down; this works because a constexpr table is
// initialised before the constructor of a global runs.
CBoardLayout g_boardLayout(1);

namespace {

constexpr const char* kBoardSection = "DEduvi";
constexpr DWORD kDefaultMode = BoardMode::PreviousClose | BoardMode::BarFromBottom | BoardMode::BarRaised;

LOGFONT DefaultBoardFont() {
  LOGFONT font = DefaultProfileLogFont("ＭＳ 明朝");
  // A negative height asks Windows for a character height, here 16 pixels, rather than a cell
  // height that includes the leading.
  font.lfHeight = -16;
  return font;
}

// A display mode holds exactly one bit of each of its three pairs.
DWORD ReadDisplayMode(const ApplicationProfile& p) {
  using namespace BoardMode;
  const DWORD mode = p.GetProfileInt(kBoardSection, "GraphMode", kDefaultMode);
  const auto onlyOne = [mode](DWORD a, DWORD b) { return ((mode & a) != 0) != ((mode & b) != 0); };
  const bool pairsHold = onlyOne(PreviousClose, TodaysOpen) && onlyOne(BarFromBottom, BarSplit) &&
                         onlyOne(BarFlat, BarRaised);
  // One bad pair drops the whole value, Ratio included: 0x210B has both PreviousClose and
  // TodaysOpen and becomes 0x2101. Ratio itself is not checked, so 0x2109 stays.
  return pairsHold ? mode : kDefaultMode;
}

// The fourteen colours in the section's order, with their value names and defaults.
struct BoardColor {
  // The member pointer lets the constructor, load and save share one table, so a new colour needs
  // no code in them. Values are 0x00BBGGRR: 0x00FFFF is yellow.
  COLORREF CBoardLayout::*field;
  const char* name;
  COLORREF def;
};
constexpr BoardColor kColors[] = {
    {&CBoardLayout::colBase, "ColBase", 0x800000},        {&CBoardLayout::colHajime, "ColHajime", 0xFFFFFF},
    {&CBoardLayout::colTakane, "ColTakane", 0xFFFFFF},    {&CBoardLayout::colYasune, "ColYasune", 0xFFFFFF},
    {&CBoardLayout::colGenzai, "ColGenzai", 0x00FFFF},    {&CBoardLayout::colZenhiUp, "ColZenhi_U", 0x0000FF},
    {&CBoardLayout::colZenhiDown, "ColZenhi_D", 0xFFFF00}, {&CBoardLayout::colZenhiSame, "ColZenhi_S", 0xFFFFFF},
    {&CBoardLayout::colTouhiUp, "ColTouhi_U", 0x8000FF},  {&CBoardLayout::colTouhiDown, "ColTouhi_D", 0xFF8000},
    {&CBoardLayout::colDekiZen, "ColDeki_Zen", 0xFFFFFF}, {&CBoardLayout::colDekiGo, "ColDeki_Go", 0x00FFFF},
    {&CBoardLayout::colTime, "ColTime", 0xFFFFFF},        {&CBoardLayout::colMoji, "ColMoji", 0x00FF00},
};

}  // namespace

CBoardLayout::CBoardLayout(LONG size)
    : cellSize(size), displayMode(kDefaultMode), volumeOrTime(0), dataFlash(0), boardFont(DefaultBoardFont()),
      fullName(1) {
  for (const BoardColor& c : kColors) this->*c.field = c.def;
  BuildCell(size);
  BuildLabel(size);
}

void LoadBoardLayout(const ApplicationProfile& p) {
  CBoardLayout& b = g_boardLayout;
  b.cellSize = static_cast<LONG>(p.GetProfileInt(kBoardSection, "BoardSize", 1));
  // A saved -1 is stored as 0xFFFFFFFF and is -1 again after the signed cast; 3 becomes 1.
  if (b.cellSize < -1 || b.cellSize > 2) b.cellSize = 1;
  b.displayMode = ReadDisplayMode(p);
  SysEnv::DEduvi::FlashTime = static_cast<WORD>(ReadProfileShort(p, kBoardSection, "FlashTime", 15, 1, 60));
  b.volumeOrTime = static_cast<WORD>(ReadProfileShort(p, kBoardSection, "TimeOrVolume", 0, 0, 1));
  b.dataFlash = static_cast<LONG>(ReadProfileFlag(p, kBoardSection, "DataFlashFlg", 0));
  for (const BoardColor& c : kColors) b.*c.field = ReadProfileColor(p, kBoardSection, c.name, c.def);
  // Reset first, so the read does not begin with the font of an earlier load.
  b.boardFont = DefaultBoardFont();
  ReadProfileLogFont(p, kBoardSection, "", b.boardFont);
  b.fullName = static_cast<LONG>(ReadProfileFlag(p, kBoardSection, "FullNameFlg", 0));
}

void SaveBoardLayout(ApplicationProfile& p) {
  const CBoardLayout& b = g_boardLayout;
  WriteProfileDword(p, kBoardSection, "BoardSize", static_cast<DWORD>(b.cellSize));
  WriteProfileDword(p, kBoardSection, "GraphMode", b.displayMode);
  WriteProfileShort(p, kBoardSection, "FlashTime", static_cast<SHORT>(SysEnv::DEduvi::FlashTime));
  WriteProfileShort(p, kBoardSection, "TimeOrVolume", static_cast<SHORT>(b.volumeOrTime));
  WriteProfileDword(p, kBoardSection, "DataFlashFlg", static_cast<DWORD>(b.dataFlash));
  for (const BoardColor& c : kColors) WriteProfileDword(p, kBoardSection, c.name, b.*c.field);
  WriteProfileLogFont(p, kBoardSection, "", b.boardFont);
  WriteProfileDword(p, kBoardSection, "FullNameFlg", static_cast<DWORD>(b.fullName));
}
