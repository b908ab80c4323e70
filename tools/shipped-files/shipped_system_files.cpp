#include "tools/shipped-files/shipped_system_files.h"

#include <cstdio>
#include <vector>

#include "analysis/engine/bda_query.h"
#include "issuedata/engine/data_folder_tree.h"
#include "issuedata/engine/issue_code_list_file.h"
#include "issuedata/engine/issue_dictionary.h"
#include "issuedata/engine/issue_entry.h"
#include "libs/linkvault/linkvault.h"
#include "libs/linkvault/url_store.h"
#include "platform/win/safe_write.h"
#include "platform/win/text.h"
#include "tools/shipped-files/shipped_issues.h"

const char* const kShippedQueryNames[4] = {"基本クエリー", "[1]Brenlow・【日足中段揉み合い上放れ】",
                                           "[2]Brenlow・【日足上げ足加速】", "[3]Brenlow・【日足リバウンド】"};

namespace {

// Analysis items the built-in queries search by.
constexpr BYTE kItemRsi = 14;
constexpr BYTE kItemPriceChange = 21;
constexpr BYTE kItemPriceCross = 23;

bool WriteDictionary(const std::string& folder, std::span<const ShippedIssue> issues, BYTE market) {
  std::vector<DictionaryFileRecord> records;
  for (const ShippedIssue& issue : issues) {
    if (issue.market != market) continue;
    DictionaryFileRecord record{};
    record.code = issue.code;
    CopyToBlankField(record.name, issue.name);
    CopyToBlankField(record.reading, issue.reading);
    record.flags = static_cast<BYTE>(market | issue.unitFlags | ISSUE_IN_DICTIONARY);
    records.push_back(record);
  }
  char name[16];
  std::snprintf(name, sizeof name, "MCode%d.dat", market);
  return WriteFileSafely(folder + name, records.data(), records.size() * sizeof(DictionaryFileRecord), true);
}

bool WriteIssueLists(const std::string& folder, std::span<const ShippedIssue> issues) {
  std::vector<IssueCodeListEntry> converted, margin;
  for (const ShippedIssue& issue : issues) {
    converted.push_back({issue.market, issue.code});
    // The pseudo-issues have no margin balances.
    if (issue.code != ISSUE_CODE_AVERAGE && issue.code != ISSUE_CODE_TOPIX) margin.push_back({issue.market, issue.code});
  }
  return WriteIssueCodeList(folder, kConverterListFile, converted) && WriteIssueCodeList(folder, kMarginListFile, margin);
}

// The addresses' store, written once: the store's own setter writes the whole file at each call.
bool WriteAddresses(const std::string& folder, std::span<const ShippedIssue> issues) {
  UrlTable table;
  for (const ShippedIssue& issue : issues) {
    if (issue.code == ISSUE_CODE_AVERAGE || issue.code == ISSUE_CODE_TOPIX) continue;
    table[issue.code] = "https://www.example.jp/ir/" + std::to_string(issue.code) + "/";
  }
  const std::vector<BYTE> bytes = FormatUrlStore(table);
  return WriteFileSafely(folder + kLinkvaultFileName, bytes.data(), bytes.size(), true);
}

// The basic query takes the defaults alone; each built-in query adds the daily search its name
// promises (for a search the first bound is the upper limit, the second the lower).
bool WriteQuery(const std::string& folder, int index) {
  CBDAQuery query;
  query.Reset();
  query.path = folder + kShippedQueryNames[index] + ".sqi";
  query.barKind = 0;
  switch (index) {
    case 1:  // a day's rise of 3 % or more out of a sideways range
      query.comment = "日足で株価変化率が３％以上の銘柄を、株価変化率の大きい順に並べます。";
      query.search[0].SetItem(kItemPriceChange, 100.0, 3.0);
      query.rankItem = kItemPriceChange;
      query.rankOrder = 1;
      break;
    case 2:  // the short average crossing the long one upward
      query.comment = "日足で株価の移動平均線が上向きに交差した銘柄を探します。";
      query.search[0].SetItem(kItemPriceCross, 2.0, 1.0);
      break;
    case 3:  // oversold issues that may rebound
      query.comment = "日足でＲＳＩが３０以下の売られすぎの銘柄を、ＲＳＩの小さい順に並べます。";
      query.search[0].SetItem(kItemRsi, 30.0, 0.0);
      query.rankItem = kItemRsi;
      query.rankOrder = 0;
      break;
    default:
      query.comment = "基本の分析クエリーです。";
      break;
  }
  return query.Save() == 0;
}

}  // namespace

bool WriteShippedSystemFiles(const std::string& folder, std::span<const ShippedIssue> issues) {
  if (!CreateFolderPath(folder)) return false;
  for (BYTE market : kDictionaryMarkets) {
    if (!WriteDictionary(folder, issues, market)) return false;
  }
  if (!WriteIssueLists(folder, issues) || !WriteAddresses(folder, issues)) return false;
  for (int i = 0; i < 4; ++i) {
    if (!WriteQuery(folder, i)) return false;
  }
  return true;
}
