/*
 * Checks how a received COPYDATASTRUCT is admitted and copied into a typed record. IsAcceptedBlock
 * matches the kind to its exact byte size, TakeBlock copies a whole record, and TakePart copies
 * one member from an offset inside it. A refusal must leave the destination untouched, and an
 * accepted count is limited to its array. The tests build the blocks as plain byte vectors, with
 * counts stored little-endian.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "platform/win/le_bytes.h"
#include "protocol/intake.h"

namespace {

// The result points into the vector without owning it, so the vector must outlive the block and
// must not be resized while the block is in use.
COPYDATASTRUCT BlockOf(ULONG_PTR kind, std::vector<unsigned char>& bytes) {
  return {kind, static_cast<DWORD>(bytes.size()), bytes.data()};
}

TEST(ProtocolIntake, TakesAKnownKindOnlyAtItsExactSize) {
  struct Case { ULONG_PTR kind; std::size_t size; bool accepted; };
  const Case cases[] = {
      {COPYKIND_ISSUE_TABLE, 1720240, true},    {COPYKIND_LOGIN, 1720240, true},
      {COPYKIND_REQUEST_BLOCK, 1720240, true},  {COPYKIND_FOLDER, 1720240, true},
      {COPYKIND_PAST_DATA_LOGIN, 1720240, true}, {COPYKIND_ISSUE_LIST, 1720240, true},
      {COPYKIND_DOWNLOAD_ORDER, 1412, true},    {COPYKIND_PAST_DATA_REQUEST, 280, true},
      {COPYKIND_PRICE_DATA, 3328008, true},     {COPYKIND_EXCHANGE_DATA, 3328008, true},
      {COPYKIND_INDEX_DATA, 3328008, true},
      {COPYKIND_PRICE_DATA, 3328007, false},    // a byte short
      {COPYKIND_PRICE_DATA, 3328009, false},    // a byte long
      {COPYKIND_PAST_DATA_REQUEST, 279, false}, {COPYKIND_PAST_DATA_REQUEST, 0, false},
      {COPYKIND_ISSUE_TABLE, 280, false},       // another record's size
      {0x1605, 3328008, false},                 // kinds the protocol does not have
      {12, 1412, false},                        {0, 0, false},
  };
  for (const Case& c : cases) {
    std::vector<unsigned char> bytes(c.size, 0);
    EXPECT_EQ(IsAcceptedBlock(BlockOf(c.kind, bytes)), c.accepted) << c.kind << " " << c.size;
  }
  // The kind and size are right here, so the null data pointer alone has to cause the refusal.
  COPYDATASTRUCT noBytes{COPYKIND_PAST_DATA_REQUEST, 280, nullptr};
  EXPECT_FALSE(IsAcceptedBlock(noBytes));
}

TEST(ProtocolIntake, ARefusedBlockLeavesTheStoreAsItWas) {
  // With every byte 0xFF, a count copied by mistake would no longer be 3.
  std::vector<unsigned char> bytes(3328007, 0xFF);  // a byte short
  auto store = std::make_unique<QuoteBlock>();
  store->count = 3;
  EXPECT_FALSE(TakeBlock(BlockOf(COPYKIND_PRICE_DATA, bytes), *store));
  EXPECT_EQ(store->count, 3);
  // A block of the right size under a kind of another record.
  std::vector<unsigned char> order(1412, 0xFF);
  EXPECT_FALSE(TakeBlock(BlockOf(COPYKIND_DOWNLOAD_ORDER, order), *store));
  PastDataRequest request{};
  EXPECT_FALSE(TakeBlock(BlockOf(COPYKIND_DOWNLOAD_ORDER, order), request));
  EXPECT_EQ(request.kind, 0);
  LoginRecord login{};
  std::vector<unsigned char> table(1720239, 0xFF);
  // Reading a part still demands the whole record's size: the login at offset 264 lies well inside
  // these bytes, yet one missing byte at the end refuses it.
  EXPECT_FALSE((TakePart<IssueRequestBlock>(BlockOf(COPYKIND_LOGIN, table), 264, login)));
  EXPECT_EQ(login.userId[0], 0);
}

TEST(ProtocolIntake, CountsAreClampedToTheirArrays) {
  struct Case { ULONG_PTR kind; std::int32_t sent, taken; };
  // The limit depends on the kind although the record type is the same: a count of 25 stays 25 for
  // price data but becomes 20 for index data. Negative counts become 0.
  const Case quotes[] = {
      {COPYKIND_PRICE_DATA, 9999, 9999}, {COPYKIND_PRICE_DATA, 10000, 9999},
      {COPYKIND_PRICE_DATA, 25, 25},     {COPYKIND_EXCHANGE_DATA, 1 << 30, 9999},
      {COPYKIND_INDEX_DATA, 20, 20},     {COPYKIND_INDEX_DATA, 25, 20},
      {COPYKIND_INDEX_DATA, -1, 0},      {COPYKIND_PRICE_DATA, INT32_MIN, 0},
  };
  std::vector<unsigned char> bytes(3328008, 0);
  auto block = std::make_unique<QuoteBlock>();
  for (const Case& c : quotes) {
    // The quote count is the record's first four bytes; the remaining bytes stay zero throughout
    // the loop.
    StoreLe32(bytes.data(), static_cast<std::uint32_t>(c.sent));
    ASSERT_TRUE(TakeBlock(BlockOf(c.kind, bytes), *block));
    EXPECT_EQ(block->count, c.taken) << c.kind << " " << c.sent;
  }

  std::vector<unsigned char> list(1720240, 0);
  // The issue table starts at offset 396 and its count is its first field, so this sets the nested
  // count that TakeBlock must limit to 9999.
  StoreLe32(&list[396], 12000);
  auto issues = std::make_unique<IssueRequestBlock>();
  ASSERT_TRUE(TakeBlock(BlockOf(COPYKIND_ISSUE_LIST, list), *issues));
  EXPECT_EQ(issues->table.count, 9999);
  // A part taken alone is clamped as well.
  StoreLe32(&list[396], static_cast<std::uint32_t>(-7));
  auto table = std::make_unique<RequestIssueTable>();
  ASSERT_TRUE((TakePart<IssueRequestBlock>(BlockOf(COPYKIND_ISSUE_TABLE, list), 396, *table)));
  EXPECT_EQ(table->count, 0);

  std::vector<unsigned char> files(1412, 0);
  // The download order's count sits at offset 768; 11 is one more than the ten that are accepted.
  StoreLe32(&files[768], 11);
  FileDownloadOrder order{};
  ASSERT_TRUE(TakeBlock(BlockOf(COPYKIND_DOWNLOAD_ORDER, files), order));
  EXPECT_EQ(order.count, 10);
}

TEST(ProtocolIntake, APartMustLieInsideItsRecord) {
  std::vector<unsigned char> bytes(280, 0);
  LoginRecord login{};
  // From offset 200 only 80 of the 280 bytes remain, too few for a login. From 151 there are 129,
  // which is enough.
  EXPECT_FALSE((TakePart<PastDataRequest>(BlockOf(COPYKIND_PAST_DATA_REQUEST, bytes), 200, login)));
  EXPECT_TRUE((TakePart<PastDataRequest>(BlockOf(COPYKIND_PAST_DATA_REQUEST, bytes), 151, login)));
}

}  // namespace
