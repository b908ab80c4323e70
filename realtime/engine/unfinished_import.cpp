/*
 * Keeps a small text file as the mark of an import under way: one function writes it, one reads it
 * back and one deletes it. The day and the file path survive a restart this way, and a mark that
 * does not parse counts as none.
 */
#include "realtime/engine/unfinished_import.h"

#include <cstdlib>
#include <vector>

#include "platform/win/files.h"
#include "platform/win/safe_write.h"

namespace {

// Two lines: the day, then the bulk file's path.
constexpr char kMarkName[] = "ImportRun.dat";

}  // namespace

std::string UnfinishedImportMarkPath(const char* systemFolder) { return std::string(systemFolder) + kMarkName; }

bool MarkImportUnfinished(const char* systemFolder, const UnfinishedImport& import) {
  const std::string text = std::to_string(import.day) + "\n" + import.dailyFile + "\n";
  return WriteFileSafely(UnfinishedImportMarkPath(systemFolder), text.data(), text.size(), true) != FALSE;
}

bool FindUnfinishedImport(const char* systemFolder, UnfinishedImport& import) {
  std::vector<BYTE> bytes;
  if (!ReadWholeFile(UnfinishedImportMarkPath(systemFolder), bytes)) return false;
  const std::string text(bytes.begin(), bytes.end());
  const std::size_t first = text.find('\n');
  // A missing first newline is passed on as npos, because npos + 1 would wrap to 0 and search from
  // the start.
  const std::size_t second = first == std::string::npos ? first : text.find('\n', first + 1);
  if (second == std::string::npos) return false;
  char* end = nullptr;
  const long day = std::strtol(text.c_str(), &end, 10);
  // The number must end exactly at the first newline, so a day line such as "20240105x" is
  // refused.
  if (end != text.c_str() + first || day < 19000101 || day > 29991231) return false;
  import.day = static_cast<LONG>(day);
  import.dailyFile = text.substr(first + 1, second - first - 1);
  return !import.dailyFile.empty();
}

void ClearUnfinishedImport(const char* systemFolder) { DeleteFile(UnfinishedImportMarkPath(systemFolder)); }
