// The list's filter (its mask, the years, the individual list's issue), its tests worked out once for
// a pass over the records.
#pragma once

#include "journal/engine/deal_columns.h"
#include "journal/engine/deal_records.h"
#include "platform/win/types.h"

class DealRowFilter {
 public:
  DealRowFilter(DWORD filterMask, WORD listMode, LONG buyYear, LONG settleYear, BYTE market, WORD code)
      : m_mask((filterMask & 0xF ? 0xFu : 0) | (filterMask & 0xF00 ? 0xF00u : 0) |
               (filterMask & 0xF00000 ? 0xF00000u : 0)),
        m_value(filterMask & m_mask),
        m_history((filterMask & DealFilterBit::SingleList) != 0),
        m_byBuyYear((filterMask & DealFilterBit::ByBuyYear) != 0),
        m_bySettleYear((filterMask & DealFilterBit::BySettleYear) != 0),
        m_single(listMode == 1),
        m_buyYear(buyYear),
        m_settleYear(settleYear),
        m_market(market),
        m_code(code) {}

  bool Passes(const TradeRecord& r) const {
    // The state (with the simulated bit), the buy order and the tax kind, each when filtered.
    if ((r.flags & m_mask) != m_value) return false;
    if (!m_history && (r.flags & 0xF) == 0) return false;
    if (m_byBuyYear && r.buyDate / 10000 != m_buyYear) return false;
    if (m_bySettleYear && r.settleDate / 10000 != m_settleYear) return false;
    return !m_single || (r.market == m_market && r.code == m_code);
  }

 private:
  DWORD m_mask, m_value;
  bool m_history, m_byBuyYear, m_bySettleYear, m_single;
  LONG m_buyYear, m_settleYear;
  BYTE m_market;
  WORD m_code;
};
