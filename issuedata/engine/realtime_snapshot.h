// The real-time snapshot "RealTime.Dat" of the system folder: the live part of the issue table
// between runs. The header below, then the quote-mark texts (16 and 8 bytes each), then the
// IssueEntry records in table order, byte for byte, all little-endian.
#pragma once

#include <cstddef>

#include "platform/win/types.h"

// The fixed start of the file.
struct RealTimeSnapshotFile {
  char magic[30];  // kRealTimeSnapshotMagic, zero-filled
  WORD year;       // local time of writing
  WORD month;
  WORD day;
  WORD hour;
  WORD minute;
  WORD quoteDay;       // QuoteDay of the table
  WORD issueCount;     // records that follow the marks
  WORD receivedCount;  // issues with ISSUE_HAS_QUOTE
  WORD markCount;      // mark texts that follow the header
};
static_assert(sizeof(RealTimeSnapshotFile) == 48);
static_assert(offsetof(RealTimeSnapshotFile, year) == 30);
static_assert(offsetof(RealTimeSnapshotFile, quoteDay) == 40);
static_assert(offsetof(RealTimeSnapshotFile, markCount) == 46);

constexpr char kRealTimeSnapshotMagic[] = "Vantrel RealDat V1.00";
constexpr std::size_t kSnapshotMarkBytes = 24;
// Whole records are restored only from a snapshot younger than this.
constexpr int kSnapshotFreshDays = 20;
