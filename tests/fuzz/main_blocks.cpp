// The blocks the companion sends, as the main program takes them: price blocks applied batch by
// batch to the issues, index blocks applied, issue lists taken.
#include "protocol/messages.h"
#include "realtime/engine/quote_application.h"
#include "realtime/engine/quote_state.h"
#include "tests/fuzz/copy_blocks.h"
#include "tests/fuzz/few_issues.h"
#include "tests/fuzz/fuzz_input.h"

namespace {

class NoViews final : public QuoteViews {
 public:
  void CheckAlarm(int, LONG) override {}
  void HandOut(const UpdatedIssueList&) override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::StartInput();
  fuzz::UseFewIssues(fuzz::Folder());
  static const std::vector<ULONG_PTR> kinds = {COPYKIND_PRICE_DATA, COPYKIND_EXCHANGE_DATA,
                                               COPYKIND_ISSUE_LIST, COPYKIND_INDEX_DATA};
  NoViews views;
  static IssueRequestBlock issueList;
  fuzz::ForEachBlock(fuzz::Bytes(data, size), kinds, [&](const COPYDATASTRUCT& block) {
    switch (block.dwData) {
      case COPYKIND_PRICE_DATA:
        if (TakeBlock(block, g_QuoteBlock)) {
          g_nQuoteBatchStart = 0;
          while (!ApplyQuoteBatch(views)) {
          }
        }
        break;
      case COPYKIND_ISSUE_LIST:
        TakeBlock(block, issueList);
        break;
      case COPYKIND_INDEX_DATA:
        if (TakeIndexBlock(block)) ApplyIndexData(views);
        break;
      default:
        break;
    }
  });
  return 0;
}
