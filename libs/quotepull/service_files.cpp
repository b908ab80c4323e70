/*
 * Turns the service folder's text files into records for the log-in, real-time and past-data
 * calls. Each reader builds a path, and ForEachLine loads the whole file, drops blank and comment
 * lines and passes the split fields to the reader's lambda, which keeps a record only if the field
 * count and every number fit. A file that cannot be read gives no records rather than an error.
 * Nothing is cached, so each call sees the files as they are then.
 */
#include "libs/quotepull/service_files.h"

#include <charconv>
#include <cstdio>

#include "libs/quotepull/quotepull.h"
#include "platform/win/files.h"
#include "platform/win/safe_write.h"
#include "platform/win/text_lines.h"

namespace {

// The number must fill the whole text apart from outer blanks: " 12 " gives 12, while "12a", an
// empty field or a value too large for T fails. A minus sign is refused for the unsigned types.
template <class T>
bool ParseNumber(std::string_view text, T& value) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  // std::from_chars accepts a leading minus but no plus, so a value such as "+15" needs its sign
  // removed first.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() && !text.empty();
}

// Calls take(fields) for every line that is not empty and not a comment; take returns false for
// a line it skips.
template <class Take>
void ForEachLine(const std::string& path, Take take) {
  // The lines and fields are views into these bytes, so whatever take keeps beyond its call must
  // be copied.
  std::vector<BYTE> bytes;
  if (!ReadWholeFile(path, bytes)) return;
  TextLines lines(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  std::string_view line;
  while (lines.Next(line)) {
    if (line.empty() || line.front() == '#') continue;
    take(SplitFields(line));
  }
}

std::string IssueFileName(ServiceIssueKey issue) {
  // 32 characters are enough: two numbers of at most 11 characters, the underscore, ".txt" and the
  // terminator make 28.
  char name[32];
  std::snprintf(name, sizeof name, "%d_%d.txt", issue.code, issue.exchangeFlags);
  return name;
}

}  // namespace

std::string ReachableServiceFolder() {
  const std::string folder = QuotepullServiceFolder();
  // An unset folder skips the file-system query and is handled like a missing one; a path that
  // names a plain file is refused too.
  const DWORD attributes = folder.empty() ? INVALID_FILE_ATTRIBUTES : GetFileAttributes(folder);
  if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY)) return "";
  return folder;
}

LineFields SplitFields(std::string_view line) {
  LineFields fields;
  for (;;) {
    // Reached only when text remains after the 16th field. The size becomes 17 while nothing is
    // stored past the array, so the readers' exact size checks reject the line. A line of exactly
    // 16 fields returns below with size 16.
    if (fields.size == LineFields::kMaxFields) {
      ++fields.size;
      return fields;
    }
    const std::size_t comma = line.find(',');
    // Empty fields count: "a,,b" gives three fields and "a," two. Without a further comma, substr
    // takes all that is left.
    fields.at[fields.size++] = line.substr(0, comma);
    if (comma == std::string_view::npos) return fields;
    line.remove_prefix(comma + 1);
  }
}

bool ParseField(std::string_view text, std::int32_t& value) { return ParseNumber(text, value); }
bool ParseField(std::string_view text, std::uint32_t& value) { return ParseNumber(text, value); }
bool ParseField(std::string_view text, std::int64_t& value) { return ParseNumber(text, value); }
bool ParseField(std::string_view text, double& value) { return ParseNumber(text, value); }

std::string JoinPath(std::string_view folder, std::string_view name) {
  std::string path(folder);
  // An empty folder gets no slash, so the result stays a relative name instead of becoming a path
  // from the root.
  if (!path.empty() && path.back() != '/') path += '/';
  path += name;
  return path;
}

std::vector<ServiceAccount> ReadAccounts(const std::string& serviceFolder) {
  std::vector<ServiceAccount> accounts;
  ForEachLine(JoinPath(serviceFolder, "accounts.txt"), [&](const LineFields& f) {
    // Both texts are kept exactly as written, blanks included, unlike the numeric fields.
    if (f.size == 2 && !f[0].empty()) accounts.push_back({std::string(f[0]), std::string(f[1])});
  });
  return accounts;
}

