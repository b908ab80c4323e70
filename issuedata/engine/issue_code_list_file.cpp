/*
 * Stores lists of market and code pairs as small text files and reads them back. Writer and reader
 * both derive the first line from the file name, so a file renamed to another stem is refused. The
 * reader skips lines it cannot parse, so a return of 1 does not mean that each line was taken.
 */
#include "issuedata/engine/issue_code_list_file.h"

#include <charconv>
#include <string_view>

#include "issuedata/engine/issue_entry.h"
#include "platform/win/error.h"
#include "platform/win/safe_write.h"
#include "platform/win/text_lines.h"

namespace {

// A decimal number filling the whole text, at most max.
bool ParseNumber(std::string_view text, unsigned max, WORD& value) {
  unsigned number = 0;
  // The conversion accepts no blank or sign and reports overflow, so " 5", "+5" and "5x" fail,
  // while "007" gives 7. The caller's max must fit in a WORD.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || number > max) return false;
  value = static_cast<WORD>(number);
  return true;
}

}  // namespace

std::string IssueCodeListHeader(const std::string& fileName) {
  // The name is cut at its first dot; without a dot the whole name is used.
  return fileName.substr(0, fileName.find('.')) + " 1";
}

DWORD WriteIssueCodeList(const std::string& folder, const std::string& fileName,
                         const std::vector<IssueCodeListEntry>& entries) {
  std::string text = IssueCodeListHeader(fileName) + "\n";
  for (const IssueCodeListEntry& e : entries) text += std::to_string(e.market) + ' ' + std::to_string(e.code) + '\n';
  return WriteFileSafely(folder + fileName, text.data(), text.size(), true) ? 1 : 0;
}

DWORD ReadIssueCodeList(const std::string& folder, const std::string& fileName,
                        std::vector<IssueCodeListEntry>& entries) {
  // Cleared before the file is read, so a failure leaves an empty list and not the caller's old
  // entries.
  entries.clear();
  std::vector<BYTE> bytes;
  if (!ReadWholeFile(folder + fileName, bytes)) return 0;
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  TextLines lines(text);
  std::string_view line;
  if (!lines.Next(line) || line != IssueCodeListHeader(fileName)) {
    SetLastError(ERROR_INVALID_DATA);
    return 0;
  }
  while (lines.Next(line)) {
    // The line splits at its first blank. A second blank falls into the code part and makes the
    // line fail.
    const std::size_t blank = line.find(' ');
    IssueCodeListEntry entry{};
    if (blank == std::string_view::npos || !ParseNumber(line.substr(0, blank), 5, entry.market) ||
        !ParseNumber(line.substr(blank + 1), 9999, entry.code)) {
      continue;
    }
    if (entries.size() >= static_cast<std::size_t>(kMaxIssues)) break;
    entries.push_back(entry);
  }
  return 1;
}
