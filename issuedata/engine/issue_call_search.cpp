/*
 * Gathers the entries a look-up may show from one of three sources and narrows them by typed
 * digits or by part of a name or reading. CollectCallEntries builds a flat list, SearchCallEntries
 * answers a text with positions in that list, and FormatCallHit turns one entry into its line. The
 * entries point to the source's own texts, so its records must outlive the list. A hit is a
 * position in the list; the entry's index leads back to the source.
 */
#include "issuedata/engine/issue_call_search.h"

#include <cstdio>
#include <cstring>

#include "issuedata/engine/brand_maint.h"
#include "issuedata/engine/issue_table.h"
#include "issuedata/engine/market_name.h"
#include "libs/textrow/textrow.h"
#include "platform/win/cp932_chars.h"
#include "platform/win/text.h"

namespace {

constexpr std::size_t kMaxTextBytes = 128;

bool AllDigits(std::string_view text) {
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

// True when text occurs in field starting on one of the field's characters, so a match that
// starts on a trail byte never counts.
bool ContainsOnBoundary(std::string_view field, std::string_view text) {
  // The search moves on by one byte after a rejected match, so a false match on a trail byte
  // cannot hide a real one that overlaps it.
  for (std::size_t pos = field.find(text); pos != std::string_view::npos; pos = field.find(text, pos + 1)) {
    if (IsCharBoundary(field, pos)) return true;
  }
  return false;
}

void AddIssue(std::vector<CallEntry>& entries, SHORT index, const IssueEntry* issue) {
  if (issue == nullptr || issue->code == ISSUE_NO_CODE) return;
  entries.push_back({index, issue->code, issue->flags, issue->name, issue->reading});
}

}  // namespace

std::vector<CallEntry> CollectCallEntries(BYTE source) {
  std::vector<CallEntry> entries;
  if (source == kCallSourceIssues) {
    // The bound relies on the table order that CountIssues sets up, with the issues without a code
    // after the coded ones.
    const int coded = theIssueTable.IssueCount - theIssueTable.UncodedIssueCount;
    for (int i = 0; i < coded && i < kMaxIssues; ++i) AddIssue(entries, static_cast<SHORT>(i), IssueEntryTable[i]);
  } else if (source == kCallSourceEditRecords) {
    if (g_pBrandMaint == nullptr) return entries;
    for (int i = 0; i < g_pBrandMaint->recordCount && i < kMaxIssues; ++i) {
      const BrandEditRecord* r = g_pBrandMaint->records[i];
      if (r == nullptr || r->IsDeleted() || r->code == ISSUE_NO_CODE) continue;
      // The index is the record's place in the edit records; after a skipped record it runs ahead
      // of the entry's place in the list.
      entries.push_back({static_cast<SHORT>(i), r->code, r->flags, r->name, r->reading});
    }
  } else if (source == kCallSourceGroup) {
    for (int pos = 0; pos < theIssueTable.CurrentGroupCount && pos < kMaxIssues; ++pos) {
      const GroupListEntry* entry = CurrentGroupList[pos];
      if (entry == nullptr || entry->issueIndex >= kMaxIssues) continue;
      // The index passed here is the position in the group, not the issue's index in the table.
      AddIssue(entries, static_cast<SHORT>(pos), IssueEntryTable[entry->issueIndex]);
    }
  }
  return entries;
}

CallSearchResult SearchCallEntries(const std::vector<CallEntry>& entries, bool nameSearch, std::string_view text,
                                   std::vector<int>& hits) {
  hits.clear();
  text = text.substr(0, kMaxTextBytes);
  const std::size_t length = text.size();
  if (length == 0) return CallSearchResult::Listed;
  const int count = static_cast<int>(entries.size());
  if (!nameSearch) {
    // The length is tested before the digits, so five letters also ask for the text to be cleared.
    if (length >= 5) return CallSearchResult::ClearText;
    if (!AllDigits(text)) return CallSearchResult::Listed;
    static constexpr int kSpan[] = {0, 1000, 100, 10, 1};
    int low = 0;
    for (char c : text) low = low * 10 + (c - '0');
    // The typed digits become a range of four-digit codes: "12" gives 1200 to 1299, "01" gives 100
    // to 199, and four digits give just one code.
    low *= kSpan[length];
    const int high = low + kSpan[length] - 1;
    for (int i = 0; i < count; ++i) {
      if (entries[i].code >= low && entries[i].code <= high) hits.push_back(i);
    }
    return CallSearchResult::Listed;
  }
  // The comparison below takes a C string, and a view need not end in a zero.
  const std::string typed(text);
  if (length == 1 || IsOneDbcsChar(text)) {
    const int n = static_cast<int>(length);
    for (int i = 0; i < count; ++i) {
      if (TxrJudgeEqualStr(entries[i].name, typed.c_str(), n) || TxrJudgeEqualStr(entries[i].reading, typed.c_str(), n))
        hits.push_back(i);
    }
    return CallSearchResult::Listed;
  }
  for (int i = 0; i < count; ++i) {
    // One test covers both texts, so an entry that matches in name and reading is listed once.
    if (ContainsOnBoundary(entries[i].name, text) || ContainsOnBoundary(entries[i].reading, text)) hits.push_back(i);
  }
  return CallSearchResult::Listed;
}

std::string FormatCallHit(const CallEntry& entry) {
  char market[8] = "";
  FormatMarketName(market, entry.flags);
  char name[13];
  // The blank padding fills 12 bytes; the thirteenth holds the zero that %s needs.
  CopyToBlankField(name, 12, entry.name);
  name[12] = '\0';
  char line[80];
  // A long reading is cut so that the line stays within 79 bytes.
  std::snprintf(line, sizeof line, "%s  %d  %s %s", market, entry.code, name, entry.reading);
  return line;
}
