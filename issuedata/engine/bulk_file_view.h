// The content of one bulk file as its viewer shows it: the date, the counts, one shown line and
// one code per issue line, and the daily file's lines per market.
#pragma once

#include <string>
#include <vector>

#include "platform/win/types.h"

struct BulkFileView {
  bool opened = false;
  std::string date;    // "YYYY/MM/DD"
  std::string count;   // line 2 before its first ','
  std::string errors;  // line 2 after it
  std::vector<std::string> lines;  // "%4s,%4s,%s": market label, code, the rest from column 7
  std::vector<WORD> codes;         // the code of each line, 0 for one that is no number
  int marketLines[5] = {};         // daily: lines of markets 0, 1, 2, 3 and the others
};

// Reads the file: as many issue lines as line 2 counts (daily: the issue count; margin: issues
// and errors), never more than 9999 nor more than the file holds. opened is false when the file
// cannot be read.
BulkFileView ReadBulkFileView(const std::string& path, bool margin);

// The first line from start on (wrapping round to the lines before it when wrap is set) whose code
// is code; -1 for none.
int FindCodeLine(const std::vector<WORD>& codes, WORD code, int start, bool wrap);
