// A grid in a top-level window of its own, with a derived class that records what the grid asks.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/afx/dc.h"
#include "platform/afx/message_pump.h"
#include "platform/afx/wnd_class.h"
#include "widgets/grid_wnd.h"

// Every row has a colour of its own, so pixels tell which row a band shows.
inline COLORREF RowColor(int row) { return RGB(200, static_cast<BYTE>(row * 7), 40); }

class TestGrid : public CKGridWnd {
 public:
  bool colourRows = false;
  std::vector<KGridPos> prepared;
  std::vector<std::string> notes;

  int GetCellInfo(KGridCell* cell) override {
    prepared.push_back(KGridPos{cell->column, cell->row});
    if (cell->row < m_rowCount && cell->column < m_colCount)
      std::snprintf(cell->text, sizeof cell->text, "%d-%d", cell->row, cell->column);
    if (colourRows && cell->row >= m_fixedRows && cell->row < m_rowCount) cell->bkColor = RowColor(cell->row);
    return 0;
  }
  void OnColumnWidthChanged(int column, int width) override {
    notes.push_back("width " + std::to_string(column) + " " + std::to_string(width));
  }
  void OnHScrollNotify(UINT code, UINT pos, CScrollBar* bar) override {
    notes.push_back("h " + std::to_string(code) + " " + std::to_string(pos));
  }
  void OnVScrollNotify(UINT code, UINT pos, CScrollBar* bar) override {
    notes.push_back("v " + std::to_string(code) + " " + std::to_string(pos));
  }
  bool HasPrepared(int col, int row) const {
    for (const KGridPos& p : prepared)
      if (p.col == col && p.row == row) return true;
    return false;
  }
};

class GridTest : public testing::Test {
 protected:
  // The host window's client area is width x height; the grid is laid out on all of it.
  void Make(int width, int height, DWORD style = KGS_ROWCURSOR | KGS_COLCURSOR | KGS_3DCORNERS) {
    ASSERT_TRUE(host.CreateEx(0, kAfxWndClass, "grid", WS_POPUP | WS_VISIBLE, RECT{0, 0, width, height}, nullptr, 0));
    grid.m_style = style | KGS_FIXEDLAYOUT;
    grid.m_gridRect = RECT{0, 0, width, height};
    ASSERT_TRUE(grid.Create(&host));
    Layout();
  }
  // Lays out on the host's whole client area again, after a test changed fields.
  void Layout() {
    RECT client{};
    host.GetClientRect(&client);
    grid.RecalcLayout(0, 0, client.right, client.bottom, TRUE);
    Pump();
  }
  void Pump() {
    PumpPendingMessages();
    grid.UpdateWindow();
  }
  COLORREF Pixel(int x, int y) {
    Pump();
    CClientDC dc(&grid);
    return dc.GetPixel(x, y);
  }
  void Mouse(UINT message, int x, int y) {
    grid.SendMessage(message, message == WM_MOUSEMOVE ? 0 : MK_LBUTTON, MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y)));
  }
  void TearDown() override {
    grid.DestroyWindow();
    host.DestroyWindow();
    PumpPendingMessages();
  }
  CWnd host;
  TestGrid grid;
};
