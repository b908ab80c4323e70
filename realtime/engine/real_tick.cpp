/*
 * Packs a minute into one integer and back, and uses that form to judge records and to move a
 * ring's ends. The year sits in the highest bits, so comparing two packed values compares their
 * times.
 */
#include "realtime/engine/real_tick.h"

#include "platform/win/calendar.h"

DWORD PackRealTime(const RealTime& t) {
  const DWORD date = ((static_cast<DWORD>(t.year) << 4 | static_cast<DWORD>(t.month)) << 5) | static_cast<DWORD>(t.day);
  return date << 11 | static_cast<DWORD>(t.hour) << 6 | static_cast<DWORD>(t.minute);
}

RealTime UnpackRealTime(DWORD p) {
  return {static_cast<int>(p >> 20), static_cast<int>(p >> 16 & 0xF), static_cast<int>(p >> 11 & 0x1F),
          static_cast<int>(p >> 6 & 0x1F), static_cast<int>(p & 0x3F)};
}

bool IsShownRecord(const RealTickRecord& r) {
  if (r.price < 0) return false;
  const RealTime t = UnpackRealTime(r.time);
  // The month's four bits can hold 0 to 15, so it is checked before DaysInMonth is asked.
  if (t.year < 1 || t.month < 1 || t.month > 12) return false;
  return t.day >= 1 && t.day <= DaysInMonth(t.year, t.month) && t.hour <= 23 && t.minute <= 59;
}

void TakeInUnendedTick(WORD& first, WORD& last, const RealTickRecord& newest, const RealTickRecord& next) {
  if (last == 0 || !IsShownRecord(next) || next.time <= newest.time) return;
  // In a full ring with first 1 and last 800, last becomes 1 and first moves on to 2.
  last = static_cast<WORD>(last % kRealRingSize + 1);
  if (last == first) first = static_cast<WORD>(first % kRealRingSize + 1);
}
