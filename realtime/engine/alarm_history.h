// The alarm history "AlarmHis.Dat" of the system folder: one CR LF line for every crossed alarm
// level of the current run, in the form the alarm log also shows its live lines.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "issuedata/engine/issue_entry.h"
#include "platform/win/types.h"

constexpr char kAlarmHistoryName[] = "AlarmHis.Dat";
// The alarm log reads no more lines than this from the file.
constexpr int kAlarmHistoryMaxLines = 10000;

// The history's path: the system folder of the issue table followed by its name.
std::string AlarmHistoryPath();

// The line of a crossing, without a line end: market, code, the name in 12 bytes, the quote time
// (or "確定 " / "集計 " for a final or aggregate price), the crossed level, the current price and
// "上昇" for direction 1, "下降" for any other.
std::string FormatAlarmLine(const IssueEntry& issue, LONG level, int direction);

// Appends line and CR LF to the history, creating it: TRUE, or FALSE when it cannot be opened or
// written. A failed write cuts the file back to the length it had, so the lines before stay whole.
BOOL AppendAlarmHistory(const std::string& path, std::string_view line);

struct AlarmHistoryLines {
  std::vector<std::string> lines;  // without their line ends
  int rises = 0;                   // lines that contain "上昇"
  int falls = 0;                   // every other line
};

// Reads at most maxLines lines of the history into out: 0, also when the file cannot be opened
// (nothing is read then), or the error number of a failed read, 2 disk full, 4 bad seek, 3 end of
// file, 5 any other; the lines read before the failure stay in out.
int ReadAlarmHistory(const std::string& path, int maxLines, AlarmHistoryLines& out);

// The issue that a history line names: its market's short name in the first four bytes, then,
// after the comma, the code in the first four characters once the blanks are removed. The first
// issue with a code (CodedIssueCount slots) of that code and market, or -1 when the line names no
// market or no such issue exists.
int FindIssueOfAlarmLine(std::string_view line);
