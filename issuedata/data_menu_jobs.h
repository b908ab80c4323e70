// The data menu's routines that open the bulk-file dialogs or start a data job, each reporting the
// job's end with a box; RunDataJobMenuCommand reaches them by the frame's command id.
#pragma once

#include "platform/afx/wnd.h"

// The daily bulk file dialog in mode 0 (show), 2 (convert), 3 (delete), 4 (save).
void OpenDailyFileViewer(CWnd* parent);
void OpenDailyFileConvert(CWnd* parent);
void OpenDailyFileDelete(CWnd* parent);
void OpenDailyFileSave(CWnd* parent);
// The margin weekly file dialog in mode 1 (show), 2 (convert), 3 (delete), 5 (save).
void OpenMarginWeeklyView(CWnd* parent);
void OpenMarginWeeklyConvert(CWnd* parent);
void OpenMarginWeeklyDelete(CWnd* parent);
void OpenMarginWeeklySave(CWnd* parent);
// Chosen daily bulk or margin weekly files copied into the day-file folder (ops 35, 68); a choice
// of more than a job holds is refused whole.
void RestoreDailyFiles(CWnd* parent);
void RestoreMarginWeeklyFiles(CWnd* parent);
// The period-bar jobs 1, 0, 3 and 2.
void ConvertLastWeek(CWnd* parent);
void ReconvertDaysToWeeks(CWnd* parent);
void ConvertLastMonth(CWnd* parent);
void ReconvertDaysToMonths(CWnd* parent);
// Price (kind 0) or margin (kind 1) files restored from a chosen folder (ops 19, 50).
void RestorePriceOrMarginData(CWnd* window, int kind);
// The dictionary saved into or loaded from a chosen folder (ops 80, 81).
void SaveIssueDictionary(CWnd* window);
void RestoreIssueDictionary(CWnd* window);

// Every coded issue in table order: 1, with count and list (room for 9999) filled.
int BuildAllIssueList(SHORT* count, WORD* list);

// Runs the routine of the command id (1105, 1106, 1190, 1192-1195, 1200-1203, 1205, 1210,
// 1212-1215, 1218): false for another id.
bool RunDataJobMenuCommand(CWnd* frame, UINT id);
