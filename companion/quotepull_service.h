// The companion's data service: the calls of the Quotepull client library.
#pragma once

#include "companion/engine/quote_service.h"

class QuotepullService : public QuoteService {
 public:
  int AuthToRealTimeServer(LoginRecord& login, int mode, std::int32_t& code) override;
  int ObtainRealData(const RealDataRequest& request, QuoteBlock& answer, std::int32_t& errorCode) override;
  int GetPastStockData(const PastDataRequest& request) override;
  int GetPastDailyData(const PastDataRequest& request, std::int32_t date) override;
};
