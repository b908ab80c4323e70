// The application of received quotes to the issue table: each record of a block updates every
// issue of its code and market, 50 records a batch, and after each batch the issues it changed are
// handed out. Window-free: the program around it is a QuoteViews.
#pragma once

#include "issuedata/engine/updated_issue_list.h"
#include "platform/win/types.h"

struct COPYDATASTRUCT;

// Modes of ApplyQuoteRecord: which records of g_QuoteBlock the record index names.
constexpr int kApplyQuote = 1;  // records
constexpr int kApplyIndex = 2;  // indexRecords

constexpr int kQuoteBatchRecords = 50;

// What quote application hands on: the alarm test of every applied price, and each list of the
// issues it changed.
class QuoteViews {
 public:
  virtual ~QuoteViews() = default;
  virtual void CheckAlarm(int issue, LONG price) = 0;
  virtual void HandOut(const UpdatedIssueList& list) = 0;
};

// Applies record r of g_QuoteBlock (mode kApplyQuote or kApplyIndex) to issue slot `issue`, tests
// its alarm and appends the issue to g_UpdatedIssues; a full list is handed on first and the next
// one started. False, with nothing changed, for a slot that is empty, a record index out of the
// block's count, or a record that is not a quote (a negative price, a date or time out of range,
// an index value that is not a number).
bool ApplyQuoteRecord(int mode, int r, int issue, QuoteViews& views);

// Takes an index block (COPYKIND_INDEX_DATA) into g_QuoteBlock's index records, beside the
// records of the price block being applied, with its own clamped count in g_nIndexRecordCount:
// false, nothing taken, for a block that is not of the kind's exact size.
bool TakeIndexBlock(const COPYDATASTRUCT& data);

// Applies the last index block: kind 1 to issue 1, kind 2 to issue 0, other kinds skipped; then
// hands the list on, empty too. Resets g_nUpdatedIssueTotal first.
void ApplyIndexData(QuoteViews& views);

// Applies the next batch of g_QuoteBlock from g_nQuoteBatchStart and hands its list on: true when
// it was the block's last batch (g_nQuoteBatchStart is then 0 again and issues 0 and 1 took the
// block's summed market volume).
bool ApplyQuoteBatch(QuoteViews& views);

// True while a data job that reads or rebuilds the live issue fields runs: quotes then wait. The
// daily bulk file's job works on its own copy and lets them go on.
bool QuoteApplicationMustWait();
