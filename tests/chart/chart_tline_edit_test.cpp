// The price pane's trend-line editor, driven as the view drives it: presses, moves and releases
// in view coordinates, commands and keys.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "chart/chart_price.h"
#include "platform/afx/cursor.h"
#include "platform/afx/dc.h"
#include "platform/afx/wnd.h"
#include "platform/afx/wnd_class.h"
#include "resources/chart_cursor_resources.h"
#include "tests/chart/chart_pane_fixture.h"

namespace {

class TLineEditTest : public ChartPaneTest {
 protected:
  void SetUp() override {
    SetWave(60, 500);
    Lay();
    price.SetData(&layout, &settings, series.get(), block.get(), 0xFFFF);
    price.SetMode(7);
    price.SetTLines(lines, &count);
    ASSERT_TRUE(view.Create(kAfxWndClass, "tl", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 700, 500), nullptr, 0));
  }
  void TearDown() override { view.DestroyWindow(); }

  int X(int bar) const { return layout.VisibleBarX(bar - layout.m_firstVisible); }
  int Row(double p) const {
    return static_cast<int>(std::trunc((price.m_top - p) * price.m_pixelsPerYen)) + layout.m_pricePane.top;
  }
  // The price the pane reads at a row.
  LONG PriceAt(int y) const {
    return static_cast<LONG>(std::trunc(price.m_top - (y - layout.m_pricePane.top) / price.m_pixelsPerYen));
  }
  int Width() const { return layout.m_barWidth; }
  // A new line drawn by the mouse, pressed at a and released at b; the release's answer.
  int DrawByMouse(POINT a, POINT b) {
    price.BeginNewLine(&view);
    if (price.OnTLineButtonDown(&view, a.x, a.y) != 1) return -1;
    price.OnTLineMouseMove(&view, b.x, b.y);
    return price.OnTLineButtonUp(&view, b.x, b.y);
  }
  // Presses at a, moves and releases at b in select mode.
  int DragFromTo(POINT a, POINT b) {
    if (price.OnTLineButtonDown(&view, a.x, a.y) != 1) return -1;
    price.OnTLineMouseMove(&view, b.x, b.y);
    return price.OnTLineButtonUp(&view, b.x, b.y);
  }
  KChartTLine LineOf(int bar1, LONG p1, int bar2, LONG p2) const {
    return KChartTLine{series->date[bar1], p1, series->date[bar2], p2};
  }
  void Give(std::initializer_list<KChartTLine> given) {
    count = 0;
    for (const KChartTLine& l : given) lines[count++] = l;
  }

  CKChartPrice price;
  // The view's table.
  KChartTLine lines[kChartTLineCapacity]{};
  WORD count = 0;
  CWnd view;  // shown, so it has pixels to draw the rubber band on
};

TEST_F(TLineEditTest, ADrawnLineJoinsTheBarsAndPricesUnderThePressAndTheRelease) {
  const int y1 = Row(495), y2 = Row(505);
  // The press takes the bar under it; the release is taken half a bar further right. Meanwhile a
  // rubber band is drawn on the view and taken away again.
  CClientDC on(&view);
  const POINT a{X(10) + 1, y1}, b{X(20) - Width() / 2 + 1, y2}, middle{(a.x + b.x) / 2, (a.y + b.y) / 2};
  // The pixels round the band's middle.
  auto around = [&] {
    std::vector<COLORREF> v;
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx) v.push_back(on.GetPixel(middle.x + dx, middle.y + dy));
    return v;
  };
  const std::vector<COLORREF> ground = around();
  price.BeginNewLine(&view);
  ASSERT_EQ(price.OnTLineButtonDown(&view, a.x, a.y), 1);
  EXPECT_EQ(CWnd::GetCapture(), &view);
  price.OnTLineMouseMove(&view, b.x, b.y);
  EXPECT_NE(around(), ground);
  EXPECT_EQ(price.OnTLineButtonUp(&view, b.x, b.y), 1);
  EXPECT_EQ(around(), ground);
  ASSERT_EQ(count, 1);
  EXPECT_EQ(lines[0].date1, series->date[10]);
  EXPECT_EQ(lines[0].price1, PriceAt(y1));
  EXPECT_EQ(lines[0].date2, series->date[20]);
  EXPECT_EQ(lines[0].price2, PriceAt(y2));
  EXPECT_EQ(price.SelectedTLine(), 0);
  EXPECT_EQ(price.TLineDragMode(), kTLineNoDrag);
  EXPECT_EQ(CWnd::GetCapture(), nullptr);
  // The pen cursor of the line's width was shown while drawing.
  settings.ChartTLineWidth = 3;
  price.BeginNewLine(&view);
  EXPECT_EQ(GetCursor(), LoadCursorResource(IDC_CHART_TLINE_PEN1 + 2));
  price.OnTLineButtonUp(&view, -1, -1);

  // Undo deletes the new line; undo again brings it back.
  ASSERT_EQ(price.UndoTLine(), 1);
  EXPECT_EQ(count, 0);
  ASSERT_EQ(price.UndoTLine(), 1);
  EXPECT_EQ(count, 1);
}

