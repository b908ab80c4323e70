// A price list in a top-level window of its own over a small series, with the columns it shows read
// back by name and header clicks sent as the mouse sends them.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "analysis/engine/bda_query.h"
#include "chart/chart_list_wnd.h"
#include "platform/afx/message_pump.h"
#include "platform/afx/wnd_class.h"
#include "platform/win/messages.h"
#include "platform/win/text.h"

class ListTest : public testing::Test {
 protected:
  void SetUp() override {
    g_listSettings = DefaultListSettings();
    g_BDAQuery.ClearSettings();
    SetListHighLowLookup(BDAQueryHighLowColours);
    ASSERT_TRUE(host.CreateEx(0, kAfxWndClass, "price list", WS_POPUP | WS_VISIBLE, RECT{0, 0, width, height},
                              nullptr, 0));
    list = std::make_unique<CKListWnd>(&host);
    list->MoveWindow(0, 0, width, height);
    list->SetData(&series, indicators.get(), &barKind);
    Fill(12);
  }
  void TearDown() override {
    list.reset();
    host.DestroyWindow();
    PumpPendingMessages();
    g_listSettings = DefaultListSettings();
    g_BDAQuery.ClearSettings();
    SetListHighLowLookup(nullptr);
  }

  // bars bars, one a day from 2026-01-05; closes rise by 10, volumes by 1000, RSI by 5 from 20.
  void Fill(int bars) {
    series.count = static_cast<std::int16_t>(bars);
    for (int b = 0; b < bars; ++b) {
      series.date[b] = 20260105 + b;
      series.open[b] = 1000 + b * 10 - 5;
      series.high[b] = 1000 + b * 10 + 20;
      series.low[b] = 1000 + b * 10 - 20;
      series.close[b] = 1000 + b * 10;
      series.volume[b] = 10000.0f + b * 1000.0f;
      indicators->rsi.value[b] = 20.0f + b * 5.0f;
    }
  }
  // The chart's display words, then the view's rebuild with the cursor on row 1.
  void Show(DWORD price, DWORD volume = 0, DWORD analys = 0, int row = 1) {
    ChartSettingsRec chart = DefaultChartSettings(false);
    chart.ChartDispPrice = price;
    chart.ChartDispVolume = volume;
    chart.ChartDispAnalys = analys;
    list->SetDisplayWords(chart);
    list->Refresh(list->m_printSettings, row);
    Pump();
  }
  void Pump() {
    PumpPendingMessages();
    list->UpdateWindow();
  }
  // The shown column names, UTF-8, separated by blanks.
  std::string Columns() const {
    std::string out;
    for (int c = 0; c < list->m_dispColumnCount; ++c) out += (c ? " " : "") + Cp932ToUtf8(list->m_dispColumns[c]);
    return out;
  }
  int ColumnOf(const char* name) const {
    for (int c = 0; c < list->m_dispColumnCount; ++c)
      if (std::string(list->m_dispColumns[c]) == name) return c;
    return -1;
  }
  // The bars of the data rows in their shown order.
  std::vector<int> Rows() const {
    return std::vector<int>(list->m_rowOrder, list->m_rowOrder + series.count);
  }
  CPoint CellCentre(int col, int row) const {
    RECT r{};
    list->GetCellRect(col, row, &r, FALSE);
    return CPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2);
  }
  void Mouse(UINT message, CPoint p) {
    list->SendMessage(message, message == WM_LBUTTONUP ? 0 : MK_LBUTTON, MAKELPARAM(p.x, p.y));
  }
  void Click(CPoint p) {
    Mouse(WM_LBUTTONDOWN, p);
    Mouse(WM_LBUTTONUP, p);
    Pump();
  }
  void ClickHeader(const char* name) { Click(CellCentre(ColumnOf(name), 0)); }

  static constexpr int width = 640;
  static constexpr int height = 360;
  CWnd host;
  KChartSeries series{};
  std::unique_ptr<CKChartIndicators> indicators = std::make_unique<CKChartIndicators>();
  WORD barKind = 0;
  std::unique_ptr<CKListWnd> list;
};
