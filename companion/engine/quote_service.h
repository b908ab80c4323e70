// What the companion needs of the data-service client: log-in and log-out, one real-time request,
// and the past-data files. The program hands in the client library; tests hand in a scripted one.
#pragma once

#include <cstdint>

#include "protocol/records.h"

class QuoteService {
 public:
  virtual ~QuoteService() = default;
  // Mode 0 logs in with login's account: 0 when accepted, and the service then wrote the new
  // session key into login; otherwise the reason is in code. Mode 1 logs out: code 30001 means
  // logged out, and the result is not used.
  virtual int AuthToRealTimeServer(LoginRecord& login, int mode, std::int32_t& code) = 0;
  // One real-time request: 0 when answer holds the answer, otherwise the reason is in errorCode.
  virtual int ObtainRealData(const RealDataRequest& request, QuoteBlock& answer, std::int32_t& errorCode) = 0;
  // The past data of the request's issue, written into its folder: 0 when written. Called from the
  // download threads, several at once.
  virtual int GetPastStockData(const PastDataRequest& request) = 0;
  // One date's data of the request's kind, written into its folder: 0 when written. As above.
  virtual int GetPastDailyData(const PastDataRequest& request, std::int32_t date) = 0;
};
