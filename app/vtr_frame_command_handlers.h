// The main frame's command handlers, each taking the frame and the command id; the table that
// routes the ids to them is in vtr_frame_commands.cpp.
#pragma once

#include "platform/win/types.h"

class CVtr_Frame;

namespace frame_commands {

// The current issue's commands (vtr_frame_commands_issue.cpp).
void PortalPage(CVtr_Frame& f, UINT id);
void MarketCall(CVtr_Frame& f, UINT id);
void NavigationKey(CVtr_Frame& f, UINT id);
void EnterKey(CVtr_Frame& f, UINT id);

// The group and its marks, the analysis's built-in queries and the pop-ups
// (vtr_frame_commands_group.cpp).
void RefillGroupSelector(CVtr_Frame& f, UINT id);
void ClearMarks(CVtr_Frame& f, UINT id);
void MarkAll(CVtr_Frame& f, UINT id);
void RegisterGroup(CVtr_Frame& f, UINT id);
void UndoSort(CVtr_Frame& f, UINT id);
void BuiltInQuery(CVtr_Frame& f, UINT id);
void MarketPopup(CVtr_Frame& f, UINT id);
void BarKindPopup(CVtr_Frame& f, UINT id);

// The board, the sort and the alarms (vtr_frame_commands_board.cpp).
void BoardCellSize(CVtr_Frame& f, UINT id);
void BoardToggle(CVtr_Frame& f, UINT id);
void ManualSort(CVtr_Frame& f, UINT id);
void AutoSortSwitch(CVtr_Frame& f, UINT id);
void AlarmSwitch(CVtr_Frame& f, UINT id);
void ClearAlarms(CVtr_Frame& f, UINT id);
void AlarmLevels(CVtr_Frame& f, UINT id);
void IntradayDeletion(CVtr_Frame& f, UINT id);
void EndReceivedDataSave(CVtr_Frame& f, UINT id);
void CrcCheck(CVtr_Frame& f, UINT id);
void BoardFont(CVtr_Frame& f, UINT id);
void BoardNameWidth(CVtr_Frame& f, UINT id);

}  // namespace frame_commands
