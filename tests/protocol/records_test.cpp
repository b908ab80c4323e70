/*
 * Pins the byte layout of the protocol records and the helpers that fill and read their fields.
 * Fixture writes values at literal offsets, TakeBlock turns the bytes into a struct, and the
 * expectations read the members by name, so a moved or resized field shows up as a wrong value.
 * The outgoing request is checked the other way round, from struct to bytes. The remaining tests
 * cover the exchange flag conversions, the packed issue argument and the bounded double-byte text
 * fields.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/win/le_bytes.h"
#include "protocol/exchange_flags.h"
#include "protocol/field_text.h"
#include "protocol/intake.h"

namespace {

// A block as the other program's bytes, written by hand at the documented offsets.
struct Fixture {
  // Zero filling matters: PutText writes no terminator and relies on the zero bytes after the
  // text.
  explicit Fixture(std::size_t size) : bytes(size, 0) {}
  void Put32(std::size_t offset, std::uint32_t v) { StoreLe32(&bytes[offset], v); }
  // The double travels as its 64-bit pattern, stored low byte first; memcpy gets at the pattern
  // without breaking aliasing rules.
  void PutDouble(std::size_t offset, double v) {
    std::uint64_t raw;
    std::memcpy(&raw, &v, sizeof raw);
    StoreLe64(&bytes[offset], raw);
  }
  void PutText(std::size_t offset, const char* text) { std::memcpy(&bytes[offset], text, std::strlen(text)); }
  // The block borrows the fixture's bytes, so the fixture must still exist when the block is
  // taken.
  COPYDATASTRUCT Block(ULONG_PTR kind) {
    return {kind, static_cast<DWORD>(bytes.size()), bytes.data()};
  }
  std::vector<unsigned char> bytes;
};

TEST(ProtocolLayout, QuoteBlockFieldsSitWhereTheOtherProgramPutsThem) {
  Fixture f(3328008);
  f.Put32(0, 2);
  f.Put32(8, 12);  // startMonth
  f.Put32(12, 15);
  // The second element is used so that the record's stride is tested too: a 20-byte header plus
  // one 332-byte record puts it at 352. A wrong record size would shift all of its fields.
  const std::size_t second = 20 + 332;  // records[1]
  f.Put32(second + 8, 12);
  f.Put32(second + 20, 59);
  f.Put32(second + 48, 7203);
  f.Put32(second + 52, 1);
  f.PutText(second + 56, "トヨタ");
  f.Put32(second + 216, 2510);
  // A negative change is sent as its two's complement bits and must come back as -40.
  f.Put32(second + 220, static_cast<std::uint32_t>(-40));
  f.Put32(second + 224, 2540);
  f.Put32(second + 228, 2500);
  f.Put32(second + 232, 2560);
  // This exceeds 2147483647, the largest signed 32-bit value, so the volume must be read as
  // unsigned.
  f.Put32(second + 240, 4000000000u);
  f.Put32(second + 252, 2505);
  f.Put32(second + 256, 2495);
  // Index records are 176 bytes apart, and again the second one is written to prove the stride.
  const std::size_t index = 3321128 + 176;  // indexRecords[1]
  f.Put32(index + 4, 2);
  f.Put32(index + 24, 30);
  f.PutDouble(index + 144, 1510.5);
  f.PutDouble(index + 152, 1490.25);
  f.PutDouble(index + 168, -3.75);

  auto block = std::make_unique<QuoteBlock>();
  ASSERT_TRUE(TakeBlock(f.Block(COPYKIND_PRICE_DATA), *block));
  EXPECT_EQ(block->count, 2);
  EXPECT_EQ(block->startMonth, 12);
  EXPECT_EQ(block->startDay, 15);
  const QuoteRecord& q = block->records[1];
  EXPECT_EQ(q.month, 12);
  EXPECT_EQ(q.minute, 59);
  EXPECT_EQ(q.code, 7203);
  EXPECT_EQ(q.exchangeFlags, 1u);
  EXPECT_EQ(FieldText(q.name), "トヨタ");
  EXPECT_EQ(q.current, 2510);
  EXPECT_EQ(q.change, -40);
  EXPECT_EQ(q.open, 2540);
  EXPECT_EQ(q.low, 2500);
  EXPECT_EQ(q.high, 2560);
  EXPECT_EQ(q.volume, 4000000000u);
  EXPECT_EQ(q.askQuote, 2505);
  EXPECT_EQ(q.bidQuote, 2495);
  const MarketIndexRecord& m = block->indexRecords[1];
  EXPECT_EQ(m.indexKind, 2u);
  EXPECT_EQ(m.minute, 30);
  EXPECT_EQ(m.high, 1510.5);
  EXPECT_EQ(m.low, 1490.25);
  EXPECT_EQ(m.change, -3.75);
}

TEST(ProtocolLayout, RequestBlockAndOrdersSitWhereTheOtherProgramPutsThem) {
  Fixture f(1720240);
  f.Put32(0, 1);
  f.PutText(4, "C:\\data");
  f.PutText(264, "user");
  f.PutText(264 + 64, "test");
  f.Put32(396 + 4, 1);   // bulkMode
  f.Put32(396 + 8, 22);  // option2 comes before option1
  f.Put32(396 + 12, 11);
  // The entries follow 16 bytes of table header and are 172 bytes each, so entries[1] starts at
  // 396 + 16 + 172 = 584.
  const std::size_t entry = 396 + 16 + 172;  // entries[1]
  f.Put32(entry, 1301);
  f.Put32(entry + 4, 12);
  f.Put32(entry + 8, 1);
  f.PutText(entry + 12, "極洋");
  auto block = std::make_unique<IssueRequestBlock>();
  ASSERT_TRUE(TakeBlock(f.Block(COPYKIND_ISSUE_LIST), *block));
  EXPECT_EQ(block->useFolder, 1);
  EXPECT_EQ(FieldText(block->folder), "C:\\data");
  EXPECT_EQ(FieldText(block->login.userId), "user");
  EXPECT_EQ(FieldText(block->login.hostSet), "test");
  EXPECT_EQ(block->table.bulkMode, 1);
  EXPECT_EQ(block->table.option2, 22);
  EXPECT_EQ(block->table.option1, 11);
  EXPECT_EQ(block->table.entries[1].code, 1301);
  EXPECT_EQ(block->table.entries[1].exchangeFlags, 12);
  EXPECT_EQ(block->table.entries[1].requested, 1);
  EXPECT_EQ(FieldText(block->table.entries[1].name), "極洋");

  // The past-data request puts its code at 12 and its flags at 16; the bytes from 4 to 11 are left
  // zero here.
  Fixture past(280);
  past.Put32(0, 7);
  past.Put32(12, 1300);
  past.Put32(16, 1);
  past.PutText(20, "C:\\data\\TempDt");
  past.PutText(148, "mnvnelvez");
  past.PutText(212, "origin");
  PastDataRequest request{};
  ASSERT_TRUE(TakeBlock(past.Block(COPYKIND_PAST_DATA_REQUEST), request));
  EXPECT_EQ(request.kind, 7);
  EXPECT_EQ(request.code, 1300);
  EXPECT_EQ(request.exchangeFlags, 1);
  EXPECT_EQ(FieldText(request.folder), "C:\\data\\TempDt");
  EXPECT_EQ(FieldText(request.account), "mnvnelvez");
  EXPECT_EQ(FieldText(request.hostSet), "origin");

  Fixture files(1412);
  files.PutText(128, "/data/sample");
  files.Put32(768, 1);
  // The names are 64 bytes apart, so this fills names[1]. The count of 1 covers names[0] alone,
  // yet names[1] must arrive too: the count does not limit what is copied.
  files.PutText(772 + 64, "DD015");
  FileDownloadOrder order{};
  ASSERT_TRUE(TakeBlock(files.Block(COPYKIND_DOWNLOAD_ORDER), order));
  EXPECT_EQ(FieldText(order.remoteDir), "/data/sample");
  EXPECT_EQ(order.count, 1);
  EXPECT_EQ(FieldText(order.names[1]), "DD015");
}

TEST(ProtocolLayout, RealDataRequestGivesTheServiceLowBeforeHigh) {
  RealDataRequest request{};
  request.kind = 1;
  request.lowCode = 1000;
  request.highCode = 9999;
  request.option2 = 5;
  request.option4 = 3;
  CopyToZeroField(request.login.sessionKey, "key");
  request.folderGiven = 1;
  CopyToZeroField(request.folder, "dir");
  // The struct's memory is what gets compared, so the member order and padding are under test, not
  // a conversion routine.
  unsigned char bytes[432];
  std::memcpy(bytes, &request, sizeof bytes);
  EXPECT_EQ(LoadLe32(bytes + 0), 1u);
  EXPECT_EQ(LoadLe32(bytes + 8), 1000u);
  EXPECT_EQ(LoadLe32(bytes + 12), 9999u);
  EXPECT_EQ(LoadLe32(bytes + 16), 5u);
  EXPECT_EQ(LoadLe32(bytes + 24), 3u);
  // Comparing four bytes includes the terminator after the three letters.
  EXPECT_EQ(std::memcmp(bytes + 36 + 96, "key", 4), 0);
  EXPECT_EQ(LoadLe32(bytes + 168), 1u);
  EXPECT_EQ(std::memcmp(bytes + 172, "dir", 4), 0);
}

TEST(ProtocolExchangeFlags, MarketsAndFlagsBothWays) {
  // Position is the market number and the value is the flag sent for it. Both directions must
  // agree, so market 2 gives 12 and 12 gives 2.
  const std::int32_t sent[] = {1, 2, 12, 256, 1024, 512};
  for (int market = 0; market < 6; ++market) {
    EXPECT_EQ(ExchangeFlagsOfMarket(market), sent[market]);
    EXPECT_EQ(MarketFromRequestFlag(sent[market]), market);
  }
  EXPECT_EQ(ExchangeFlagsOfMarket(6), 0);
  EXPECT_EQ(ExchangeFlagsOfMarket(-1), 0);
  struct Case { std::int64_t flags; int market; };
  // Reading back is wider than writing: 4 or 8 alone also means market 2, and 3 means market 0.
  // Other combinations, such as 5, give 9 for no market.
  const Case back[] = {{3, 0}, {4, 2}, {8, 2}, {16, 9}, {0, 9}, {5, 9}, {-1, 9}};
  for (const Case& c : back) EXPECT_EQ(MarketFromRequestFlag(c.flags), c.market) << c.flags;
}

TEST(ProtocolExchangeFlags, IssueArgumentCarriesCodeAndFlags) {
  // The code is multiplied by 10000 and the flags are added: 1300 * 10000 + 1 = 13000001.
  EXPECT_EQ(PackIssueArgument(1300, 1), 13000001);
  const IssueArgument one = UnpackIssueArgument(13000001);
  EXPECT_EQ(one.code, 1300);
  EXPECT_EQ(one.exchangeFlags, 1);
  // A flag of 1024 uses all four low decimal digits, and the result, 99991024, still fits a signed
  // 32-bit integer.
  const IssueArgument largest = UnpackIssueArgument(PackIssueArgument(9999, 1024));
  EXPECT_EQ(largest.code, 9999);
  EXPECT_EQ(largest.exchangeFlags, 1024);
}

TEST(ProtocolText, LoginCopiesAreBoundedAndTerminated) {
  LoginRecord login;
  // The 0x55 filling shows that the zeros found below were written by SetLogin and were not there
  // before.
  std::memset(&login, 0x55, sizeof login);  // a record that was not cleared
  const std::string id(40, 'a');
  SetLogin(login, id, std::string(30, 'p') + "株", "origin");
  // Forty letters are cut to 31, which leaves the last byte of the 32-byte field for the
  // terminator.
  EXPECT_EQ(std::string(login.userId, 31), std::string(31, 'a'));
  EXPECT_EQ(login.userId[31], 0);
  // 30 bytes and a double-byte character would need 32: the character goes whole.
  EXPECT_EQ(FieldText(login.password), std::string(30, 'p'));
  EXPECT_EQ(login.password[30], 0);
  EXPECT_EQ(FieldText(login.hostSet), "origin");
  // The rest of the field is cleared as well, so no old bytes travel after the text.
  for (std::size_t i = 6; i < sizeof login.hostSet; ++i) EXPECT_EQ(login.hostSet[i], 0) << i;
  for (char c : login.sessionKey) EXPECT_EQ(c, 0);
}

TEST(ProtocolText, ReadsStopAtTheFieldsEnd) {
  char full[8];
  std::memset(full, 'x', sizeof full);  // no terminator at all
  EXPECT_EQ(FieldText(full), "xxxxxxxx");
  // The trailing lead byte is dropped, because passing on half a character would corrupt whatever
  // text follows it.
  char cut[8] = {'a', 'b', 'c', 'd', 'e', 'f', 'g', '\x8A'};  // a lead byte without its trail
  EXPECT_EQ(FieldText(cut), "abcdefg");
  char whole[8] = "abcde";
  // The two bytes replace the terminator at 5 and the zero at 6; the zero at 7 still ends the
  // text.
  std::memcpy(whole + 5, "株", 2);
  EXPECT_EQ(FieldText(whole), std::string("abcde") + "株");
}

}  // namespace
