// The texts of the analysis list and its CSV: column titles, row titles and cell values.
#include "analysis/engine/bda_data.h"

#include "issuedata/engine/issue_table.h"
#include "platform/win/text.h"

#include <cstdio>
#include <cstring>
#include <string_view>

namespace {

// Indexed by item number, so the order is fixed; GetItemTitle gives an empty title from 33 up.
constexpr const char* kItemTitles[33] = {
    "",           "株価",         "出来高",       "株価ｶｲﾘ長期",  "株価ｶｲﾘ短期",      "株価ｶｲﾘ任意",
    "出来高ｶｲﾘ長", "出来高ｶｲﾘ短",  "出来高ｶｲﾘ任",  "ｻｲｺﾛｼﾞｶﾙﾗｲﾝ", "値動きｻｲｺﾛｼﾞｶﾙﾗｲﾝ", "ﾎﾞﾘｭｰﾑﾚｼｵ長期",
    "ﾎﾞﾘｭｰﾑﾚｼｵ短期", "ﾎﾞﾘｭｰﾑﾚｼｵ任意", " RSI",         "RCI長期",      "RCI短期",          "RCI任意",
    "ｽﾄｷｬｽKﾗｲﾝ",   "ｽﾄｷｬｽDﾗｲﾝ",    "ｽﾄｷｬｽSDﾗｲﾝ",   "株価変化率",   "出来高変化率",     "株価ｸﾛｽ",
    "ﾎﾞﾘｭｰﾑﾚｼｵｸﾛｽ", "RCIｸﾛｽ",       "ｽﾄｷｬｽｸﾛｽ",     "ﾊｲｴﾘｱ数",      "ﾛｰｴﾘｱ数",          "現在値",
    "始値",        "高値",         "安値",
};

constexpr const char* kMarketMarks[8] = {" １ ", " ２ ", " 大 ", " Ｍ ", " HC ", " JQ ", "", ""};

// The volume in nine characters with as many decimals as fit, trailing zero decimals blanked.
void FormatVolume(float volume, char* text, std::size_t size) {
  const double v = volume;
  // Each step gives up one decimal and fills its place with a literal 0, keeping the point in the
  // same column. 123.5 becomes "  123.500", and the loop below blanks it to "  123.5  ".
  const char* format = v < 1000.0     ? "%9.3f"
                       : v < 10000.0  ? "%8.2f0"
                       : v < 100000.0 ? "%7.1f00"
                                      : nullptr;
  if (format == nullptr) {
    // Three blanks replace the decimals here; from 1000000 up the text grows past nine characters.
    format = v < 1000000.0 ? "%6.0f   " : v < 10000000.0 ? "%7.0f   " : v < 100000000.0 ? "%8.0f   " : "%9.0f   ";
    std::snprintf(text, size, format, v);
    return;
  }
  std::snprintf(text, size, format, v);
  for (std::size_t k = std::strlen(text); k-- > 1;) {
    const char next = text[k + 1];
    if (text[k] == '0' && (next == ' ' || next == '\0')) {
      text[k] = ' ';
    } else if (text[k] == '.' && next == ' ') {
      text[k] = ' ';
      // Stopping at the point protects the zeros of the whole part: 100.000 ends as 100, not 1.
      break;
    } else {
      break;
    }
  }
}

const IssueEntry* IssueAt(LONG index) {
  return index >= 0 && index < kBDAMaxEntries ? IssueEntryTable[index] : nullptr;
}

}  // namespace

// The copy has no length limit, so the buffer must hold the longest title.
void CBDAData::GetItemTitle(BYTE item, char* text, LONG) {
  std::strcpy(text, item < 33 ? kItemTitles[item] : "");
}

// With fromDisplay 1 the index is a position in the display list, otherwise an issue index. An
// index out of range or without an issue leaves text unwritten, so the caller should have set it
// beforehand.
void CBDAData::GetRowTitle(LONG index, char* text, LONG length, WORD fromDisplay) const {
  if (index < 0 || length < 1) return;
  LONG issueIndex = index;
  if (fromDisplay == 1) {
    if (index >= theIssueTable.CurrentGroupCount) return;
    issueIndex = CurrentGroupList[index]->issueIndex;
  } else if (index >= theIssueTable.CodedIssueCount) {
    return;
  }
  const IssueEntry* issue = IssueAt(issueIndex);
  if (issue == nullptr) return;
  char title[64];
  // Masking the flags to three bits keeps the index within the eight market marks.
  std::snprintf(title, sizeof title, "%s%04d %.*s ", kMarketMarks[issue->flags & 0x07], issue->code,
                static_cast<int>(strnlen(issue->name, sizeof issue->name)), issue->name);
  std::string_view all(title);
  // One byte is held back for the NUL, and the cut never splits a double-byte character.
  std::size_t n = Cp932CutLength(all, static_cast<std::size_t>(length) - 1);
  std::memcpy(text, title, n);
  text[n] = '\0';
}

// The buffer must have kItemTextSize bytes. A position out of range or without an entry leaves it
// untouched, while an unknown item empties it.
void CBDAData::FormatItem(LONG position, BYTE item, char* text) const {
  if (position < 0 || position >= theIssueTable.CurrentGroupCount) return;
  const LONG issueIndex = CurrentGroupList[position]->issueIndex;
  const BDAEntry* entry = EntryAt(issueIndex);
  if (entry == nullptr) return;
  const std::size_t size = kItemTextSize;
  // A close of -1 is tested first and shows dashes for whatever item is asked.
  if (entry->close == -1) {
    std::snprintf(text, size, "----");
  } else if (item == 1) {
    std::snprintf(text, size, "%7d", entry->close);
  } else if (item == 2) {
    FormatVolume(entry->Value(2), text, size);
  } else if (item >= 3 && item <= 22) {
    if (entry->valid[item] != 0) {
      std::snprintf(text, size, "%7.1f", static_cast<double>(entry->Value(item)));
    } else {
      std::snprintf(text, size, "----");
    }
  } else if (item >= 23 && item <= 26) {
    const float v = entry->Value(item);
    // A valid value that is neither 1 nor -1 means no cross and shows as two dots.
    std::snprintf(text, size, "%s", entry->valid[item] == 0 ? "----" : v == 1.0f ? "上昇" : v == -1.0f ? "下降" : "・・");
  } else if (item == 29) {
    // The current price comes from the issue table, not from the analysis entry, and is 0 when
    // there is no issue.
    const IssueEntry* issue = IssueAt(issueIndex);
    std::snprintf(text, size, "%7d", issue != nullptr ? issue->current : 0);
  } else if (item >= 30 && item <= 32) {
    std::snprintf(text, size, "%7d", item == 30 ? entry->open : item == 31 ? entry->high : entry->low);
  } else if (item == 201 || item == 202) {
    // The hit counts of the last EvalRange pass are asked for as 201 and 202; items 27 and 28,
    // which hold their titles, give an empty text here.
    std::snprintf(text, size, "%d", item == 201 ? entry->highHitCount : entry->lowHitCount);
  } else {
    text[0] = '\0';
  }
}
