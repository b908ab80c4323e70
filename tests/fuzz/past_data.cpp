// The downloaded files of one issue as the conversion reads them into the issue's price and margin
// files: the first part of the input is the bar file of each kind (the day, week and month files
// hold the same lines), the second the credit file. Besides holding out, the blocks built must be
// what the files go by: at most 190 records, dates strictly rising, prices and factors usable.
#include <cmath>
#include <cstdlib>

#include "issuedata/engine/bulk_text_fields.h"
#include "issuedata/engine/past_data_fetch_state.h"
#include "protocol/exchange_flags.h"
#include "realtime/engine/downloaded_text.h"
#include "realtime/engine/past_data_conversion.h"
#include "tests/fuzz/few_issues.h"
#include "tests/fuzz/fuzz_input.h"

namespace {

constexpr int kCode = 7203;

void CheckBlock(const PriceBlock& block) {
  if (block.count > kPriceBlockCapacity) std::abort();
  for (int i = 0; i < block.count; ++i) {
    const PriceRecord& r = block.records[i];
    if (!IsCalendarDate(r.date) || (i > 0 && r.date <= block.records[i - 1].date)) std::abort();
    if (r.open < 0 || r.high < 0 || r.low < 0 || r.close < 0) std::abort();
    if (!std::isfinite(r.volume) || r.volume < 0 || !std::isfinite(r.factor) || r.factor <= 0) std::abort();
  }
}

void CheckMargin(const MarginFileBuffer& buffer) {
  if (buffer.count > kMarginCapacity || buffer.countCopy != buffer.count) std::abort();
  for (int i = 0; i < buffer.count; ++i) {
    const MarginRecord& r = buffer.records[i];
    if (!IsCalendarDate(r.date) || (i > 0 && r.date <= buffer.records[i - 1].date)) std::abort();
    if (!std::isfinite(r.sell) || r.sell < 0 || !std::isfinite(r.buy) || r.buy < 0) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::StartInput();
  fuzz::UseFewIssues(fuzz::Folder());
  const auto [bars, credit] = fuzz::SplitInTwo(fuzz::Bytes(data, size));
  const std::string name = std::to_string(kCode) + "_" + std::to_string(ExchangeFlagsOfMarket(0)) + ".txt";
  for (const char* kind : {"day/", "week/", "month/"}) fuzz::PutFile("price/TempDt/" + std::string(kind) + name, bars);
  const std::string creditPath = fuzz::PutFile("price/TempDt/credit/" + name, credit);

  DownloadedText text;
  text.Read(fuzz::Folder() + "price/TempDt/day/" + name, 99);
  CheckBlock(PriceBlockFromLines(text.Lines(), 0.001));
  text.Read(creditPath, 99);
  CheckMargin(MarginBufferFromLines(text.Lines()));

  ConvertIssueDownloads(PAST_DATA_PRICES, PackIssueArgument(kCode, ExchangeFlagsOfMarket(0)));
  return 0;
}
