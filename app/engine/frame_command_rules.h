// The enable and check rules of the main frame's menu items, buttons and keys: one function of
// the frame's state, so the menu, the keys and the tests read the same answer.
#pragma once

#include "platform/win/types.h"

// What the rules read of the frame and of the views' owners.
struct FrameCommandInputs {
  DWORD viewFlags = 0;       // the frame's view bits (0x100 list ... 0x1000 asset management)
  DWORD managedMarkets = 0;  // bits 1, 2, 4, 8, 0x20 of the markets, 0x100 margin data
  int activeDat = 0;         // "ActiveDat": 0 day, 1 week, 2 month
  bool receiving = false;
  bool autoSort = false;     // "RSortAuto" is 1
  DWORD alarmCtrl = 0;       // "AlarmCtrl"
  DWORD importPipeline = 0;  // the status panel's pipeline; bit 0 a price import runs
  int journalRecords = 0;    // trade records of the open journal
  int journalListMode = 0;   // 0 overall, 1 individual
  bool paintView = false;    // the analysis view's states
  bool infoWindow = false;
  bool conditionWindow = false;
  bool highLowColor = false;
};

// An item's state: enabled, and its check mark (kNoCheck: the item has none).
struct CommandUiState {
  bool enabled = true;
  int check = -1;
};
inline constexpr int kNoCheck = -1;

// The state of a command the frame handles; commands without a rule are enabled without a mark.
CommandUiState FrameCommandUi(UINT id, const FrameCommandInputs& in);

// The shown view of a view-bit word: its first bit in the order issue list 0x100, analysis 0x200,
// stock board 0x400, market overview 0x800, asset management 0x1000; 0 for none.
DWORD ShownViewBit(DWORD viewFlags);

// The managed-market bit of a market-call command 1175-1179 (1, 2, 4, 8, 0x20); 0 for other ids.
DWORD MarketCallBit(UINT id);
// The market number a market-call command looks for (0, 1, 2, 3, 5); -1 for other ids.
int MarketCallMarket(UINT id);