TEST_F(TLineEditTest, PointsBeyondTheBarsAreHeldToTheSeries) {
  // A release far right of the newest bar (in the empty places) ends the line on the newest bar;
  // one left of the plot is no line at all.
  const int y = Row(500);
  ASSERT_EQ(DrawByMouse({X(50), y}, {layout.m_pricePane.right - 3, y - 20}), 1);
  ASSERT_EQ(count, 1);
  EXPECT_EQ(lines[0].date2, series->date[59]);
  EXPECT_EQ(DrawByMouse({X(5), y}, {layout.m_plot.left - Width(), y}), 1);
  EXPECT_EQ(count, 1);

  // A press at the plot's left edge lies before the first bar, and takes the first.
  ASSERT_EQ(layout.m_firstVisible, 0);
  ASSERT_EQ(DrawByMouse({layout.m_plot.left + 1, y}, {X(30), y}), 1);
  EXPECT_EQ(lines[1].date1, series->date[0]);
}

TEST_F(TLineEditTest, ReleasesOutsideThePaneOrAtTheEleventhLineAddNothing) {
  const int y = Row(500);
  struct Case {
    const char* what;
    POINT release;
  } cases[] = {
      {"over the label strip", {layout.m_labelStrip.left + 2, y}},
      {"below the pane", {X(30), layout.m_pricePane.bottom + 4}},
      {"at the press", {X(10), y}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DrawByMouse({X(10), y}, c.release), 1) << c.what;
    EXPECT_EQ(count, 0) << c.what;
  }
  // A press outside the pane ends the drawing at once.
  price.BeginNewLine(&view);
  EXPECT_EQ(price.OnTLineButtonDown(&view, X(10), layout.m_volumePane.top + 5), 0);
  EXPECT_EQ(price.TLineDragMode(), kTLineNoDrag);
  EXPECT_EQ(CWnd::GetCapture(), nullptr);

  for (int i = 0; i < 10; ++i) ASSERT_EQ(DrawByMouse({X(i), y}, {X(i + 20), y - 30}), 1);
  ASSERT_EQ(count, 10);
  EXPECT_EQ(DrawByMouse({X(40), y}, {X(50), y - 30}), 0);
  EXPECT_EQ(count, 10);
}

TEST_F(TLineEditTest, DraggingAnEndKeepsTheOtherAndMovingTheBodyShiftsBoth) {
  Give({LineOf(10, 490, 30, 510)});
  // The second end goes to bar 40; the first stays as it was, to the yen.
  const int y = Row(520);
  ASSERT_EQ(DragFromTo({X(30), Row(510)}, {X(40), y}), 1);
  EXPECT_EQ(lines[0].date1, series->date[10]);
  EXPECT_EQ(lines[0].price1, 490);
  EXPECT_EQ(lines[0].date2, series->date[40]);
  EXPECT_EQ(lines[0].price2, PriceAt(y));
  // Undo swaps back, undo again redoes.
  ASSERT_EQ(price.UndoTLine(), 1);
  EXPECT_EQ(lines[0].date2, series->date[30]);
  ASSERT_EQ(price.UndoTLine(), 1);
  EXPECT_EQ(lines[0].date2, series->date[40]);

  // The body moved by 3 bars and a bit, rounded to the nearer bar.
  Give({LineOf(10, 490, 30, 510)});
  const POINT mid{X(20), Row(500)};
  ASSERT_EQ(DragFromTo(mid, {mid.x + 3 * Width() + Width() / 2 + 1, mid.y}), 1);
  EXPECT_EQ(lines[0].date1, series->date[14]);
  EXPECT_EQ(lines[0].date2, series->date[34]);
  // A press and release in place changes nothing and asks for no redraw.
  EXPECT_EQ(DragFromTo({X(24), Row(500)}, {X(24), Row(500)}), 0);
  // Dragged far past the newest bar the line stops there whole, keeping its 20 bars.
  ASSERT_EQ(DragFromTo({X(24), Row(500)}, {X(24) + 60 * Width(), Row(500)}), 1);
  EXPECT_EQ(lines[0].date1, series->date[39]);
  EXPECT_EQ(lines[0].date2, series->date[59]);
  // A press on no line ends the editing.
  EXPECT_EQ(price.OnTLineButtonDown(&view, X(5), Row(600)), 0);
  EXPECT_EQ(price.SelectedTLine(), -1);
}

