// CSV export of the analysis list: every field quoted and followed by a comma, CR LF lines.
#include "analysis/engine/bda_data.h"

#include "analysis/engine/bda_file_io.h"
#include "issuedata/engine/issue_table.h"
#include "issuedata/engine/market_name.h"
#include "platform/win/text.h"

#include <cstdio>
#include <cstring>
#include <string_view>

namespace {

constexpr int kLastCsvItem = 30;
// Counted in bytes, as the padded name title in the header line is in CP932.
constexpr std::size_t kNameWidth = 12;

}  // namespace

void CBDAData::WriteCsvHeader(std::string& out, const BDAListItems* table) const {
  out += "\"市場\",\"ｺｰﾄﾞ\",\"銘柄名      \",";
  char title[64];
  for (int k = 1; k <= kLastCsvItem; ++k) {
    // The same test as in WriteCsvRow, so titles and values stay in matching columns.
    if (table->shown[k] == 0) continue;
    GetItemTitle(static_cast<BYTE>(k), title, 0);
    out += '"';
    out += title;
    out += "\",";
  }
  out += "\r\n";
}

void CBDAData::WriteCsvRow(std::string& out, const BDAListItems* table, SHORT position) const {
  const WORD issueIndex = CurrentGroupList[position]->issueIndex;
  const IssueEntry* issue = issueIndex < kBDAMaxEntries ? IssueEntryTable[issueIndex] : nullptr;
  char field[kItemTextSize];
  if (issue != nullptr) {
    if (const char* market = ShortMarketName(issue->flags & 0x07)) {
      out += '"';
      out += market;
      out += "\",";
    }
    // Short codes get leading zeros: 123 is written as "0123".
    std::snprintf(field, sizeof field, "\"%04d\",", issue->code);
    out += field;
    // The name may fill its array without a terminating zero, so the length search stops at the
    // array's size.
    std::string_view name(issue->name, strnlen(issue->name, sizeof issue->name));
    std::size_t n = Cp932CutLength(name, kNameWidth);
    out += '"';
    out.append(name.substr(0, n));
    // Pads to the fixed width: an 8-byte name gets 4 blanks. The cut length must not exceed
    // kNameWidth, or this unsigned subtraction would wrap.
    out.append(kNameWidth - n, ' ');
    out += "\",";
  }
  for (int k = 1; k <= kLastCsvItem; ++k) {
    if (table->shown[k] == 0) continue;
    // FormatItem writes nothing for a row without an entry; the emptied buffer then yields an
    // empty quoted field and the column is kept.
    field[0] = '\0';
    FormatItem(position, static_cast<BYTE>(k), field);
    out += '"';
    out += field;
    out += "\",";
  }
  out += "\r\n";
}

WORD CBDAData::WriteCsv(const char* path, SHORT kind, const BDAListItems* table) {
  static constexpr const char* kKinds[] = {"日足", "週足", "月足"};
  std::string out;
  char line[128];
  // A kind outside 0 to 2 leaves the bar word out of the title line, which also keeps kKinds from
  // being read out of range.
  std::snprintf(line, sizeof line, "\"%s%u%s\"\r\n", "「Tesvane」Brenlowバージョン分析データ", analysisDate,
                kind >= 0 && kind <= 2 ? kKinds[kind] : "");
  out += line;
  WriteCsvHeader(out, table);
  for (SHORT pos = 0; pos < theIssueTable.CurrentGroupCount; ++pos) WriteCsvRow(out, table, pos);
  // The whole text is built in memory before the file is touched, and the writer's result is
  // passed on as it is.
  return WriteBDAFile(path, out.data(), out.size(), false);
}
