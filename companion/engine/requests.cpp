// The real-time requests: the steps they share, from the guard to the closing texts.
#include <cstring>

#include "companion/engine/norrow_surface.h"
#include "companion/engine/quote_service.h"
#include "companion/engine/request_plan.h"
#include "platform/win/clock.h"
#include "protocol/field_text.h"
#include "protocol/intake.h"
#include "protocol/messages.h"

namespace {

using Plan = NorrowCore::RequestPlan;

// Zeroes the part the plan names, and count and word4 whatever the plan. The rest of a shared
// answer keeps what an earlier request left there: an exchange request does not clear the records,
// although Succeeded hands over the whole block.
void ClearAnswer(QuoteBlock& answer, Plan::Part part) {
  switch (part) {
    case Plan::Part::Records: std::memset(answer.records, 0, sizeof answer.records); break;
    case Plan::Part::Whole: std::memset(&answer, 0, sizeof answer); break;
    case Plan::Part::ExchangeArea: std::memset(answer.exchangeArea, 0, sizeof answer.exchangeArea); break;
    case Plan::Part::IndexRecords: std::memset(answer.indexRecords, 0, sizeof answer.indexRecords); break;
  }
  answer.count = 0;
  answer.word4 = 0;
}

}  // namespace

// Copies the user, password and host set and leaves everything else zero, the session key
// included, so callers set just the options that differ from 0.
RealDataRequest NorrowCore::FreshRequest(const LoginRecord& source) const {
  RealDataRequest request{};
  CopyToZeroField(request.login.userId, FieldText(source.userId));
  CopyToZeroField(request.login.password, FieldText(source.password));
  CopyToZeroField(request.login.hostSet, FieldText(source.hostSet));
  return request;
}

void NorrowCore::FillFolder(RealDataRequest& request) const {
  const IssueRequestBlock& block = stores_->block;
  if (block.useFolder == 0 || block.folder[0] == '\0') return;
  CopyToZeroField(request.folder, FieldText(block.folder));
  request.folderGiven = 1;
}

// The guard comes before the key, so a bulk request that is too early touches neither the session
// nor the activity text. When the guard or HandleKey refuses, Failed is not run. True means that
// the service answered; a main window missing at the hand-over does not change it.
bool NorrowCore::RunRequest(const RequestPlan& plan, const LoginRecord& source, RealDataRequest& request,
                            QuoteBlock& answer) {
  if (plan.guard && CheckRequestInterval() != 0) return false;
  if (!HandleKey(source, request)) return false;
  if (plan.animate) surface_.StartAnimation(plan.animationMs);
  SetActivity(std::string(plan.askStem) + "要求中・・・");
  ClearAnswer(answer, plan.cleared);
  FillFolder(request);
  std::string errorText;
  std::int32_t error = 0;
  if (ObtainWithRetry(plan, request, answer, error, errorText)) {
    Succeeded(plan, request, answer);
    return true;
  }
  Failed(plan, request, error, errorText);
  return false;
}

// If the new log-in fails, error and errorText keep the first call's reason.
bool NorrowCore::ObtainWithRetry(const RequestPlan& plan, RealDataRequest& request, QuoteBlock& answer,
                                 std::int32_t& error, std::string& errorText) {
  const auto call = [&] {
    // Taken before the call, so the 50 seconds count from the start of the request, and a retry
    // starts them again.
    if (plan.guard) state_.lastRequestTick = GetTickCount();
    error = 0;
    return service_.ObtainRealData(request, answer, error) == 0;
  };
  if (call()) return true;
  // Must run before the test below, since it changes the flags the test reads. kKeyExpired clears
  // loggedIn and so allows a retry, kProviderError also sets noRetry and ends here, and
  // kNoDataForIssue leaves the session logged in, so it is not retried.
  errorText = DescribeRequestError(error);
  // Only a lost session is worth a new log-in, and only once.
  if (!plan.retry || state_.loggedIn || state_.noRetry || !LogInForRetry(request)) return false;
  ShowLoginState();
  if (call()) return true;
  errorText = DescribeRequestError(error);
  return false;
}