TEST_F(TLineEditTest, CopyPasteDeleteAndUndo) {
  Give({LineOf(10, 490, 30, 510), LineOf(5, 480, 6, 490)});
  ASSERT_EQ(DragFromTo({X(20), Row(500)}, {X(20), Row(500)}), 0);  // selects the first
  price.CopyTLine();
  ASSERT_EQ(price.PasteTLine(), 1);
  ASSERT_EQ(count, 3);
  // The copy lies 10 pixels higher on the same bars, and is the selected line.
  EXPECT_EQ(lines[2].date1, series->date[10]);
  EXPECT_EQ(lines[2].price1, PriceAt(Row(490) - 10));
  EXPECT_EQ(lines[2].price2, PriceAt(Row(510) - 10));
  EXPECT_EQ(price.SelectedTLine(), 2);

  // Deleted from the middle, the later lines move down; undo puts it back at the end.
  ASSERT_EQ(DragFromTo({X(20), Row(500)}, {X(20), Row(500)}), 0);
  ASSERT_EQ(price.DeleteTLine(), 1);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(lines[0].date1, series->date[5]);
  EXPECT_EQ(price.SelectedTLine(), -1);
  EXPECT_EQ(price.DeleteTLine(), 0);  // nothing selected
  ASSERT_EQ(price.UndoTLine(), 1);
  ASSERT_EQ(count, 3);
  EXPECT_EQ(lines[2].price1, 490);

  // A full table takes no paste.
  for (int i = 3; i < 10; ++i) lines[count++] = LineOf(i, 400, i + 1, 410);
  EXPECT_EQ(price.PasteTLine(), 0);
  price.ResetTLineEditing();
  EXPECT_FALSE(price.HasCopiedTLine());
  EXPECT_FALSE(price.CanUndoTLine());
}

TEST_F(TLineEditTest, KeysMoveTheSelectedLineByABarOrAFewYen) {
  Give({LineOf(0, 490, 30, 510)});
  EXPECT_EQ(price.MoveTLineByKey(VK_RIGHT), 0);  // nothing selected: not the editor's key
  ASSERT_EQ(DragFromTo({X(15), Row(500)}, {X(15), Row(500)}), 0);
  ASSERT_EQ(price.SelectedTLine(), 0);
  // At the oldest bar Left is refused, yet taken.
  EXPECT_EQ(price.MoveTLineByKey(VK_LEFT), 1);
  EXPECT_EQ(lines[0].date1, series->date[0]);
  EXPECT_EQ(price.MoveTLineByKey(VK_RIGHT), 1);
  EXPECT_EQ(lines[0].date1, series->date[1]);
  EXPECT_EQ(lines[0].date2, series->date[31]);
  // Up moves both prices by the range over the height, plus one.
  const RECT& pane = layout.m_pricePane;
  const LONG yen = (price.m_high - price.m_low) / (pane.bottom - pane.top) + 1;
  EXPECT_EQ(price.MoveTLineByKey(VK_UP), 1);
  EXPECT_EQ(lines[0].price1, 490 + yen);
  EXPECT_EQ(lines[0].price2, 510 + yen);
  // A pane without height moves by one yen.
  layout.m_pricePane.bottom = layout.m_pricePane.top;
  EXPECT_EQ(price.MoveTLineByKey(VK_DOWN), 1);
  EXPECT_EQ(lines[0].price1, 490 + yen - 1);
  EXPECT_FALSE(price.CanUndoTLine());  // key moves are not undone
  EXPECT_EQ(price.MoveTLineByKey(VK_DELETE), 1);
  EXPECT_EQ(count, 0);
}

TEST_F(TLineEditTest, LinesAreDrawnInsideTheBarPlacesWithTheSelectedOnesEnds) {
  settings.colors[kCcTLine] = 0x00FF00FF;
  settings.ChartDispPrice = 0x400000;  // trend lines only
  // A vertical line reaching far above the pane keeps its column; a line from far left of the
  // plot stops before the label strip.
  Give({LineOf(20, 100000, 20, 480), LineOf(0, 500, 40, 500)});
  layout.m_firstVisible = 10;
  price.SetMode(7);
  price.Draw(dc.get());
  const RECT& pane = layout.m_pricePane;
  EXPECT_TRUE(Shows(RECT{X(20), pane.top + 1, X(20) + 1, pane.top + 4}, 0x00FF00FF));
  EXPECT_FALSE(Shows(RECT{0, pane.top, X(20) - 1, pane.top + 4}, 0x00FF00FF));
  EXPECT_FALSE(Shows(RECT{pane.left, pane.top, layout.m_labelStrip.right + Width() / 2, pane.bottom}, 0x00FF00FF));
  EXPECT_TRUE(Shows(RECT{X(30), Row(500) - 1, X(30) + 1, Row(500) + 2}, 0x00FF00FF));
  // Selected, the line shows its two white end boxes.
  EXPECT_FALSE(Shows(RECT{X(40) - 5, Row(500) - 5, X(40) + 6, Row(500) + 6}, 0xFFFFFF));
  ASSERT_EQ(DragFromTo({X(30), Row(500)}, {X(30), Row(500)}), 0);
  price.Draw(dc.get());
  EXPECT_EQ(At(X(40) - 5, Row(500) - 5), 0x000000u);
  EXPECT_EQ(At(X(40) - 3, Row(500) - 3), 0xFFFFFFu);
}

}  // namespace
