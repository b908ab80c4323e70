// The trend lines of one issue and bar kind: one line, and the record the store exchanges.
#pragma once

#include <cstddef>

#include "platform/win/types.h"

// One straight line between two (date, price) points.
struct KChartTLine {
  DWORD date1;  // YYYYMMDD
  LONG price1;  // yen
  DWORD date2;
  LONG price2;
};
static_assert(sizeof(KChartTLine) == 16);
static_assert(offsetof(KChartTLine, date1) == 0);
static_assert(offsetof(KChartTLine, price1) == 4);
static_assert(offsetof(KChartTLine, date2) == 8);
static_assert(offsetof(KChartTLine, price2) == 12);

constexpr int kTLineRecordCapacity = 100;  // lines one record can hold
constexpr int kChartTLineCapacity = 10;    // lines a chart keeps

// The lines stored for one issue and bar kind; entries beyond the count are zero.
struct TLineFileRec {
  KChartTLine lines[kTLineRecordCapacity];
  WORD count;
  BYTE spare[2];
};
static_assert(sizeof(TLineFileRec) == 1604);
static_assert(offsetof(TLineFileRec, lines) == 0);
static_assert(offsetof(TLineFileRec, count) == 1600);
static_assert(offsetof(TLineFileRec, spare) == 1602);

// The store's key of an issue: its code above, its market below; bits 8-15 are 0.
constexpr DWORD TLineKey(WORD code, BYTE market) { return (static_cast<DWORD>(code) << 16) | market; }
