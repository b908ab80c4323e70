// The main frame's side of received quotes: the blocks it takes from the companion, the batches of
// timer 7 on the virtual clock, and their wait for a data job.
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "frame_fixture.h"
#include "issuedata/engine/issue_table.h"
#include "platform/win/clock.h"
#include "realtime/maint_info_wnd.h"
#include "realtime/reception_state.h"
#include "tests/issuedata/engine/recording_job.h"
#include "tests/support/cp932_printer.h"

namespace {

class FrameQuotesTest : public FrameFixture {
 protected:
  void SetUp() override {
    FrameFixture::SetUp();
    frame = OpenFrame();
    for (WORD code : {ISSUE_CODE_AVERAGE, ISSUE_CODE_TOPIX}) AddIssue(code);
    testhooks::Reset();
  }
  void TearDown() override {
    FrameFixture::TearDown();
    for (SHORT i = 0; i < theIssueTable.IssueCount; ++i) FreeIssueSlot(i);
    theIssueTable.IssueCount = 0;
    std::memset(&g_QuoteBlock, 0, sizeof g_QuoteBlock);
    std::memset(&g_IssueRequestBlock, 0, sizeof g_IssueRequestBlock);
    g_nIndexRecordCount = 0;
    g_nQuoteBatchStart = 0;
    g_nUpdatedIssueTotal = 0;
    g_bBlockApplied = 0;
  }
  static int AddIssue(WORD code) {
    const SHORT slot = theIssueTable.IssueCount;
    EXPECT_EQ(AllocIssueSlot(slot), 1u);
    IssueEntryTable[slot]->code = code;
    theIssueTable.IssueCount = static_cast<SHORT>(slot + 1);
    return slot;
  }
  LRESULT Send(ULONG_PTR kind, const void* data, DWORD size) {
    COPYDATASTRUCT block{kind, size, const_cast<void*>(data)};
    return frame->SendMessage(WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&block));
  }
  // A price block of one record for each of the codes, all traded at 09:05 today.
  std::unique_ptr<QuoteBlock> PriceBlock(const std::vector<WORD>& codes) const {
    auto block = std::make_unique<QuoteBlock>();
    SYSTEMTIME now{};
    GetLocalTime(&now);
    block->count = static_cast<std::int32_t>(codes.size());
    for (size_t r = 0; r < codes.size(); ++r) {
      QuoteRecord& q = block->records[r];
      q.code = codes[r];
      q.exchangeFlags = 1;
      q.month = now.wMonth;
      q.day = now.wDay;
      q.hour = 9;
      q.minute = 5;
      q.open = q.high = q.low = 500;
      q.current = 500 + static_cast<LONG>(r);
      q.volume = 1'000'000;
    }
    return block;
  }
  static std::string Status() { return g_pImportManager->StatusText(); }
  static int Applied(int from, int to) {
    int n = 0;
    for (int i = from; i < to; ++i) n += IssueEntryTable[i]->current != 0 ? 1 : 0;
    return n;
  }

  VirtualClock clock_;
  CVtr_Frame* frame = nullptr;
};

TEST_F(FrameQuotesTest, BlocksAreTakenOnlyWholeAtTheirKindsSize) {
  auto quotes = std::make_unique<QuoteBlock>();
  auto issues = std::make_unique<IssueRequestBlock>();
  quotes->count = 20000;  // more than a block holds
  EXPECT_EQ(Send(COPYKIND_PRICE_DATA, quotes.get(), sizeof *quotes), 1);
  EXPECT_EQ(g_QuoteBlock.count, 9999);
  EXPECT_EQ(Cp932Text(Status()), Cp932Text("株価データを受信しました。(銘柄数 9999):"));
  // An index block takes its records and count beside the price block.
  quotes->count = 25;
  Send(COPYKIND_INDEX_DATA, quotes.get(), sizeof *quotes);
  EXPECT_EQ(g_nIndexRecordCount, 20);
  EXPECT_EQ(g_QuoteBlock.count, 9999);
  EXPECT_EQ(Cp932Text(Status()), Cp932Text("指標データを受信しました。"));

  // A byte short or long, and a block of the exchange kind, change nothing.
  g_pImportManager->SetStatusText("", FALSE);
  quotes->count = 7;
  std::vector<char> longer(sizeof *quotes + 1);
  std::memcpy(longer.data(), quotes.get(), sizeof *quotes);
  Send(COPYKIND_PRICE_DATA, quotes.get(), sizeof *quotes - 1);
  Send(COPYKIND_PRICE_DATA, longer.data(), static_cast<DWORD>(longer.size()));
  Send(COPYKIND_INDEX_DATA, quotes.get(), sizeof *quotes - 1);
  Send(COPYKIND_EXCHANGE_DATA, quotes.get(), sizeof *quotes);
  EXPECT_EQ(g_QuoteBlock.count, 9999);
  EXPECT_EQ(g_nIndexRecordCount, 20);
  EXPECT_EQ(Status(), "");

  issues->table.count = 2;
  issues->table.entries[1].code = 7203;
  Send(COPYKIND_ISSUE_LIST, issues.get(), sizeof *issues);
  EXPECT_EQ(g_IssueRequestBlock.table.count, 2);
  EXPECT_EQ(g_IssueRequestBlock.table.entries[1].code, 7203);
  EXPECT_EQ(Cp932Text(Status()), Cp932Text("銘柄情報を受信しました。"));
  EXPECT_TRUE(testhooks::ShownSoFar().empty());

  // Kinds the main program never gets are refused with a box.
  for (ULONG_PTR foreign : {ULONG_PTR{COPYKIND_LOGIN}, ULONG_PTR{0x1605}}) {
    testhooks::QueueButton(IDOK);
    EXPECT_EQ(Send(foreign, issues.get(), sizeof *issues), 1);
  }
  const auto shown = testhooks::ShownSoFar();
  ASSERT_EQ(shown.size(), 2u);
  for (const auto& box : shown) {
    EXPECT_EQ(Cp932Text(box.text), Cp932Text("不正な呼び出しを受けました"));
    EXPECT_EQ(box.icon, MB_ICONEXCLAMATION);
  }
  EXPECT_EQ(g_QuoteBlock.count, 9999);
}