void ForEachQuote(const std::string& serviceFolder, const std::function<void(const ServiceQuote&)>& take) {
  ForEachLine(JoinPath(serviceFolder, "quotes.txt"), [&](const LineFields& f) {
    ServiceQuote q;
    if (f.size != 15) return;
    // Only a view is stored, which is why the quote is valid just during take.
    q.name = f[2];
    // Parsing stops at the first bad field, and the partly filled quote is then dropped without
    // reaching take.
    if (ParseField(f[0], q.code) && ParseField(f[1], q.exchangeFlags) && ParseField(f[3], q.month) &&
        ParseField(f[4], q.day) && ParseField(f[5], q.hour) && ParseField(f[6], q.minute) &&
        ParseField(f[7], q.open) && ParseField(f[8], q.high) && ParseField(f[9], q.low) &&
        ParseField(f[10], q.current) && ParseField(f[11], q.change) && ParseField(f[12], q.volume) &&
        ParseField(f[13], q.askQuote) && ParseField(f[14], q.bidQuote)) {
      take(q);
    }
  });
}

std::vector<ServiceIndex> ReadIndexes(const std::string& serviceFolder) {
  std::vector<ServiceIndex> indexes;
  ForEachLine(JoinPath(serviceFolder, "indexes.txt"), [&](const LineFields& f) {
    ServiceIndex x;
    if (f.size == 10 && ParseField(f[0], x.indexKind) && ParseField(f[1], x.month) &&
        ParseField(f[2], x.day) && ParseField(f[3], x.hour) && ParseField(f[4], x.minute) &&
        ParseField(f[5], x.open) && ParseField(f[6], x.high) && ParseField(f[7], x.low) &&
        ParseField(f[8], x.current) && ParseField(f[9], x.change)) {
      indexes.push_back(x);
    }
  });
  return indexes;
}

// Bars keep the file's order, with no sorting here; the weekly and monthly grouping and the
// newest-first output depend on the file's dates ascending.
std::vector<ServiceBar> ReadHistory(const std::string& serviceFolder, ServiceIssueKey issue) {
  std::vector<ServiceBar> bars;
  const std::string path = JoinPath(JoinPath(serviceFolder, "history"), IssueFileName(issue));
  ForEachLine(path, [&](const LineFields& f) {
    ServiceBar b;
    // The split ratio comes as a pair or not at all, so a line of 7 fields is skipped.
    if (f.size != 6 && f.size != 8) return;
    if (!ParseField(f[0], b.date) || !ParseField(f[1], b.open) || !ParseField(f[2], b.high) ||
        !ParseField(f[3], b.low) || !ParseField(f[4], b.close) || !ParseField(f[5], b.volume)) {
      return;
    }
    if (f.size == 8) {
      // A bad ratio drops the whole bar, rather than keeping its prices without the split.
      if (!ParseField(f[6], b.splitNumerator) || !ParseField(f[7], b.splitDenominator)) return;
      b.split = true;
    }
    bars.push_back(b);
  });
  return bars;
}

// Like ReadHistory, this keeps the file's order, which the newest-first output relies on.
std::vector<ServiceBalance> ReadMargin(const std::string& serviceFolder, ServiceIssueKey issue) {
  std::vector<ServiceBalance> balances;
  const std::string path = JoinPath(JoinPath(serviceFolder, "margin"), IssueFileName(issue));
  ForEachLine(path, [&](const LineFields& f) {
    ServiceBalance b;
    if (f.size == 3 && ParseField(f[0], b.date) && ParseField(f[1], b.sell) && ParseField(f[2], b.buy))
      balances.push_back(b);
  });
  return balances;
}

std::vector<ServiceIssueKey> ListIssues(const std::string& serviceFolder, std::string_view subFolder) {
  std::vector<ServiceIssueKey> issues;
  FileFinder finder;
  FileFindData found;
  for (BOOL more = finder.FindFirst(JoinPath(JoinPath(serviceFolder, subFolder), "*_*.txt"), found); more;
       more = finder.FindNext(found)) {
    const std::string_view name(found.name);
    const std::size_t bar = name.find('_');
    ServiceIssueKey issue;
    // The pattern asks for an underscore and a four-character ".txt" ending, which the length
    // relies on: "1001_1.txt" has 10 characters and its underscore at 4, so 10 - 4 - 1 - 4 leaves
    // one character, "1". Names whose parts are not numbers are left out.
    if (ParseField(name.substr(0, bar), issue.code) &&
        ParseField(name.substr(bar + 1, name.size() - bar - 1 - 4), issue.exchangeFlags)) {
      issues.push_back(issue);
    }
  }
  return issues;
}

// Reads accounts.txt again at each call, so an added or removed account counts from the next
// check. Id and password must both match exactly, including case.
bool IsKnownAccount(const std::string& serviceFolder, std::string_view id, std::string_view password) {
  if (id.empty()) return false;
  for (const ServiceAccount& account : ReadAccounts(serviceFolder))
    if (account.id == id && account.password == password) return true;
  return false;
}
