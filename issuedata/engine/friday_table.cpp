/*
 * Turns dates into week and month keys; the week keys come from a table of Fridays built at first
 * use and kept in a static vector, so the pointer handed out stays valid.
 */
#include "issuedata/engine/friday_table.h"

#include <vector>

#include "libs/daywheel/daywheel.h"

const LONG* FridayTable() {
  static const std::vector<LONG> table = [] {
    std::vector<LONG> fridays(DATE_FRIDAY_COUNT);
    date_GetFridayDate(fridays.data());
    return fridays;
  }();
  return table.data();
}

LONG WeekKeyOf(LONG date) {
  const int index = date_SearchNextFriday(date, FridayTable());
  return index < 0 ? date : FridayTable()[index];
}

LONG PreviousFridayOf(LONG date) {
  const int index = date_SearchNextFriday(date, FridayTable());
  // A negative index means date lies past the table, so its last Friday is the nearest one before.
  if (index < 0) return FridayTable()[DATE_FRIDAY_COUNT - 1];
  return index == 0 ? 0 : FridayTable()[index - 1];
}

LONG MonthKeyOf(LONG date) { return date_GetLastMonthDate(date); }
