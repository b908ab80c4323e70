/*
 * Keeps crossed alarm levels as text lines in a file and finds the issue a line belongs to.
 * FormatAlarmLine makes the line, AppendAlarmHistory writes it with its CR LF, and
 * ReadAlarmHistory gives the lines back with their rises and falls counted. These steps share the
 * line's layout: FindIssueOfAlarmLine cuts market and code out by byte position and
 * ReadAlarmHistory searches for "上昇", so a change to the format must be carried into both.
 */
#include "realtime/engine/alarm_history.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "issuedata/engine/issue_table.h"
#include "issuedata/engine/market_name.h"
#include "libs/textrow/textrow.h"
#include "platform/win/files.h"
#include "platform/win/read_to_end.h"
#include "platform/win/text.h"
#include "platform/win/text_lines.h"

namespace {

// Writes all of the bytes, going on after a short write; false on an error.
bool WriteAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    ssize_t n = write(fd, data, size);
    // An interrupted write has written nothing and is tried again; a result of 0 counts as an
    // error, since going on could loop forever.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

// Takes a failed append away again. A cut that fails too leaves at most a part line, which the log
// shows as it is.
void CutBack(int fd, off_t length) {
  if (ftruncate(fd, length) != 0) return;
}

int ReadErrorNumber(int err) {
  switch (err) {
    case ENOSPC:
      return 2;
    case ESPIPE:
      return 4;
    default:
      return 5;
  }
}

}  // namespace

std::string AlarmHistoryPath() { return std::string(theIssueTable.SystemFolder) + kAlarmHistoryName; }

std::string FormatAlarmLine(const IssueEntry& issue, LONG level, int direction) {
  char market[8] = "";
  FormatMarketName(market, issue.flags);
  // The 13th byte stays 0 and ends the 12-byte name.
  char name[13] = {};
  CopyToBlankField(name, 12, issue.name);
  char time[16];
  if (issue.status & ISSUE_FINAL_QUOTE) {
    std::snprintf(time, sizeof time, "%s", "確定 ");
  } else if (issue.status & ISSUE_WEEKLY_TOTAL) {
    std::snprintf(time, sizeof time, "%s", "集計 ");
  } else {
    // The high byte is the hour, the low byte the minute: 0x091E gives " 9:30".
    std::snprintf(time, sizeof time, "%2d:%02d", issue.quoteTime >> 8, issue.quoteTime & 0xFF);
  }
  char line[96];
  std::snprintf(line, sizeof line, "%s, %4d, %s, %s, %6ld, %6ld, %s", market, issue.code, name, time,
                static_cast<long>(level), static_cast<long>(issue.current), direction == 1 ? "上昇" : "下降");
  return line;
}

BOOL AppendAlarmHistory(const std::string& path, std::string_view line) {
  const int fd = OpenFileDescriptor(path, GENERIC_READ | GENERIC_WRITE, OPEN_ALWAYS);
  if (fd < 0) return FALSE;
  const std::string text = std::string(line) + "\r\n";
  const off_t end = lseek(fd, 0, SEEK_END);
  bool written = end >= 0 && WriteAll(fd, text.data(), text.size());
  // end is the length before the write, so the cut removes just this line's bytes; after a failed
  // seek nothing was written and there is no length to cut to.
  if (!written && end >= 0) CutBack(fd, end);
  close(fd);
  return written ? TRUE : FALSE;
}

int ReadAlarmHistory(const std::string& path, int maxLines, AlarmHistoryLines& out) {
  const int fd = OpenFileDescriptor(path, GENERIC_READ, OPEN_EXISTING);
  if (fd < 0) return 0;
  std::string text;
  const int err = ReadToEnd(fd, text);
  close(fd);
  TextLines reader(text);
  std::string_view line;
  while (static_cast<int>(out.lines.size()) < maxLines && reader.Next(line)) {
    // After a failed read the text ends at the last line that came whole.
    const bool whole = reader.LineStart() + line.size() < text.size();
    // With "a\r\nb" and an error, b starts at 3 and 3 + 1 reaches the size 4, so it is dropped;
    // without an error such an unended last line is kept.
    if (err != 0 && !whole) break;
    out.lines.emplace_back(line);
    if (line.find("上昇") != std::string_view::npos) {
      ++out.rises;
    } else {
      ++out.falls;
    }
  }
  return err == 0 ? 0 : ReadErrorNumber(err);
}

int FindIssueOfAlarmLine(std::string_view line) {
  if (line.size() < 5) return -1;
  int market = -1;
  for (int m = 0; ShortMarketName(m) != nullptr; ++m) {
    if (line.compare(0, 4, ShortMarketName(m)) == 0) market = m;
  }
  if (market < 0) return -1;
  // Byte 4 is the comma. " 7203, ..." becomes "7203"; a shorter code such as "998," works too,
  // because atoi stops at the comma.
  std::string rest(line.substr(5));
  TxrDelOfSP(rest.data(), static_cast<int>(rest.size()));
  rest.resize(std::min<std::size_t>(std::strlen(rest.c_str()), 4));
  const int code = std::atoi(rest.c_str());
  for (int i = 0; i < theIssueTable.CodedIssueCount; ++i) {
    const IssueEntry* e = IssueEntryTable[i];
    if (e != nullptr && e->code == code && e->Market() == market) return i;
  }
  return -1;
}
