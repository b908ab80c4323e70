/*
 * Checks a WM_COPYDATA block against the record size of its kind, copies it into the receiver's
 * own record and only then clamps the counts. The sender's memory is therefore never changed, and
 * a refused block leaves the receiver's record as it was.
 */
#include "protocol/intake.h"

#include <algorithm>

std::size_t CopyKindSize(ULONG_PTR kind) {
  switch (kind) {
    case COPYKIND_ISSUE_TABLE:
    case COPYKIND_LOGIN:
    case COPYKIND_REQUEST_BLOCK:
    case COPYKIND_FOLDER:
    case COPYKIND_PAST_DATA_LOGIN:
    case COPYKIND_ISSUE_LIST:
      return sizeof(IssueRequestBlock);
    case COPYKIND_DOWNLOAD_ORDER:
      return sizeof(FileDownloadOrder);
    case COPYKIND_PAST_DATA_REQUEST:
      return sizeof(PastDataRequest);
    case COPYKIND_PRICE_DATA:
    case COPYKIND_EXCHANGE_DATA:
    case COPYKIND_INDEX_DATA:
      return sizeof(QuoteBlock);
    default:
      return 0;
  }
}

bool IsAcceptedBlock(const COPYDATASTRUCT& block) {
  const std::size_t size = CopyKindSize(block.dwData);
  // The test for size 0 also refuses an unknown kind that arrives with cbData 0, which would
  // otherwise match.
  return size != 0 && block.cbData == size && block.lpData != nullptr;
}

// A negative count becomes 0, so it reads as empty; with a max of 9999, 12000 becomes 9999.
std::int32_t ClampedCount(std::int32_t count, int max) { return std::clamp(count, 0, max); }

void ClampCounts(RequestIssueTable& table) { table.count = ClampedCount(table.count, kMaxRequestIssues); }

void ClampCounts(IssueRequestBlock& block) { ClampCounts(block.table); }

void ClampCounts(FileDownloadOrder& order) { order.count = ClampedCount(order.count, kMaxDownloadNames); }

void ClampCounts(QuoteBlock& block, ULONG_PTR kind) {
  block.count = ClampedCount(block.count, kind == COPYKIND_INDEX_DATA ? kMaxIndexRecords : kMaxQuoteRecords);
}

namespace {

template <class Record>
bool CopyWhole(const COPYDATASTRUCT& block, Record& into) {
  if (!IsBlockOf<Record>(block)) return false;
  std::memcpy(&into, block.lpData, sizeof(Record));
  return true;
}

}  // namespace

bool TakeBlock(const COPYDATASTRUCT& block, IssueRequestBlock& into) {
  if (!CopyWhole(block, into)) return false;
  ClampCounts(into);
  return true;
}

bool TakeBlock(const COPYDATASTRUCT& block, QuoteBlock& into) {
  if (!CopyWhole(block, into)) return false;
  // The limit follows the block's kind, as the record does not hold it: a count of 500 becomes 20
  // in an index answer and stays 500 in a price answer.
  ClampCounts(into, block.dwData);
  return true;
}

bool TakeBlock(const COPYDATASTRUCT& block, FileDownloadOrder& into) {
  if (!CopyWhole(block, into)) return false;
  ClampCounts(into);
  return true;
}

// This record has no count, so the copy needs no clamping.
bool TakeBlock(const COPYDATASTRUCT& block, PastDataRequest& into) { return CopyWhole(block, into); }
