// The wall-clock readings of the main frame's timers: the time stored at every tick, and the local
// weekday and minute of such a time.
#pragma once

// Seconds since 1970 (UTC) of the clock service's present time.
long long SecondsSince1970();

// A moment on the local clock: wDayOfWeek's numbering (0 Sunday to 6 Saturday) and hour * 60 +
// minute.
struct LocalMinute {
  int weekday = 0;
  int minuteOfDay = 0;
  bool IsWeekday() const { return weekday >= 1 && weekday <= 5; }
};
LocalMinute LocalMinuteAt(long long secondsSince1970);
