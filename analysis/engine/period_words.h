// Word access to a calculation-period record: the analysis addresses periods by their position.
#pragma once

#include "platform/win/types.h"
#include "settings/calc_period.h"

#include <cstring>

static_assert(sizeof(CalcPeriodRec) == 27 * sizeof(WORD));

inline WORD PeriodWord(const CalcPeriodRec& rec, int word) {
  WORD v;
  std::memcpy(&v, reinterpret_cast<const BYTE*>(&rec) + word * sizeof(WORD), sizeof v);
  return v;
}

inline void SetPeriodWord(CalcPeriodRec& rec, int word, WORD v) {
  std::memcpy(reinterpret_cast<BYTE*>(&rec) + word * sizeof(WORD), &v, sizeof v);
}
