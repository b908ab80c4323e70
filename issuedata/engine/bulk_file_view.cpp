/*
 * Reads a bulk file for display and searches the result by code. ReadBulkFileView takes the date
 * and counts from the first two lines, then adds one entry to lines and one to codes for each
 * issue line, so an index means the same line in both. FindCodeLine relies on this: the index it
 * finds in codes also selects the shown line. The file's format is not verified; short or odd
 * lines still get an entry.
 */
#include "issuedata/engine/bulk_file_view.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "issuedata/engine/issue_entry.h"
#include "issuedata/engine/market_name.h"
#include "platform/win/paths.h"

namespace {

// Digits 0-3 have their own market names, and 4 does for margin files only. Any other character, a
// missing digit included, gets the name of market 5.
const char* MarketLabel(char digit, bool margin) {
  if (digit >= '0' && digit <= '3') return ShortMarketName(digit - '0');
  return ShortMarketName(margin && digit == '4' ? 4 : 5);
}

WORD CodeOf(const std::string& line) {
  const std::string text = line.substr(0, 4);
  char* end = nullptr;
  const long code = std::strtol(text.c_str(), &end, 10);
  return end != text.c_str() && *end == '\0' && code > 0 && code < 65536 ? static_cast<WORD>(code) : 0;
}

std::string WithoutLineEnd(std::string line) {
  while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
  return line;
}

std::string Trimmed(const std::string& text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return std::string();
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

BulkFileView ReadBulkFileView(const std::string& path, bool margin) {
  BulkFileView view;
  std::ifstream file(ResolvePath(path), std::ios::binary);
  if (!file) return view;
  view.opened = true;
  std::string first;
  std::string second;
  std::getline(file, first);
  std::getline(file, second);
  // getline removes only the LF, and in binary mode the CR is still there.
  first = WithoutLineEnd(first);
  if (first.size() >= 8) view.date = first.substr(0, 4) + "/" + first.substr(4, 2) + "/" + first.substr(6, 2);
  second = WithoutLineEnd(second);
  const std::size_t comma = second.find(',');
  view.count = Trimmed(second.substr(0, comma));
  if (comma != std::string::npos) view.errors = Trimmed(second.substr(comma + 1));
  // Each count is capped before the two are added: a count of any length never overflows.
  const auto counted = [](const std::string& text) {
    // Text that is no number, or a negative one, counts as 0, and then no issue lines are read for
    // it.
    return std::clamp(std::strtol(text.c_str(), nullptr, 10), 0L, static_cast<long>(kMaxIssues));
  };
  long wanted = counted(view.count);
  // A margin file with counts 1200 and 30 is read for 1230 lines.
  if (margin) wanted += counted(view.errors);
  wanted = std::min<long>(wanted, kMaxIssues);
  const std::size_t keep = margin ? 48 : 62;
  std::string line;
  while (static_cast<long>(view.lines.size()) < wanted && std::getline(file, line)) {
    line = WithoutLineEnd(line).substr(0, keep);
    // A line too short to have column 5 gets a blank, which falls among the other markets.
    const char digit = line.size() > 5 ? line[5] : ' ';
    char shown[128];
    // The label replaces the market digit, and the rest starts after the comma at column 6; a line
    // of seven characters or fewer shows an empty rest.
    std::snprintf(shown, sizeof shown, "%4s,%4s,%s", MarketLabel(digit, margin), line.substr(0, 4).c_str(),
                  line.size() > 7 ? line.c_str() + 7 : "");
    view.lines.push_back(shown);
    view.codes.push_back(CodeOf(line));
    // Slot 4 takes everything but digits 0-3, including a margin file's market 4, although that
    // has its own label.
    ++view.marketLines[digit >= '0' && digit <= '3' ? digit - '0' : 4];
  }
  return view;
}

int FindCodeLine(const std::vector<WORD>& codes, WORD code, int start, bool wrap) {
  const int n = static_cast<int>(codes.size());
  // Returns before the remainder below could divide by zero.
  if (n == 0) return -1;
  start = std::clamp(start, 0, n);
  // With five lines and start 3, wrapping looks at 3, 4, 0, 1, 2; without it only at 3 and 4. A
  // start equal to n finds nothing unless wrapping.
  const int looks = wrap ? n : n - start;
  for (int k = 0; k < looks; ++k) {
    const int line = (start + k) % n;
    if (codes[static_cast<std::size_t>(line)] == code) return line;
  }
  return -1;
}
