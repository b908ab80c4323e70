/*
 * Reads the UTC clock into seconds with timegm, which ignores the local time zone, and turns such
 * seconds into local time with localtime_r; 09:05 local gives minute 545.
 */
#include "app/frame_clock.h"

#include <ctime>

#include "platform/win/clock.h"

long long SecondsSince1970() {
  SYSTEMTIME st;
  GetSystemTime(&st);
  std::tm tm{};
  tm.tm_year = st.wYear - 1900;
  tm.tm_mon = st.wMonth - 1;
  tm.tm_mday = st.wDay;
  tm.tm_hour = st.wHour;
  tm.tm_min = st.wMinute;
  tm.tm_sec = st.wSecond;
  return static_cast<long long>(timegm(&tm));
}

LocalMinute LocalMinuteAt(long long secondsSince1970) {
  const auto seconds = static_cast<std::time_t>(secondsSince1970);
  std::tm local{};
  localtime_r(&seconds, &local);
  return LocalMinute{local.tm_wday, local.tm_hour * 60 + local.tm_min};
}
