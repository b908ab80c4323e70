/*
 * Builds display lines for a folder of bulk files by reading just the first two text lines of
 * each: the date from the first, the issue and error counts from the second, split at its comma. A
 * separate function derives a date from a file name alone, without opening the file. Nothing is
 * kept between calls.
 */
#include "issuedata/engine/bulk_file_listing.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "platform/win/files.h"
#include "platform/win/paths.h"

namespace {

constexpr std::size_t kMaxListedFiles = 10000;

std::string WithoutBlanks(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c != ' ' && c != '\r' && c != '\n') out += c;
  }
  return out;
}

// "YYYY/MM/DD" of a line that starts with the date YYYYMMDD.
std::string ShownDate(const std::string& line) {
  // Blanks go before the cut, so padding inside or before the date does no harm. "20040105"
  // becomes "2004/01/05"; fewer than eight characters come back as they are.
  const std::string digits = WithoutBlanks(line).substr(0, 8);
  if (digits.size() < 8) return digits;
  return digits.substr(0, 4) + "/" + digits.substr(4, 2) + "/" + digits.substr(6, 2);
}

}  // namespace

BulkFileListing ListBulkFiles(const std::string& root, bool margin) {
  BulkFileListing listing;
  const std::string folder = root + (margin ? "DayDt/" : "DAYDT/");
  FileFinder finder;
  FileFindData data;
  for (BOOL found = finder.FindFirst(folder + (margin ? "Ys??????.??" : "Ds??????.??"), data);
       found && listing.matched < static_cast<int>(kMaxListedFiles); found = finder.FindNext(data)) {
    if (data.attributes & FILE_ATTRIBUTE_DIRECTORY) continue;
    // Counted before the file is opened, so matched can exceed the number of lines. The loop's
    // limit is on this count too.
    ++listing.matched;
    std::ifstream file(ResolvePath(folder + data.name), std::ios::binary);
    if (!file) continue;
    std::string first;
    std::string second;
    std::getline(file, first);
    std::getline(file, second);
    const std::string counts = WithoutBlanks(second);
    const std::size_t comma = counts.find(',');
    // Without a comma, npos makes substr take the whole text as the count, and errors stays empty.
    const std::string count = counts.substr(0, comma);
    const std::string errors = comma == std::string::npos ? std::string() : counts.substr(comma + 1);
    char line[128];
    std::snprintf(line, sizeof line, margin ? "%11s   %8s   %5s   %5s" : "%11s  %8s  %5s  %5s", data.name.c_str(),
                  ShownDate(first).c_str(), count.substr(0, 5).c_str(), errors.substr(0, 5).c_str());
    listing.lines.push_back(line);
  }
  return listing;
}

long BulkFileNameDate(const std::string& name) {
  if (name.size() != 11 || name[8] != '.') return 0;
  for (std::size_t i = 2; i < 11; ++i) {
    if (i != 8 && (name[i] < '0' || name[i] > '9')) return 0;
  }
  // "DS200401.05" gives 200401 * 100 + 5 = 20040105. Only the length, the point and the digits are
  // checked, not the two leading letters.
  return std::strtol(name.substr(2, 6).c_str(), nullptr, 10) * 100 + std::strtol(name.substr(9, 2).c_str(), nullptr, 10);
}
