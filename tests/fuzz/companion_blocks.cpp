// The blocks the main program sends, as the companion stores them, then a price request of the
// request cycle built from what was stored.
#include <cstring>
#include <memory>

#include "companion/engine/norrow_core.h"
#include "companion/engine/norrow_state.h"
#include "protocol/messages.h"
#include "tests/companion/engine/scripted_companion.h"
#include "tests/fuzz/copy_blocks.h"
#include "tests/fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::StartInput();
  static const std::vector<ULONG_PTR> kinds = {
      COPYKIND_ISSUE_TABLE, COPYKIND_LOGIN, COPYKIND_REQUEST_BLOCK, COPYKIND_FOLDER,
      COPYKIND_DOWNLOAD_ORDER, COPYKIND_PAST_DATA_REQUEST, COPYKIND_PAST_DATA_LOGIN};
  // One companion for the whole run (its stores are megabytes), put back to its start for each input.
  static ScriptedService service;
  static RecordedSurface surface;
  static NorrowCore core(service, surface);
  // Made afresh in place: the core keeps its references to them.
  std::destroy_at(&service);
  std::construct_at(&service);
  std::destroy_at(&surface);
  std::construct_at(&surface);
  std::memset(&core.Stores(), 0, sizeof(NorrowStores));
  core.State() = NorrowState{};
  fuzz::ForEachBlock(fuzz::Bytes(data, size), kinds, [&](const COPYDATASTRUCT& block) { core.StoreBlock(block); });
  core.RequestAllPrices();
  return 0;
}
