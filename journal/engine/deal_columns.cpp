// The column table of the two journal lists and their orders.
#include <cstdio>
#include <cstring>

#include "journal/engine/deal_book.h"

namespace {

struct DefaultColumn {
  const char* name;
  LONG id;
  LONG width;
};
constexpr DefaultColumn kDefaultColumns[] = {
    {"No.", 0x80, 30},           {"銘柄", 0x1, 140},           {"状態", 0x4, 30},
    {"株数", 0x2, 40},           {"仕込日付", 0x20000, 70},    {"仕込注文", 0x10000, 60},
    {"仕込単価", 0x40000, 50},   {"仕込約定", 0x80000, 70},    {"仕込手数料", 0x100000, 50},
    {"仕込消費税", 0x200000, 40}, {"決済日付", 0x2000000, 70},  {"決済注文", 0x1000000, 60},
    {"決済単価", 0x4000000, 50}, {"決済約定", 0x8000000, 70},  {"決済手数料", 0x10000000, 50},
    {"決済消費税", 0x20000000, 40}, {"取引税", 0x100, 40},     {"源泉税", 0x200, 40},
    {"申告税", 0x400, 40},       {"住民税", 0x800, 40},        {"所得税", 0x1000, 40},
    {"経費", 0x2000, 40},        {"税種", 0x20, 30},           {"支払金額", 0x40, 70},
    {"受取金額", 0x80, 70},      {"損益額", 0x8, 60},          {"損益率", 0x10, 50},
};
// Default columns of the overall list by table index; the individual list leaves out "銘柄" (1).
constexpr WORD kDefaultMainOrder[] = {0, 1, 2, 3, 4, 5, 6, 10, 11, 12, 22, 23, 24, 25, 26};

}  // namespace

void CDealBook::SetDefaultColumns() {
  for (DealColumn& c : columns) c = {"", -1, 10, 0, 0};
  int i = 0;
  for (const DefaultColumn& d : kDefaultColumns) {
    std::snprintf(columns[i].name, sizeof columns[i].name, "%s", d.name);
    columns[i].number = d.id;
    columns[i].width = d.width;
    ++i;
  }
  dealListLen = i;
  WORD single[std::size(kDefaultMainOrder)];
  int n = 0;
  for (WORD c : kDefaultMainOrder)
    if (c != 1) single[n++] = c;
  SetColumnOrder(kDefaultMainOrder, static_cast<int>(std::size(kDefaultMainOrder)), 0);
  SetColumnOrder(single, n, 1);
}

void CDealBook::GetColumnFlags(int* out, int& count, int mode) const {
  count = 0;
  for (WORD c : kDefaultMainOrder) {
    if (mode == 1 && c == 1) continue;
    int found = -1;
    if (count == 0) {
      found = 0;  // "No." is always the first column
    } else {
      for (int k = 1; k < dealListLen && k < kMaxColumns && found < 0; ++k)
        if (columns[k].number == kDefaultColumns[c].id) found = k;
    }
    out[count++] = found;
  }
}

int CDealBook::GetColumnOrder(WORD* order, int& count, int mode) const {
  for (int k = 0; k < kMaxColumns; ++k) order[k] = 0;
  count = 0;
  for (int c = 0; c < dealListLen && c < kMaxColumns; ++c) {
    const WORD rank = mode == 1 ? columns[c].rankSingle : columns[c].rankMain;
    if (rank == 0 || rank > kMaxColumns) continue;
    order[rank - 1] = static_cast<WORD>(c);
    ++count;
  }
  return dealListLen;
}

void CDealBook::SetColumnOrder(const WORD* order, int count, int mode) {
  for (DealColumn& c : columns) (mode == 1 ? c.rankSingle : c.rankMain) = 0;
  for (int k = 0; k < count && k < kMaxColumns; ++k) {
    if (order[k] >= kMaxColumns) continue;
    DealColumn& c = columns[order[k]];
    (mode == 1 ? c.rankSingle : c.rankMain) = static_cast<WORD>(k + 1);
  }
}

void CDealBook::BuildColumnOrder() { GetColumnOrder(columnOrder, columnOrderCount, listMode); }