void NorrowCore::Succeeded(const RequestPlan& plan, RealDataRequest& request, QuoteBlock& answer) {
  SetActivity(std::string(plan.sendStem) + "転送中・・・");
  if (plan.reply == COPYKIND_ISSUE_LIST) {
    RebuildIssueTables(answer);
    HandOver(COPYKIND_ISSUE_LIST, &stores_->block, sizeof stores_->block, "銘柄データを取得しました");
  } else {
    answer.startMonth = stores_->startDate.wMonth;
    answer.startDay = stores_->startDate.wDay;
    // No text: when the main window is gone, the companion stops without a message box.
    HandOver(plan.reply, &answer, sizeof answer, nullptr);
  }
  if (plan.logOut == RequestPlan::LogOut::Always) Logout(request.login);
  FinishRequest(plan);
}

// Sets stopping even when the main window took the report, so a cycle asks for no further issue. A
// key error or provider failure has already cleared loggedIn in DescribeRequestError, and the
// log-out is then skipped.
void NorrowCore::Failed(const RequestPlan& plan, RealDataRequest& request, std::int32_t error,
                        const std::string& errorText) {
  Report(WM_NORROW_FAILED, kFailedRequest, error, errorText.c_str());
  if (plan.logOut != RequestPlan::LogOut::Never && state_.loggedIn) Logout(request.login);
  state_.stopping = true;
  switch (plan.failureEnd) {
    case RequestPlan::FailureEnd::AtOnce: break;
    case RequestPlan::FailureEnd::LoginState: ShowLoginState(); break;
    case RequestPlan::FailureEnd::AsSuccess: FinishRequest(plan); break;
  }
}

void NorrowCore::FinishRequest(const RequestPlan& plan) {
  // Messages handled here may write their own texts, so the closing ones come after.
  if (plan.loopBeforeEnd) surface_.LetLoopRun();
  ShowLoginState();
  SetActivity("停止中");
  surface_.ResetAnimation();
}

void NorrowCore::RebuildIssueTables(const QuoteBlock& answer) {
  NorrowStores& s = *stores_;
  // This also zeroes option1 and option2 of the block's table, which later price requests read.
  std::memset(&s.block.table, 0, sizeof s.block.table);
  std::memset(&s.cycleTable, 0, sizeof s.cycleTable);
  const std::int32_t count = ClampedCount(answer.count, kMaxRequestIssues);
  for (std::int32_t i = 0; i < count; ++i) {
    const QuoteRecord& record = answer.records[i];
    for (RequestIssueTable* table : {&s.block.table, &s.cycleTable}) {
      RequestIssueEntry& entry = table->entries[i];
      entry.code = record.code;
      entry.exchangeFlags = static_cast<std::int32_t>(record.exchangeFlags);
      entry.requested = 0;
      CopyToZeroField(entry.name, FieldText(record.name));
    }
    surface_.LetLoopRun();
  }
  // Set last: a message handled during the loop above finds count 0 and not a half-filled table.
  for (RequestIssueTable* table : {&s.block.table, &s.cycleTable}) {
    table->count = count;
    table->bulkMode = 1;
  }
  state_.issueListLoaded = true;
}

