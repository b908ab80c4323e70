// Keeping a bounded array of dated records in ascending date order.
#pragma once

#include <algorithm>

#include "platform/win/types.h"

enum class DateInsert { Inserted, Replaced, TooOld };

// Puts `record` in date order among the first `count` of `records`: a record of the same date is
// replaced; a full array drops its oldest record to make room, unless the new one is older than it.
template <typename Record>
DateInsert InsertByDate(Record* records, WORD& count, int capacity, const Record& record) {
  Record* begin = records;
  Record* end = begin + count;
  Record* at = std::lower_bound(begin, end, record.date, [](const Record& r, LONG date) { return r.date < date; });
  if (at != end && at->date == record.date) {
    *at = record;
    return DateInsert::Replaced;
  }
  if (count == capacity) {
    if (at == begin) return DateInsert::TooOld;
    std::move(begin + 1, at, begin);
    *(at - 1) = record;
    return DateInsert::Inserted;
  }
  std::move_backward(at, end, end + 1);
  *at = record;
  ++count;
  return DateInsert::Inserted;
}
