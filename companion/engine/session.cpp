// Log-in and log-out with the data service, and the session key in every copy of the login.
#include <cstring>

#include "companion/engine/norrow_core.h"
#include "companion/engine/quote_service.h"
#include "companion/engine/norrow_surface.h"
#include "protocol/messages.h"

// Mode 0 asks the service to log in, and a return of 0 alone means success. The caller's code
// starts at 0 and then carries what the service wrote, which also picks the failure text.
int NorrowCore::Login(LoginRecord& login, std::int32_t& code) {
  code = 0;
  if (service_.AuthToRealTimeServer(login, 0, code) == 0) {
    Report(WM_NORROW_PROGRESS, kProgressSession, kLoggedIn, "ログイン成功しました");
    surface_.SetPanelText(1, "ログイン中");
    state_.loggedIn = true;
    return 0;
  }
  Report(WM_NORROW_FAILED, kFailedLogIn, code,
         code == kLoginRefused ? "お使いのIDではログインできません" : "その他のエラーです");
  state_.loggedIn = false;
  return 1;
}

// The outcome is judged by code, not by the call's return value. The key is wiped and loggedIn
// cleared before that test, so a refused log-out still leaves the core logged out.
int NorrowCore::Logout(LoginRecord& login) {
  std::int32_t code = 0;
  service_.AuthToRealTimeServer(login, 1, code);
  std::memset(login.sessionKey, 0, sizeof login.sessionKey);
  state_.loggedIn = false;
  if (code == kLoggedOutCode) {
    Report(WM_NORROW_PROGRESS, kProgressSession, kLoggedOut, "正常にログアウトしました");
    return 0;
  }
  Report(WM_NORROW_FAILED, kFailedLogOut, 0, "正常にログアウトできませんでした");
  return 1;
}

bool NorrowCore::HandleKey(const LoginRecord& source, RealDataRequest& request) {
  if (state_.loggedIn) {
    // The bulk request is its own source.
    std::memmove(request.login.sessionKey, source.sessionKey, sizeof request.login.sessionKey);
  } else {
    // With no session yet, the request's own login is used, and stopping follows the outcome:
    // cleared with the new key spread, or set with the keys emptied.
    std::int32_t code = 0;
    if (Login(request.login, code) == 0) {
      state_.stopping = false;
      SpreadKey(request.login.sessionKey, request);
    } else {
      state_.stopping = true;
      EmptyKeys(request);
    }
  }
  ShowLoginState();
  return state_.loggedIn;
}

// Unlike HandleKey, this logs in without looking at loggedIn, uses the stored block's login, and
// leaves stopping as it was.
bool NorrowCore::LogInForRetry(RealDataRequest& request) {
  std::int32_t code = 0;
  if (Login(stores_->block.login, code) != 0) {
    EmptyKeys(request);
    return false;
  }
  SpreadKey(stores_->block.login.sessionKey, request);
  return true;
}

void NorrowCore::SpreadKey(const char* key, RealDataRequest& request) {
  // key points into one of the three destinations, so it is copied out first; memcpy must not be
  // given overlapping buffers.
  char copy[sizeof request.login.sessionKey];
  std::memcpy(copy, key, sizeof copy);
  for (char* to : {stores_->block.login.sessionKey, stores_->cycleRequest.login.sessionKey, request.login.sessionKey}) {
    std::memcpy(to, copy, sizeof copy);
  }
}

void NorrowCore::EmptyKeys(RealDataRequest& request) {
  for (char* key : {stores_->block.login.sessionKey, stores_->cycleRequest.login.sessionKey, request.login.sessionKey}) {
    std::memset(key, 0, sizeof request.login.sessionKey);
  }
}