void NorrowCore::RequestIssueList(WPARAM lowCode, LPARAM highCode) {
  static constexpr RequestPlan plan{false, false, true, 200, RequestPlan::Part::Records, "銘柄リスト", "銘柄リスト",
                                    COPYKIND_ISSUE_LIST, RequestPlan::LogOut::AfterFailure,
                                    RequestPlan::FailureEnd::AtOnce, false};
  RealDataRequest request = FreshRequest(stores_->block.login);
  request.kind = 2;
  request.option1 = 1;
  // A bound of 0 means the default, so 0 and 0 ask for 1300 to 9990, while OnStartPolling's 1300
  // and 9999 pass unchanged.
  request.lowCode = lowCode != 0 ? static_cast<std::int32_t>(lowCode) : 1300;
  request.highCode = highCode != 0 ? static_cast<std::int32_t>(highCode) : 9990;
  // The rebuild lets the message loop run after every record, and a request handled meanwhile
  // would rewrite the shared answer under it: this request reads an answer of its own.
  const auto answer = std::make_unique<QuoteBlock>();
  RunRequest(plan, stores_->block.login, request, *answer);
}

// Asks for one issue by giving it as both bounds. A success always logs out again, so a cycle over
// several issues does so after each one; a failure logs out just when the session is still up.
void NorrowCore::RequestIssuePrice(LPARAM code) {
  static constexpr RequestPlan plan{false, true, true, 0, RequestPlan::Part::Records, "株価データ", "株価データ",
                                    COPYKIND_PRICE_DATA, RequestPlan::LogOut::Always,
                                    RequestPlan::FailureEnd::LoginState, false};
  RealDataRequest request = FreshRequest(stores_->block.login);
  request.kind = 0;
  request.option1 = stores_->block.table.option1;
  request.option2 = stores_->block.table.option2;
  request.lowCode = request.highCode = static_cast<std::int32_t>(code);
  RunRequest(plan, stores_->block.login, request, stores_->result);
}

// Shares the 50-second guard with RequestAllPrices through lastRequestTick: 30 seconds after a
// cycle's bulk request, this one is refused. The bounds go out as given, without defaults.
void NorrowCore::RequestPriceData(WPARAM lowCode, LPARAM highCode) {
  static constexpr RequestPlan plan{true, true, true, 0, RequestPlan::Part::Whole, "株価データ", "株価データ",
                                    COPYKIND_PRICE_DATA, RequestPlan::LogOut::Never,
                                    RequestPlan::FailureEnd::AsSuccess, true};
  RealDataRequest request = FreshRequest(stores_->block.login);
  request.kind = 1;
  request.option2 = stores_->block.table.option2;
  request.lowCode = static_cast<std::int32_t>(lowCode);
  request.highCode = static_cast<std::int32_t>(highCode);
  RunRequest(plan, stores_->block.login, request, stores_->result);
}

void NorrowCore::RequestExchangeData() {
  static constexpr RequestPlan plan{false, false, false, 0, RequestPlan::Part::ExchangeArea, "為替データ",
                                    "為替データ", COPYKIND_EXCHANGE_DATA, RequestPlan::LogOut::AfterFailure,
                                    RequestPlan::FailureEnd::AtOnce, false};
  // FreshRequest and HandleKey must get the same source, so that both work from one log-in record.
  const LoginRecord& source = state_.pollingOn ? stores_->cycleRequest.login : stores_->block.login;
  RealDataRequest request = FreshRequest(source);
  request.kind = 5;
  request.option3 = 1;
  RunRequest(plan, source, request, stores_->result);
}

void NorrowCore::RequestIndexData(WPARAM useStoredLogin, LPARAM option4) {
  static constexpr RequestPlan plan{false, false, false, 0, RequestPlan::Part::IndexRecords, "指標データ",
                                    "指標データ", COPYKIND_INDEX_DATA, RequestPlan::LogOut::AfterFailure,
                                    RequestPlan::FailureEnd::AtOnce, false};
  // Just the value 1 picks the block's log-in; 0 or 2 takes the cycle's.
  const LoginRecord& source = useStoredLogin == 1 ? stores_->block.login : stores_->cycleRequest.login;
  RealDataRequest request = FreshRequest(source);
  request.kind = 3;
  request.option4 = static_cast<std::int32_t>(option4);
  RunRequest(plan, source, request, stores_->result);
}
