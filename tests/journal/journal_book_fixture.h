// The program's journal engine set up for the window tests: default columns and settings, the
// standard commission form, a fake issue table and a few trades in the overall list.
#pragma once

#include <gtest/gtest.h>

#include "journal/engine/deal_book.h"
#include "platform/win/test_hooks.h"
#include "tests/journal/engine/deal_fixtures.h"

class JournalBookTest : public testing::Test {
 protected:
  void SetUp() override {
    testhooks::Reset();
    CDealBook& book = g_dealBook;
    book.ClearJournal();
    book.SetMarketData(&market_);
    book.SetDefaultColumns();
    book.listMode = 0;
    book.filterMask = 0;
    book.keyAction = 1;
    book.printInfo = 30;
    book.csvTotalFlg = 0;
    book.csvConvKind = 1;
    book.listFont = DefaultFont(-12);
    book.printFont = DefaultFont(-12);
    std::snprintf(book.filePath, sizeof book.filePath, "%s", "/tmp/Data/見本.ddt");
    market_.issues = {{1234, 0, 0, 600, 1, 0}};
    AddStandardForm(book);
  }
  void TearDown() override {
    g_dealBook.ClearJournal();
    g_dealBook.SetMarketData(nullptr);
    testhooks::Reset();
  }

  static DealFontFields DefaultFont(LONG height) {
    DealFontFields f{};
    f.height = height;
    f.weight = 400;
    f.charSet = 128;
    f.outPrecision = 3;
    f.clipPrecision = 2;
    f.quality = 1;
    f.pitchAndFamily = 18;
    std::snprintf(f.faceName, sizeof f.faceName, "%s", "ＭＳ ゴシック");
    f.point = 9;
    return f;
  }

  // Books count open trades of issue 1234 and one settled one, then lists and totals them.
  void BookTrades(int count) {
    CDealBook& book = g_dealBook;
    book.StoreRecord(MakeTrade(TradeFlags::CashBuy | TradeFlags::CashSell | TradeFlags::Settled, 100, 500, 700), -1);
    for (int i = 1; i < count; ++i) book.StoreRecord(MakeTrade(TradeFlags::CashBuy | TradeFlags::Open, 100 * i, 500, 0), -1);
    for (int i = 0; i < book.RecordCount(); ++i) book.RecomputeRecord(*book.Record(i));
    Relist();
  }
  static void Relist() {
    g_dealBook.BuildColumnOrder();
    g_dealBook.BuildRows();
    g_dealBook.RevalueOpenPositions();
    g_dealBook.ComputeTotals();
  }

  FakeMarket market_;
};
