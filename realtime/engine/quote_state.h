// What the application of received quotes keeps between blocks and batches: the last block from
// the companion, the next batch's first record, the issues of the batch being applied and the
// counts that the views and the after-close save read.
#pragma once

#include "issuedata/engine/updated_issue_list.h"
#include "platform/win/types.h"
#include "protocol/records.h"

// The last price block, with the index records of the last index block beside its own.
extern QuoteBlock g_QuoteBlock;
// The index records of g_QuoteBlock.indexRecords that the last index block held, 0-20. An index
// block keeps its count apart, so one arriving while a price block is applied cuts nothing short.
extern LONG g_nIndexRecordCount;
extern WORD g_nQuoteBatchStart;      // first record of the next batch
extern double g_dMarketVolumeSum;    // the block's market-0 volume so far, millions of shares
extern DWORD g_nUpdatedIssueTotal;   // record applications since the last reset; the info panel's "進行状況"
// 0 at start, 1 once the last batch of any block has been applied; never cleared, so whoever waits
// for received data sees it however reception stopped since.
extern DWORD g_bBlockApplied;
// The issues of the batch being applied, handed by value to the views after it.
extern UpdatedIssueList g_UpdatedIssues;
