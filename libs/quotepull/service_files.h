// Reading the service folder's text files: one record a line, fields separated by commas. A line
// whose fields do not all parse is skipped.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

struct ServiceQuote {
  std::int32_t code = 0;
  std::uint32_t exchangeFlags = 0;
  std::string_view name;  // inside the file's text
  std::int32_t month = 0, day = 0, hour = 0, minute = 0;
  std::int32_t open = 0, high = 0, low = 0, current = 0, change = 0;
  std::uint32_t volume = 0;
  std::int32_t askQuote = 0, bidQuote = 0;
};

struct ServiceIndex {
  std::uint32_t indexKind = 0;
  std::int32_t month = 0, day = 0, hour = 0, minute = 0;
  double open = 0, high = 0, low = 0, current = 0, change = 0;
};

// One daily bar; the split ratio is 1 : 1 on a day without a split.
struct ServiceBar {
  std::int32_t date = 0;
  std::int32_t open = 0, high = 0, low = 0, close = 0;
  double volume = 0;  // shares
  double splitNumerator = 1, splitDenominator = 1;
  bool split = false;
};

struct ServiceBalance {
  std::int32_t date = 0;
  std::int64_t sell = 0, buy = 0;  // shares
};

struct ServiceAccount {
  std::string id;
  std::string password;
};

// An issue's name in the history and margin folders: "<code>_<flags>".
struct ServiceIssueKey {
  std::int32_t code = 0;
  std::int32_t exchangeFlags = 0;
};

// The service folder of the setting when it is a folder; "" when the service cannot be reached.
std::string ReachableServiceFolder();

// The fields of a line split at its commas; a line of more than kMaxFields has size kMaxFields + 1
// and no record takes it.
struct LineFields {
  static constexpr std::size_t kMaxFields = 16;
  std::array<std::string_view, kMaxFields> at;
  std::size_t size = 0;
  std::string_view operator[](std::size_t i) const { return at[i]; }
};
LineFields SplitFields(std::string_view line);
bool ParseField(std::string_view text, std::int32_t& value);
bool ParseField(std::string_view text, std::uint32_t& value);
bool ParseField(std::string_view text, std::int64_t& value);
bool ParseField(std::string_view text, double& value);

// folder/name joined with one '/'.
std::string JoinPath(std::string_view folder, std::string_view name);

std::vector<ServiceAccount> ReadAccounts(const std::string& serviceFolder);
// Calls take with each quote of quotes.txt in file order (the quote lives for the call only).
void ForEachQuote(const std::string& serviceFolder, const std::function<void(const ServiceQuote&)>& take);
std::vector<ServiceIndex> ReadIndexes(const std::string& serviceFolder);
// An issue's bars or balances in ascending date order; empty when it has none.
std::vector<ServiceBar> ReadHistory(const std::string& serviceFolder, ServiceIssueKey issue);
std::vector<ServiceBalance> ReadMargin(const std::string& serviceFolder, ServiceIssueKey issue);
// The issues that have a file in the sub-folder ("history" or "margin"), by name order.
std::vector<ServiceIssueKey> ListIssues(const std::string& serviceFolder, std::string_view subFolder);

// True when the account with that id and password is in accounts.txt.
bool IsKnownAccount(const std::string& serviceFolder, std::string_view id, std::string_view password);
