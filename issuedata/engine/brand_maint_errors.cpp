// Error issues under maintenance: the newest date of "ErrBrand.dat" marks issues or registers
// issues without a code, and the maintenance notices resolve issues without a code.
#include <cstring>
#include <string>
#include <string_view>

#include "issuedata/engine/brand_maint.h"
#include "issuedata/engine/err_brand_file.h"
#include "issuedata/engine/issue_table.h"
#include "libs/textrow/textrow.h"
#include "platform/win/text.h"

namespace {

constexpr LONG kUnitPriceLimit = 999999;

// True when needle occurs in text starting on a character boundary, so a trail byte never
// begins a match.
bool ContainsText(std::string_view text, std::string_view needle) {
  // Adding the needle's size on the left keeps the test free of unsigned wrap when text is shorter
  // than needle or a lead byte at the end moves pos past it.
  for (std::size_t pos = 0; pos + needle.size() <= text.size();) {
    if (text.compare(pos, needle.size(), needle) == 0) return true;
    pos += IsDbcsLeadByte(static_cast<BYTE>(text[pos])) ? 2 : 1;
  }
  return false;
}

// The market bits a notice's text names.
BYTE MarketBitsOfText(std::string_view text) {
  // Several bits can come back at once: a text with 東証２ and 大 gives 2 | 4 = 6.
  BYTE bits = 0;
  if (ContainsText(text, "東証１") || ContainsText(text, "東１")) bits |= 1;
  if (ContainsText(text, "東証２") || ContainsText(text, "東２")) bits |= 2;
  if (ContainsText(text, "大")) bits |= 4;
  if (ContainsText(text, "名")) bits |= 8;
  if (ContainsText(text, "ＪＱ")) bits |= 16;
  return bits;
}

bool SameName12(const char* a, const char* b) { return TxrJudgeEqualStr(a, b, 12) == 1; }

}  // namespace

// A record with a code flags the existing issue of the same code, market and name, unless it was
// quoted today or is a pseudo-issue. A record without a code gets a new table slot and a new edit
// record, tied by liveIndex so CommitRecords can reach the slot.
void CBrandMaint::ImportErrorRecord(const char* line) {
  ErrBrandFields fields;
  if (line == nullptr || !ParseErrBrandRecord(std::string_view(line, strnlen(line, kErrBrandRecordBytes)), fields)) {
    return;
  }
  const BYTE market = MarketFromShortName(fields.market);
  // MarketFromShortName gives 4 for a name it does not know, so such a record is dropped.
  if (market == 4 || !(theIssueTable.ManagedMarkets & kMarketBit[market])) return;
  if (fields.code != ISSUE_NO_CODE) {
    for (int i = 0; i < recordCount; ++i) {
      BrandEditRecord& r = *records[i];
      if (r.code != fields.code || r.Market() != market || !SameName12(r.name, fields.name)) continue;
      const IssueEntry* issue = r.liveIndex >= 0 ? IssueEntryTable[r.liveIndex] : nullptr;
      const bool quoted = issue != nullptr && (issue->status & ISSUE_QUOTED_TODAY);
      if (quoted || r.code == ISSUE_CODE_AVERAGE || r.code == ISSUE_CODE_TOPIX) return;
      r.state = BRAND_ERROR;
      errorRows[errorRowCount++] = static_cast<SHORT>(i);
      return;
    }
    return;
  }
  // An issue already recorded under this market and name, coded or not, is not registered twice.
  for (int i = 0; i < recordCount; ++i) {
    if (records[i]->Market() == market && SameName12(records[i]->name, fields.name)) return;
  }
  // Tested before AddIssueSlot so a full list takes no slot.
  if (recordCount >= kMaxIssues) return;
  const int slot = theIssueTable.AddIssueSlot();
  if (slot == 65535) return;
  const WORD index = NewRecord();
  if (index == kNoRecord) {
    // Undoes AddIssueSlot, so the table does not keep an issue that no record edits.
    FreeIssueSlot(static_cast<SHORT>(slot));
    --theIssueTable.IssueCount;
    return;
  }
  IssueEntry& issue = *IssueEntryTable[slot];
  issue.code = ISSUE_NO_CODE;
  issue.flags = market;
  CopyToZeroField(issue.name, fields.name);
  ++theIssueTable.UncodedIssueCount;
  BrandEditRecord& r = *records[index];
  r.code = ISSUE_NO_CODE;
  r.flags = market;
  CopyToZeroField(r.name, fields.name);
  r.liveIndex = static_cast<SHORT>(slot);
  r.state = BRAND_ERROR;
  errorRows[errorRowCount++] = static_cast<SHORT>(index);
}

