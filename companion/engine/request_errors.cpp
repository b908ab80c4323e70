// The texts of the service's error codes, and what a key error or a provider failure does to the
// session.
#include <cstring>

#include "companion/engine/norrow_core.h"
#include "protocol/messages.h"

std::string NorrowCore::DescribeRequestError(std::int32_t code) {
  switch (code) {
    case kKeyMismatch:
    case kKeyExpired:
      // The key is dead: the next request or the retry logs in anew.
      std::memset(stores_->block.login.sessionKey, 0, sizeof stores_->block.login.sessionKey);
      std::memset(stores_->cycleRequest.login.sessionKey, 0, sizeof stores_->cycleRequest.login.sessionKey);
      state_.loggedIn = false;
      state_.lastRequestTick = 0;
      return code == kKeyMismatch ? "セッションキー不一致エラーです" : "セッションキータイムアウトエラーです";
    case kWrongMethod:
      return "要求方法にエラーがあります";
    case kNoDataForIssue:
      return "指定銘柄データがありません";
    case kProviderError:
    case kServerFailure:
      // Logging in again would not help.
      state_.loggedIn = false;
      state_.noRetry = true;
      state_.lastRequestTick = 0;
      return code == kProviderError ? "提供元のエラーです" : "サーバーの障害によるエラーです";
    default:
      return "その他のエラー";
  }
}
