/*
 * Passes each call on to the client library, turning references into pointers and dropping the
 * outputs that the companion has no use for.
 */
#include "companion/quotepull_service.h"

#include "libs/quotepull/quotepull.h"

int QuotepullService::AuthToRealTimeServer(LoginRecord& login, int mode, std::int32_t& code) {
  return ::AuthToRealTimeServer(&login, mode, &code);
}

int QuotepullService::ObtainRealData(const RealDataRequest& request, QuoteBlock& answer, std::int32_t& errorCode) {
  // Starts as null, so the release below never gets an unset pointer, even when the call fails
  // without filling it. The release happens whatever the result.
  void* array = nullptr;
  std::int32_t arrayCount = 0;
  std::int32_t totalCount = 0;
  const int result = ::ObtainRealData(&request, &answer, &array, &arrayCount, &totalCount, &errorCode);
  // Only the block travels to the main program; quotes beyond it are not used.
  ReleaseRealDataArray(array);
  return result;
}

int QuotepullService::GetPastStockData(const PastDataRequest& request) {
  std::int32_t unread = 0;
  return ::GetPastStockData(&request, &unread);
}

int QuotepullService::GetPastDailyData(const PastDataRequest& request, std::int32_t date) {
  std::int32_t unread = 0;
  return ::GetPastDailyData(&request, date, &unread);
}