void CBrandMaint::ImportErrorList() {
  for (const std::string& record : ReadNewestErrBrandRecords(ErrBrandPath())) ImportErrorRecord(record.c_str());
}

// The first notice whose name matches ends the search for a record; within it a delisting is
// applied last and overrides the state set by a new listing or market change.
void CBrandMaint::ApplyNotices() {
  for (int i = 0; i < recordCount; ++i) {
    BrandEditRecord& r = *records[i];
    if (r.code != ISSUE_NO_CODE) continue;
    for (const MaintNotice& notice : notices) {
      if (notice.name == r.name) {
        if (notice.kind & NOTICE_NEW_LISTING) {
          r.code = static_cast<WORD>(notice.code);
          CopyToZeroField(r.reading, notice.reading);
          r.state = BRAND_CHANGED;
          r.flags |= ISSUE_IN_DICTIONARY;
          const IssueEntry* issue = r.liveIndex >= 0 ? IssueEntryTable[r.liveIndex] : nullptr;
          // One price above 999999, such as 1000000, is enough to set both unit flags.
          if (issue != nullptr && (issue->open > kUnitPriceLimit || issue->high > kUnitPriceLimit ||
                                   issue->low > kUnitPriceLimit || issue->current > kUnitPriceLimit)) {
            r.flags |= ISSUE_VOLUME_UNIT_ONE | ISSUE_PRICE_UNIT_100;
          }
        }
        if (notice.kind & NOTICE_MARKET_CHANGE) ApplyMarketChange(notice, static_cast<SHORT>(i));
        if (notice.kind & NOTICE_DELISTING) r.state = BRAND_DELETED;
        break;
      }
      if (notice.text == r.name && (notice.kind & NOTICE_NAME_CHANGE)) {
        for (int j = 0; j < recordCount; ++j) {
          BrandEditRecord& old = *records[j];
          if (j == i || old.code != static_cast<WORD>(notice.code) || old.Market() != r.Market() ||
              notice.name != old.name) {
            continue;
          }
          // The old record's code and market match, so the data files keep their paths and need no
          // move. The old issue is removed by its merged state, and oldIndex remembers it.
          r.code = old.code;
          CopyToZeroField(r.reading, notice.reading);
          r.flags = static_cast<BYTE>((r.flags & ~ISSUE_MARKET_MASK) | old.Market());
          r.state = BRAND_TAKES_OVER;
          r.oldIndex = old.liveIndex;
          old.state = BRAND_MERGED;
          break;
        }
        break;
      }
    }
  }
}

void CBrandMaint::ApplyMarketChange(const MaintNotice& notice, SHORT recordIndex) {
  BrandEditRecord& r = *records[recordIndex];
  BYTE newBits = MarketBitsOfText(notice.text);
  BYTE oldBits = notice.marketBits;
  // Markets in both sets cancel out: old bits 1 | 4 and new bits 2 | 4 share 4, leaving new 2 for
  // market 1 and old 1 for market 0. A side left with no bit or several makes MarketFromBit give
  // 4.
  const BYTE shared = newBits & oldBits;
  newBits &= static_cast<BYTE>(~shared);
  oldBits &= static_cast<BYTE>(~shared);
  const BYTE newMarket = MarketFromBit(newBits);
  const BYTE oldMarket = MarketFromBit(oldBits);
  if (r.Market() != newMarket) return;
  for (int j = 0; j < recordCount; ++j) {
    BrandEditRecord& found = *records[j];
    if (j == recordIndex || found.code != static_cast<WORD>(notice.code) || found.Market() != oldMarket) continue;
    r.state = BRAND_TAKES_OVER;
    r.oldIndex = found.liveIndex;
    std::memcpy(r.reading, found.reading, sizeof r.reading);
    r.code = found.code;
    // The code is the same on both sides, so this moves the files between markets. It happens at
    // once, while the table waits for CommitRecords.
    MoveIssueFiles(found.code, found.Market(), r.code, r.Market());
    found.state = BRAND_MERGED;
    return;
  }
}
