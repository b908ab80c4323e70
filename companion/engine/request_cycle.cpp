// The request cycle the main program starts with each start of polling: its bulk request with the
// 50-second guard, or one request per flagged issue.
#include <cstring>

#include "companion/engine/norrow_surface.h"
#include "companion/engine/request_plan.h"
#include "platform/win/clock.h"
#include "protocol/field_text.h"
#include "protocol/messages.h"

namespace {

constexpr DWORD kBulkIntervalMs = 50000;

}  // namespace

// A last tick of 4294960000 and a count that has wrapped to 42704 give exactly 50000, so the
// request may go. DescribeRequestError puts the tick back to 0 after a key error or a provider
// failure, which normally lets the next bulk request through without the wait.
int NorrowCore::CheckRequestInterval() {
  // Unsigned, so the difference stays right when the tick count wraps.
  if (static_cast<DWORD>(GetTickCount() - state_.lastRequestTick) >= kBulkIntervalMs) return 0;
  Report(WM_NORROW_FAILED, kFailedRequest, kBulkTooSoon, "規定時間が経過していません");
  return 1;
}

// Asks with the log-in already in the cycle's record, so StartClick must have filled it first.
bool NorrowCore::RequestAllPrices() {
  static constexpr RequestPlan plan{true, true, false, 0, RequestPlan::Part::Records, "株価", "株価データ",
                                    COPYKIND_PRICE_DATA, RequestPlan::LogOut::Never,
                                    RequestPlan::FailureEnd::AtOnce, false};
  if (state_.stopping) return false;
  surface_.ClearBlockNumber();
  RealDataRequest& request = stores_->cycleRequest;
  request.kind = 1;
  request.option1 = stores_->block.table.option1;
  request.option2 = stores_->block.table.option2;
  request.lowCode = 1000;
  request.highCode = 9999;
  return RunRequest(plan, request.login, request, stores_->result);
}

void NorrowCore::StartClick() {
  NorrowStores& s = *stores_;
  s.cycleRequest = FreshRequest(s.block.login);
  s.cycleRequest.kind = 1;
  s.cycleRequest.option1 = s.block.table.option1;
  s.cycleRequest.option2 = s.block.table.option2;
  FillFolder(s.cycleRequest);
  if (!HandleKey(s.block.login, s.cycleRequest)) {
    state_.stopping = true;
    return;
  }
  // After RebuildIssueTables the mode is 1 and no issue is flagged, so a freshly fetched list
  // leads to the bulk request.
  if (s.cycleTable.bulkMode != 0) {
    RequestAllPrices();
  } else {
    const std::int32_t count = s.cycleTable.count;
    bool anyRequested = false;
    for (std::int32_t i = 0; i < count && !anyRequested; ++i) anyRequested = s.cycleTable.entries[i].requested != 0;
    if (!anyRequested) {
      Report(WM_NORROW_FAILED, kFailedNoRequestedIssue, 1, "取得要求設定してある銘柄が１つもありません");
      return;
    }
    // A failed request sets stopping, so with three flagged issues and a failure on the second,
    // the third is not asked for.
    for (std::int32_t i = 0; i < count; ++i) {
      const RequestIssueEntry& entry = s.cycleTable.entries[i];
      if (entry.requested != 0 && !state_.stopping) RequestIssuePrice(entry.code);
    }
  }
  ShowLoginState();
  SetActivity("停止中");
  surface_.ResetAnimation();
}

void NorrowCore::OnStartPolling() {
  state_.noRetry = false;
  if (!state_.issueListLoaded) {
    RequestIssueList(1300, 9999);
    state_.issueListLoaded = true;
  }
  // Cleared after the list request, because a failure there sets it and the cycle would then ask
  // for no prices.
  state_.stopping = false;
  state_.pollingOn = true;
  StartClick();
  surface_.LetLoopRun();
}

void NorrowCore::OnRestart() {
  surface_.PauseAnimation();
  StartClick();
}

void NorrowCore::StopClick() {
  state_.stopping = true;
  surface_.PauseAnimation();
}

void NorrowCore::OnStopPolling() {
  StopClick();
  // From here RequestExchangeData takes its log-in from the main program's block instead of the
  // cycle's record.
  state_.pollingOn = false;
  SetActivity("停止中");
}
