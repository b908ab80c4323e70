/*
 * Loads a whole file under a size limit and provides two small helpers for the jobs that convert
 * such files.
 */
#include "issuedata/engine/bulk_file_loading.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/win/files.h"
#include "platform/win/safe_write.h"

LoadResult LoadBulkFile(const char* path, std::size_t maxBytes, std::string& out) {
  out.clear();
  ULONGLONG size = 0;
  if (!GetFileSizeOf(path, size)) return LoadResult::CannotOpen;
  // Checked before reading, so an oversized file never takes up memory. out was cleared first and
  // stays empty on failure.
  if (size > maxBytes) return LoadResult::TooLarge;
  std::vector<BYTE> bytes;
  if (!ReadWholeFile(path, bytes)) return LoadResult::CannotOpen;
  // The file may have grown since its size was taken.
  if (bytes.size() > maxBytes) return LoadResult::TooLarge;
  out.assign(bytes.begin(), bytes.end());
  return LoadResult::Ok;
}

std::string PathTail(const char* path, std::size_t n) {
  const std::size_t length = std::strlen(path);
  // With n = 11, "DAYDT/DS200401.05" (17 bytes) gives "DS200401.05".
  return std::string(length > n ? path + length - n : path);
}

void ReportSkippedLines(RunningDataJob& job, int skipped) {
  if (skipped == 0) return;
  char text[64];
  std::snprintf(text, sizeof text, "正しくない行を%d行読み飛ばしました。", skipped);
  job.ShowStatusLine(text);
  job.ShowPanelStatus(text);
}