TEST_F(FrameQuotesTest, APriceBlockIsAppliedFiftyRecordsEveryTenMilliseconds) {
  std::vector<WORD> codes;
  for (WORD k = 0; k < 120; ++k) codes.push_back(static_cast<WORD>(2000 + k));
  for (WORD code : codes) AddIssue(code);
  const auto block = PriceBlock(codes);
  Send(COPYKIND_PRICE_DATA, block.get(), sizeof *block);
  EXPECT_EQ(Applied(2, 122), 0) << "nothing before the first tick";
  const int expected[] = {50, 100, 120};
  for (int batch = 0; batch < 3; ++batch) {
    clock_.Advance(10);
    EXPECT_EQ(Applied(2, 122), expected[batch]) << "batch " << batch;
    EXPECT_EQ(g_bBlockApplied, batch == 2 ? 1u : 0u);
  }
  EXPECT_EQ(g_nUpdatedIssueTotal, 120u);
  EXPECT_DOUBLE_EQ(IssueEntryTable[0]->volume, 120.0);  // million shares of market 0
  clock_.Advance(100);
  EXPECT_EQ(g_nUpdatedIssueTotal, 120u) << "the block ended with its last batch";
}

TEST_F(FrameQuotesTest, ABlockArrivingDuringTheBatchesOfAnotherStartsAgainAtItsFirstRecord) {
  std::vector<WORD> codes;
  for (WORD k = 0; k < 120; ++k) codes.push_back(static_cast<WORD>(2000 + k));
  for (WORD code : codes) AddIssue(code);
  const auto first = PriceBlock(codes);
  Send(COPYKIND_PRICE_DATA, first.get(), sizeof *first);
  clock_.Advance(10);
  auto second = PriceBlock(codes);
  for (int r = 0; r < second->count; ++r) second->records[r].current += 1000;
  Send(COPYKIND_PRICE_DATA, second.get(), sizeof *second);
  clock_.Advance(10);
  EXPECT_EQ(IssueEntryTable[2]->current, 1500) << "the new block's first batch";
  EXPECT_EQ(IssueEntryTable[2 + 50]->current, 0) << "not the old block's second batch";
  clock_.Advance(20);
  EXPECT_EQ(IssueEntryTable[2 + 119]->current, 1619);
  EXPECT_EQ(g_bBlockApplied, 1u);
}

TEST_F(FrameQuotesTest, QuotesWaitWhileADataJobReadsTheIssueTable) {
  const int issue = AddIssue(2281);
  const auto block = PriceBlock({2281});
  auto index = std::make_unique<QuoteBlock>();
  index->count = 1;
  index->indexRecords[0].indexKind = 2;
  index->indexRecords[0].month = index->indexRecords[0].day = 1;
  index->indexRecords[0].open = index->indexRecords[0].current = 15800;
  {
    RecordingJob job(JOB_IMPORT_DAILY_BULK);
    Send(COPYKIND_PRICE_DATA, block.get(), sizeof *block);
    Send(COPYKIND_INDEX_DATA, index.get(), sizeof *index);
    clock_.Advance(500);
    EXPECT_EQ(IssueEntryTable[issue]->current, 0);
    EXPECT_EQ(IssueEntryTable[0]->current, 0);
  }
  clock_.Advance(10);
  EXPECT_EQ(IssueEntryTable[issue]->current, 500);
  EXPECT_EQ(IssueEntryTable[0]->current, 15800);
  EXPECT_EQ(g_bBlockApplied, 1u);
}

}  // namespace
