// What either program takes of a WM_COPYDATA block: only a kind of the protocol, at exactly its
// record's size, copied out (the sender's bytes may sit at any alignment) with every count
// clamped to its array, so no later loop runs past the records.
#pragma once

#include <cstddef>
#include <cstring>
#include <type_traits>

#include "platform/win/messages.h"
#include "protocol/messages.h"
#include "protocol/records.h"

// The size of a kind's record; 0 for a kind the protocol does not have.
std::size_t CopyKindSize(ULONG_PTR kind);

// True when the block is of a known kind, exactly its size, with bytes.
bool IsAcceptedBlock(const COPYDATASTRUCT& block);

// True when the block is accepted and its kind's record is Record (each record has its own size).
template <class Record>
bool IsBlockOf(const COPYDATASTRUCT& block) {
  return IsAcceptedBlock(block) && CopyKindSize(block.dwData) == sizeof(Record);
}

// A count as the receiver may use it: 0 to max.
std::int32_t ClampedCount(std::int32_t count, int max);

void ClampCounts(RequestIssueTable& table);
void ClampCounts(IssueRequestBlock& block);
void ClampCounts(FileDownloadOrder& order);
// An index answer holds at most 20 records, every other answer at most 9999.
void ClampCounts(QuoteBlock& block, ULONG_PTR kind);

// Copies a whole block of Record's kind into `into` and clamps its counts; false, `into`
// untouched, for any other block.
bool TakeBlock(const COPYDATASTRUCT& block, IssueRequestBlock& into);
bool TakeBlock(const COPYDATASTRUCT& block, QuoteBlock& into);
bool TakeBlock(const COPYDATASTRUCT& block, FileDownloadOrder& into);
bool TakeBlock(const COPYDATASTRUCT& block, PastDataRequest& into);

// Copies the part at `offset` of a block of Record's kind (offsetof(Record, member)) and clamps
// its counts; false, `into` untouched, for any other block or a part outside the record.
template <class Record, class Part>
bool TakePart(const COPYDATASTRUCT& block, std::size_t offset, Part& into) {
  static_assert(!std::is_same_v<Part, QuoteBlock>, "a QuoteBlock's count depends on its kind: TakeBlock");
  if (!IsBlockOf<Record>(block) || offset > sizeof(Record) || sizeof(Part) > sizeof(Record) - offset)
    return false;
  std::memcpy(&into, static_cast<const unsigned char*>(block.lpData) + offset, sizeof(Part));
  if constexpr (requires { ClampCounts(into); }) ClampCounts(into);
  return true;
}
