// How the real-time requests differ: one plan each, run by the same steps.
#pragma once

#include "companion/engine/norrow_core.h"

struct NorrowCore::RequestPlan {
  enum class Part { Records, Whole, ExchangeArea, IndexRecords };
  enum class LogOut { Never, AfterFailure, Always };
  enum class FailureEnd { AtOnce, LoginState, AsSuccess };

  bool guard;          // the 50-second interval of bulk requests, and the tick taken before each call
  bool retry;          // one more call after a new log-in
  bool animate;
  UINT animationMs;    // 0 keeps the animation's interval
  Part cleared;        // the part of the answer cleared before the call
  const char* askStem;   // the activity while asking, before "要求中・・・"
  const char* sendStem;  // while handing over, before "転送中・・・"
  ULONG_PTR reply;
  LogOut logOut;
  FailureEnd failureEnd;
  bool loopBeforeEnd;  // lets the message loop run once before the closing texts
};
