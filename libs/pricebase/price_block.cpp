// The in-memory operations on a block of bars.
#include <cmath>

#include "libs/pricebase/date_order.h"
#include "libs/pricebase/pricebase.h"

namespace {

bool IsDate(LONG date) {
  const LONG month = date / 100 % 100;
  const LONG day = date % 100;
  return date > 0 && month >= 1 && month <= 12 && day >= 1 && day <= 31;
}

}  // namespace

SHORT PBS_InsertBrandData(const PriceRecord* record, PriceBlock* block) {
  if (record == nullptr || block == nullptr || block->count > kPriceBlockCapacity) return PBS_ERR_PARAM;
  const DateInsert done = InsertByDate(block->records, block->count, kPriceBlockCapacity, *record);
  return done == DateInsert::TooOld ? PBS_ERR_TOO_OLD : PBS_OK;
}

SHORT PBS_CheckDataUnusual(const PriceBlock* block) {
  if (block == nullptr || block->count > kPriceBlockCapacity) return PBS_ERR_UNUSUAL;
  for (int i = 0; i < block->count; ++i) {
    const PriceRecord& r = block->records[i];
    if (!IsDate(r.date) || r.open < 0 || r.high < 0 || r.low < 0 || r.close < 0) return PBS_ERR_UNUSUAL;
    // A volume must count something and a rights-off factor must scale prices (a factor of 0 or
    // a non-number would wipe out every older bar).
    if (!std::isfinite(r.volume) || r.volume < 0 || !std::isfinite(r.factor) || !(r.factor > 0)) return PBS_ERR_UNUSUAL;
    if (i > 0 && block->records[i - 1].date >= r.date) return PBS_ERR_UNUSUAL;
  }
  return PBS_OK;
}
