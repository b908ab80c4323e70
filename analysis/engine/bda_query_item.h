// One analysis item of a query, packed as the query file stores it.
#pragma once

#include "platform/win/types.h"

#include <cstddef>

// One condition of one item: enabled flag and the two bounds (second bound first).
struct BDAQueryBounds {
  DWORD enabled;
  DWORD reserved;
  double second;
  double first;
};

struct BDAQueryItem {
  BYTE item;  // 1..26
  BYTE reserved1;
  WORD period[3];               // daily, weekly, monthly; 0 for items without a period
  BDAQueryBounds condition[6];  // search daily, weekly, monthly, then high-and-low the same
  DWORD highColor;
  DWORD lowColor;
  DWORD ranking;  // 1: the ranking item
  WORD rankOrder;
  WORD reserved2;
  LONG column;  // 0..25, -1 when not shown
  DWORD reserved3;
};

static_assert(sizeof(BDAQueryBounds) == 24);
static_assert(sizeof(BDAQueryItem) == 176);
static_assert(offsetof(BDAQueryItem, period) == 2);
static_assert(offsetof(BDAQueryItem, condition) == 8);
static_assert(offsetof(BDAQueryItem, condition) + 5 * sizeof(BDAQueryBounds) +
                  offsetof(BDAQueryBounds, first) == 144);
static_assert(offsetof(BDAQueryItem, highColor) == 152);
static_assert(offsetof(BDAQueryItem, lowColor) == 156);
static_assert(offsetof(BDAQueryItem, ranking) == 160);
static_assert(offsetof(BDAQueryItem, rankOrder) == 164);
static_assert(offsetof(BDAQueryItem, column) == 168);
static_assert(offsetof(BDAQueryItem, reserved3) == 172);

// The header of a query file: magic with its NUL, then the comment.
struct BDAQueryFileHeader {
  char magic[26];  // "KORVAN QMR QueryInfo V1.00"
  char magicEnd;   // 0
  BYTE reserved[3];
  char comment[256];  // NUL-terminated
};

static_assert(sizeof(BDAQueryFileHeader) == 286);
static_assert(offsetof(BDAQueryFileHeader, comment) == 30);

constexpr std::size_t kBDAQueryFileSize = sizeof(BDAQueryFileHeader) + 26 * sizeof(BDAQueryItem);
static_assert(kBDAQueryFileSize == 4862);
