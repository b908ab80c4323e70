// Keys: '.' see-through, k black, w white, g light grey, d grey, r red, m dark red, b blue,
// n navy, G green, e dark green, y yellow, o orange, c pale cyan, p purple, f button face, R lit
// lamp, L dark lamp.
#include "resources/bar_resources.h"

#include <vector>

#include "resources/frame_commands.h"
#include "resources/pictogram.h"

namespace {

// A plain function, so that the table is constant and usable while other files initialise.
using Draw = void (*)(Pictogram&);

struct PictureSpec {
  UINT id;
  int width;
  int height;
  Draw draw;
};

// Shapes several pictures share, in a 20 x 20 frame unless they take their own rectangle.
void Page(Pictogram& p, int l, int t, int r, int b) {
  p.Fill(l, t, r, b, 'w');
  p.Frame(l, t, r, b, 'k');
}
void Lines(Pictogram& p, int l, int t, int r, int count, int step, char key) {
  for (int i = 0; i < count; ++i) p.Line(l, t + i * step, r, t + i * step, key);
}
void Candle(Pictogram& p, int x, int top, int bottom, int bodyTop, int bodyBottom, char key) {
  p.Line(x + 1, top, x + 1, bottom, 'k');
  p.Fill(x, bodyTop, x + 3, bodyBottom, key);
  p.Frame(x, bodyTop, x + 3, bodyBottom, 'k');
}
void Candles(Pictogram& p, int x, int y) {
  Candle(p, x, y + 4, y + 14, y + 6, y + 12, 'w');
  Candle(p, x + 5, y + 1, y + 11, y + 3, y + 9, 'r');
  Candle(p, x + 10, y + 5, y + 15, y + 7, y + 13, 'b');
}
void Magnifier(Pictogram& p, int cx, int cy, int r) {
  p.Disc(cx, cy, r, 'c');
  p.Ring(cx, cy, r, 'k');
  for (int i = 0; i < 2; ++i) p.Line(cx + r - 1 + i, cy + r, cx + r + 4 + i, cy + r + 5, 'k');
}
void DropMark(Pictogram& p, int x, int y) { p.Triangle(x, y, x + 4, y, x + 2, y + 2, 'k'); }
void ArrowRight(Pictogram& p, int x, int y, int length, char key) {
  p.Fill(x, y - 1, x + length - 4, y + 2, key);
  p.Triangle(x + length - 5, y - 4, x + length - 5, y + 4, x + length - 1, y, key);
}
void ArrowLeft(Pictogram& p, int x, int y, int length, char key) {
  p.Fill(x + 4, y - 1, x + length, y + 2, key);
  p.Triangle(x + 4, y - 4, x + 4, y + 4, x, y, key);
}
void UndoArrow(Pictogram& p, int x, int y, char key) {
  // A hook bending back to the left, with its head at the left end.
  p.Line(x + 4, y, x + 10, y, key);
  p.Line(x + 4, y + 1, x + 10, y + 1, key);
  p.Line(x + 11, y + 1, x + 12, y + 3, key);
  p.Line(x + 12, y + 3, x + 12, y + 6, key);
  p.Line(x + 11, y + 3, x + 11, y + 6, key);
  p.Line(x + 12, y + 7, x + 9, y + 9, key);
  p.Triangle(x + 4, y - 3, x + 4, y + 4, x, y, key);
}
void Calendar(Pictogram& p, int l, int t, int r, int b) {
  Page(p, l, t, r, b);
  p.Fill(l + 1, t + 1, r - 1, t + 4, 'r');
}
void Floppy(Pictogram& p, int l, int t, int size) {
  p.Fill(l, t, l + size, t + size, 'n');
  p.Fill(l + 3, t + 1, l + size - 3, t + size / 2 - 1, 'w');
  p.Fill(l + 3, t + size / 2 + 2, l + size - 3, t + size - 1, 'g');
  p.Fill(l + size - 7, t + 2, l + size - 5, t + size / 2 - 2, 'n');
}
void Folder(Pictogram& p, int l, int t, int r, int b) {
  p.Fill(l, t, l + (r - l) / 2, t + 3, 'o');
  p.Fill(l, t + 2, r, b, 'y');
  p.Frame(l, t + 2, r, b, 'k');
}
void Printer(Pictogram& p, int y) {
  Page(p, 6, y, 14, y + 6);
  p.Fill(2, y + 6, 18, y + 13, 'g');
  p.Frame(2, y + 6, 18, y + 13, 'k');
  Page(p, 5, y + 11, 15, y + 16);
  p.Dot(15, y + 8, 'G');
}
void Pencil(Pictogram& p, int x0, int y0, int length) {
  for (int i = 0; i < 3; ++i) p.Line(x0 + i, y0, x0 + length + i, y0 - length, 'o');
  p.Line(x0 + length - 1, y0 - length - 1, x0 + length + 3, y0 - length + 1, 'm');
  p.Dot(x0, y0 + 1, 'k');
}
void Cross(Pictogram& p, int l, int t, int size, char key) {
  for (int i = 0; i < 2; ++i) {
    p.Line(l + i, t, l + size - 1, t + size - 1 - i, key);
    p.Line(l, t + i, l + size - 1 - i, t + size - 1, key);
    p.Line(l + size - 1 - i, t, l, t + size - 1 - i, key);
    p.Line(l + size - 1, t + i, l + i, t + size - 1, key);
  }
}
void Percent(Pictogram& p, int l, int t, int size, char key) {
  p.Ring(l + 2, t + 2, 2, key);
  p.Ring(l + size - 3, t + size - 3, 2, key);
  p.Line(l + size - 2, t, l + 1, t + size - 1, key);
  p.Line(l + size - 1, t, l + 2, t + size - 1, key);
}
void CenteredText(Pictogram& p, int y, const char* text, char key) {
  p.Text((p.width() - Pictogram::TextWidth(text)) / 2, y, text, key);
}

// A status-panel lamp: an outline over the panel's own face (left see-through), the lamp at its
// left in the lamp colours of the stock board (lit: red with a white and a dark-red edge; dark:
// near black with a grey and a black edge), and the function's name beside it.
void PanelLamp(Pictogram& p, const char* name, bool lit) {
  p.Frame(0, 0, 48, 20, 'd');
  p.Fill(3, 4, 13, 16, lit ? 'R' : 'L');
  p.Line(3, 4, 12, 4, lit ? 'w' : 'd');
  p.Line(3, 4, 3, 15, lit ? 'w' : 'd');
  p.Line(3, 15, 12, 15, lit ? 'm' : 'k');
  p.Line(12, 4, 12, 15, lit ? 'm' : 'k');
  const int room = 48 - 16;
  p.Text(15 + (room - Pictogram::TextWidth(name)) / 2, 8, name, lit ? 'k' : 'd');
}
void CellGrid(Pictogram& p, int l, int t, int r, int b, int cell) {
  p.Fill(l, t, r, b, 'w');
  for (int x = l; x < r; x += cell) p.Line(x, t, x, b - 1, 'd');
  for (int y = t; y < b; y += cell) p.Line(l, y, r - 1, y, 'd');
  p.Frame(l, t, r, b, 'k');
}
// The window-size pictures: a screen with a window of that share of it.
void WindowSize(Pictogram& p, int w, int h) {
  p.Frame(1, 2, 19, 18, 'd');
  p.Fill(2, 3, 2 + w, 3 + h, 'w');
  p.Fill(2, 3, 2 + w, 5, 'n');
  p.Frame(2, 3, 2 + w, 3 + h, 'k');
}
// A chart with the trend-line pictures' line across it.
void TrendBase(Pictogram& p) {
  p.Line(2, 17, 17, 17, 'd');
  p.Line(2, 2, 2, 17, 'd');
  p.Line(3, 15, 17, 4, 'r');
  p.Line(3, 14, 16, 4, 'r');
}

// The main window's left bar, 30 x 30.
void Reception(Pictogram& p, bool receiving) {
  // A mast with its waves: grey and still while idle, green while receiving.
  const char mast = receiving ? 'e' : 'd';
  p.Triangle(15, 12, 9, 27, 21, 27, mast);
  p.Fill(9, 26, 22, 28, 'k');
  p.Disc(15, 11, 3, receiving ? 'G' : 'g');
  p.Ring(15, 11, 3, 'k');
  if (receiving) {
    for (int r : {7, 11}) {
      p.Line(15 - r, 11 - r / 2, 15 - r, 11 + r / 2, 'G');
      p.Line(15 + r, 11 - r / 2, 15 + r, 11 + r / 2, 'G');
      p.Line(16 - r, 11 - r / 2 - 1, 16 - r, 11 + r / 2 + 1, 'G');
      p.Line(14 + r, 11 - r / 2 - 1, 14 + r, 11 + r / 2 + 1, 'G');
    }
  } else {
    p.Line(5, 3, 25, 23, 'r');
    p.Line(6, 3, 26, 23, 'r');
  }
}

const PictureSpec kPictures[] = {
    // Left bar of the main window.
    {1500, 30, 30, [](Pictogram& p) { Reception(p, false); }},
    {1501, 30, 30, [](Pictogram& p) { Reception(p, true); }},
    {1502, 30, 30,
     [](Pictogram& p) {  // dictionary update: a book and a round arrow
       p.Fill(4, 4, 20, 26, 'b');
       p.Frame(4, 4, 20, 26, 'k');
       p.Fill(6, 6, 18, 9, 'w');
       p.Text(6, 13, "ABC", 'w');
       p.Ring(22, 21, 6, 'G');
       p.Ring(22, 21, 5, 'G');
       p.Triangle(24, 12, 24, 18, 28, 15, 'G');
     }},
    {1503, 30, 30, [](Pictogram& p) { Floppy(p, 3, 3, 24); }},
    {1504, 30, 30,
     [](Pictogram& p) {  // issue list: rows of a table
       Page(p, 3, 4, 27, 26);
       p.Fill(4, 5, 26, 9, 'n');
       for (int y = 11; y < 25; y += 3) {
         p.Line(5, y, 11, y, 'k');
         p.Line(13, y, 24, y, 'b');
       }
     }},
    {1505, 30, 30,
     [](Pictogram& p) {  // stock board: a wall of cells, some lit
       CellGrid(p, 2, 4, 28, 26, 5);
       p.Fill(8, 10, 12, 14, 'r');
       p.Fill(18, 15, 22, 19, 'b');
       p.Fill(3, 20, 7, 24, 'G');
     }},
    {1506, 30, 30,
     [](Pictogram& p) {  // analysis: bars under a magnifier
       p.Fill(3, 18, 7, 27, 'b');
       p.Fill(9, 12, 13, 27, 'b');
       p.Fill(15, 20, 19, 27, 'b');
       Magnifier(p, 17, 10, 7);
     }},
    {1507, 30, 30,
     [](Pictogram& p) {  // market overview: a pie
       p.Disc(15, 15, 11, 'b');
       p.Triangle(15, 15, 15, 4, 26, 15, 'r');
       p.Triangle(15, 15, 26, 15, 22, 24, 'y');
       p.Ring(15, 15, 11, 'k');
       p.Line(15, 15, 15, 4, 'k');
       p.Line(15, 15, 26, 15, 'k');
     }},
    {1508, 30, 30,
     [](Pictogram& p) {  // asset management: a stack of coins
       for (int i = 0; i < 4; ++i) {
         p.Fill(5, 22 - i * 4, 21, 26 - i * 4, 'y');
         p.Frame(5, 22 - i * 4, 21, 26 - i * 4, 'o');
       }
       p.Disc(21, 12, 6, 'y');
       p.Ring(21, 12, 6, 'o');
       p.Text(20, 10, "1", 'o');
     }},
    {1509, 30, 30,
     [](Pictogram& p) {  // alarm log: a bell
       p.Disc(15, 12, 7, 'y');
       p.Fill(8, 12, 23, 22, 'y');
       p.Fill(5, 21, 26, 24, 'o');
       p.Ring(15, 12, 7, 'k');
       p.Disc(15, 25, 2, 'k');
       p.Fill(14, 3, 17, 5, 'k');
     }},

    // Top bar of the main window, 20 x 20 (the bar kinds 16 x 20, shared with the chart bar).
    {1520, 20, 20,
     [](Pictogram& p) {  // group registration: a folder with a plus
       Folder(p, 1, 4, 17, 17);
       p.Fill(12, 11, 19, 13, 'G');
       p.Fill(14, 9, 16, 16, 'G');
       p.Fill(11, 10, 20, 11, 'e');
     }},
    {1521, 20, 20,
     [](Pictogram& p) {  // group edit: a list and a pencil
       Page(p, 2, 2, 14, 18);
       Lines(p, 4, 5, 11, 4, 3, 'b');
       Pencil(p, 9, 17, 8);
     }},
    {1522, 16, 20, [](Pictogram& p) { Calendar(p, 1, 2, 15, 18); p.Text(6, 8, "D", 'k'); }},
    {1523, 16, 20, [](Pictogram& p) { Calendar(p, 1, 2, 15, 18); p.Text(5, 8, "W", 'k'); }},
    {1524, 16, 20, [](Pictogram& p) { Calendar(p, 1, 2, 15, 18); p.Text(5, 8, "M", 'k'); }},
    {1525, 20, 20,
     [](Pictogram& p) {  // call by code: digits under a magnifier
       p.Text(1, 2, "123", 'n');
       Magnifier(p, 8, 12, 4);
     }},
    {1526, 20, 20,
     [](Pictogram& p) {  // call by reading: letters under a magnifier
       p.Text(1, 2, "ABC", 'n');
       Magnifier(p, 8, 12, 4);
     }},
    {1527, 20, 20,
     [](Pictogram& p) {  // market choice: a building and a drop mark
       p.Triangle(2, 6, 9, 2, 16, 6, 'd');
       p.Fill(3, 7, 16, 9, 'g');
       for (int x = 4; x < 16; x += 4) p.Fill(x, 9, x + 2, 15, 'g');
       p.Fill(2, 15, 17, 17, 'd');
       DropMark(p, 14, 17);
     }},
    {1528, 20, 20,
     [](Pictogram& p) {  // issue information: an i in a circle
       p.Disc(10, 10, 8, 'b');
       p.Fill(9, 4, 12, 6, 'w');
       p.Fill(9, 8, 12, 16, 'w');
     }},
    {1529, 20, 20, [](Pictogram& p) { Candles(p, 2, 2); }},
    {1530, 20, 20,
     [](Pictogram& p) {  // intraday chart: a jagged line over a grid
       p.Frame(1, 2, 19, 18, 'd');
       const int ys[] = {13, 10, 11, 6, 8, 4, 7};
       for (int i = 0; i + 1 < 7; ++i) {
         p.Line(2 + i * 3, ys[i], 2 + (i + 1) * 3, ys[i + 1], 'r');
         p.Line(2 + i * 3, ys[i] + 1, 2 + (i + 1) * 3, ys[i + 1] + 1, 'r');
       }
     }},
    {1531, 20, 20,
     [](Pictogram& p) {  // the issue's home page: a globe
       p.Disc(10, 10, 8, 'c');
       p.Ring(10, 10, 8, 'b');
       p.Line(10, 2, 10, 18, 'b');
       p.Line(2, 10, 18, 10, 'b');
       p.Ring(10, 10, 4, 'b');
     }},
    {1532, 20, 20, [](Pictogram& p) { Candles(p, 1, 1); DropMark(p, 14, 17); }},
    {1533, 20, 20,
     [](Pictogram& p) {  // calculation: a calculator
       p.Fill(3, 1, 17, 19, 'd');
       p.Frame(3, 1, 17, 19, 'k');
       p.Fill(5, 3, 15, 7, 'c');
       for (int y = 9; y < 18; y += 3) {
         for (int x = 5; x < 15; x += 3) p.Fill(x, y, x + 2, y + 2, 'w');
       }
     }},
    {1534, 20, 20, [](Pictogram& p) { Magnifier(p, 8, 8, 6); }},
    {1535, 20, 20,
     [](Pictogram& p) {  // ranking: a podium
       p.Fill(7, 5, 13, 18, 'y');
       p.Fill(1, 9, 7, 18, 'g');
       p.Fill(13, 12, 19, 18, 'o');
       p.Frame(7, 5, 13, 18, 'k');
       p.Frame(1, 9, 7, 18, 'k');
       p.Frame(13, 12, 19, 18, 'k');
       p.Text(9, 7, "1", 'k');
     }},
    {1537, 20, 20, [](Pictogram& p) { CellGrid(p, 1, 1, 19, 19, 3); }},
    {1538, 20, 20, [](Pictogram& p) { CellGrid(p, 1, 1, 19, 19, 6); }},
    {1539, 20, 20, [](Pictogram& p) { CellGrid(p, 1, 1, 19, 19, 9); }},
    {1540, 20, 20,
     [](Pictogram& p) {  // volume or time: a clock
       p.Disc(10, 10, 8, 'w');
       p.Ring(10, 10, 8, 'k');
       p.Line(10, 10, 10, 4, 'k');
       p.Line(10, 10, 14, 12, 'k');
     }},
    {1541, 20, 20,
     [](Pictogram& p) {  // change base: plus and minus
       p.Text(2, 3, "+", 'r');
       p.Text(12, 11, "-", 'b');
       p.Fill(1, 4, 8, 6, 'r');
       p.Fill(4, 1, 6, 9, 'r');
       p.Fill(11, 13, 18, 15, 'b');
       p.Line(16, 2, 3, 17, 'k');
     }},
    {1542, 20, 20,
     [](Pictogram& p) {  // pie or bars
       p.Disc(7, 8, 6, 'b');
       p.Triangle(7, 8, 7, 2, 13, 8, 'r');
       p.Fill(12, 12, 15, 19, 'G');
       p.Fill(16, 9, 19, 19, 'G');
     }},
    {1543, 20, 20, [](Pictogram& p) { Percent(p, 3, 3, 14, 'n'); }},
    {1544, 20, 20,
     [](Pictogram& p) {  // re-sort: bars by size with an arrow down
       for (int i = 0; i < 4; ++i) p.Fill(2, 2 + i * 4, 13 - i * 3, 5 + i * 4, 'b');
       p.Fill(15, 2, 17, 14, 'r');
       p.Triangle(13, 13, 19, 13, 16, 18, 'r');
     }},
    {2221, 20, 20, [](Pictogram& p) { p.Triangle(5, 2, 5, 18, 17, 10, 'G'); }},  // run the query
    {4011, 20, 20,
     [](Pictogram& p) {  // back to the unsorted order
       for (int i = 0; i < 3; ++i) p.Fill(2, 10 + i * 3, 14, 12 + i * 3, 'd');
       UndoArrow(p, 3, 3, 'b');
     }},
    // Asset management.
    {5301, 20, 20, [](Pictogram& p) { Page(p, 4, 1, 16, 19); p.Fill(11, 1, 16, 6, 'g'); p.Line(11, 1, 15, 5, 'k'); }},
    {5302, 20, 20, [](Pictogram& p) { Folder(p, 1, 4, 19, 17); }},
    {5303, 20, 20, [](Pictogram& p) { Floppy(p, 2, 2, 16); }},
    {5304, 20, 20,
     [](Pictogram& p) {  // arrange: rows put in order
       Page(p, 2, 1, 18, 19);
       for (int i = 0; i < 5; ++i) p.Fill(4, 3 + i * 3, 6 + i * 2, 5 + i * 3, 'b');
     }},
    {5305, 20, 20, [](Pictogram& p) { Printer(p, 2); }},
    {5306, 20, 20,
     [](Pictogram& p) {  // bookkeeping: a ledger and a pencil
       p.Fill(2, 2, 14, 18, 'G');
       p.Frame(2, 2, 14, 18, 'k');
       Lines(p, 4, 6, 11, 4, 3, 'w');
       Pencil(p, 10, 18, 8);
     }},
    {5307, 20, 20, [](Pictogram& p) { Page(p, 2, 1, 14, 19); Lines(p, 4, 4, 11, 5, 3, 'b'); Cross(p, 9, 9, 10, 'r'); }},
    {5308, 20, 20, [](Pictogram& p) { Page(p, 2, 1, 14, 19); Lines(p, 4, 4, 11, 5, 3, 'b'); UndoArrow(p, 5, 12, 'G'); }},
    {5309, 20, 20,
     [](Pictogram& p) {  // commission: a coin on a page
       Page(p, 1, 1, 13, 17);
       Lines(p, 3, 4, 10, 3, 3, 'd');
       p.Disc(13, 13, 6, 'y');
       p.Ring(13, 13, 6, 'o');
       p.Text(12, 11, "1", 'o');
     }},
    {5310, 20, 20, [](Pictogram& p) { Page(p, 2, 1, 18, 19); p.Text(5, 3, "TAX", 'k'); Percent(p, 5, 10, 8, 'r'); }},
    {5311, 20, 20, [](Pictogram& p) { Page(p, 2, 2, 18, 18); Lines(p, 4, 5, 15, 5, 3, 'b'); }},
    {5312, 20, 20,
     [](Pictogram& p) {
       Page(p, 2, 2, 18, 18);
       Lines(p, 4, 5, 15, 5, 3, 'd');
       p.Fill(3, 10, 17, 13, 'y');
       p.Line(4, 11, 15, 11, 'b');
     }},

    // The chart window's bar.
    {1560, 20, 20, [](Pictogram& p) { Printer(p, 2); }},
    {1564, 20, 20, [](Pictogram& p) { Candles(p, 1, 1); ArrowRight(p, 6, 17, 13, 'G'); }},   // next issue
    {1565, 20, 20, [](Pictogram& p) { Candles(p, 4, 1); ArrowLeft(p, 1, 17, 13, 'G'); }},    // previous issue
    {1568, 20, 20,
     [](Pictogram& p) {  // automatic advance: a clock and a run mark
       p.Disc(8, 9, 7, 'w');
       p.Ring(8, 9, 7, 'k');
       p.Line(8, 9, 8, 4, 'k');
       p.Line(8, 9, 11, 9, 'k');
       p.Triangle(13, 10, 13, 19, 19, 14, 'G');
     }},
    {1569, 20, 20, [](Pictogram& p) { WindowSize(p, 9, 7); }},
    {1570, 20, 20, [](Pictogram& p) { WindowSize(p, 12, 10); }},
    {1571, 20, 20, [](Pictogram& p) { WindowSize(p, 16, 14); }},
    {1572, 20, 20,
     [](Pictogram& p) {  // wider bars
       p.Fill(7, 4, 13, 16, 'r');
       p.Frame(7, 4, 13, 16, 'k');
       ArrowLeft(p, 0, 10, 7, 'b');
       ArrowRight(p, 13, 10, 7, 'b');
     }},
    {1573, 20, 20,
     [](Pictogram& p) {  // narrower bars
       p.Fill(8, 4, 12, 16, 'r');
       p.Frame(8, 4, 12, 16, 'k');
       ArrowRight(p, 0, 10, 7, 'b');
       ArrowLeft(p, 13, 10, 7, 'b');
     }},
    {1574, 20, 20,
     [](Pictogram& p) {  // scale that follows the prices
       Candles(p, 2, 3);
       p.Triangle(17, 1, 14, 5, 20, 5, 'G');
       p.Triangle(17, 19, 14, 15, 20, 15, 'G');
       p.Line(17, 5, 17, 15, 'G');
     }},
    {1575, 20, 20,
     [](Pictogram& p) {  // fixed scale
       Candles(p, 2, 3);
       p.Fill(15, 1, 20, 3, 'k');
       p.Fill(15, 17, 20, 19, 'k');
       p.Line(17, 3, 17, 17, 'k');
     }},
    {1576, 20, 20,
     [](Pictogram& p) {  // scale fixed over the whole series
       p.Frame(0, 0, 20, 20, 'k');
       Candles(p, 3, 3);
     }},
    {1577, 20, 20, [](Pictogram& p) { Candles(p, 2, 3); p.Fill(9, 0, 11, 20, 'm'); }},   // date cursor
    {1578, 20, 20, [](Pictogram& p) { Candles(p, 2, 3); p.Fill(0, 9, 20, 11, 'm'); }},   // price cursor
    {3302, 20, 20, [](Pictogram& p) { TrendBase(p); Pencil(p, 10, 18, 7); }},           // draw a line
    {3303, 20, 20,
     [](Pictogram& p) {  // select a line: an arrow pointer
       TrendBase(p);
       p.Triangle(4, 3, 4, 14, 11, 10, 'k');
       p.Line(8, 11, 11, 16, 'k');
       p.Line(9, 11, 12, 16, 'k');
     }},
    {3304, 20, 20, [](Pictogram& p) { Page(p, 1, 1, 12, 14); Page(p, 7, 6, 18, 19); p.Line(9, 16, 16, 9, 'r'); }},  // copy
    {3305, 20, 20, [](Pictogram& p) { TrendBase(p); UndoArrow(p, 4, 12, 'b'); }},  // undo
    {3306, 20, 20,
     [](Pictogram& p) {  // paste: a clipboard
       p.Fill(3, 3, 15, 19, 'o');
       p.Frame(3, 3, 15, 19, 'k');
       p.Fill(6, 1, 12, 5, 'd');
       Page(p, 8, 8, 19, 19);
       p.Line(10, 17, 17, 10, 'r');
     }},
    {3307, 20, 20, [](Pictogram& p) { TrendBase(p); Cross(p, 8, 8, 11, 'k'); }},  // delete a line
    {4010, 20, 20,
     [](Pictogram& p) {  // chart or price list
       CellGrid(p, 1, 1, 12, 19, 3);
       Candles(p, 4, 3);
     }},

    // The status panel's lamps, lit and dark: the automatic import, the analysis after it, the
    // automatic sort and the price alarms.
    {3412, 48, 20, [](Pictogram& p) { PanelLamp(p, "AUTO", true); }},
    {3413, 48, 20, [](Pictogram& p) { PanelLamp(p, "AUTO", false); }},
    {3414, 48, 20, [](Pictogram& p) { PanelLamp(p, "QUERY", true); }},
    {3415, 48, 20, [](Pictogram& p) { PanelLamp(p, "QUERY", false); }},
    {3418, 48, 20, [](Pictogram& p) { PanelLamp(p, "SORT", true); }},
    {3419, 48, 20, [](Pictogram& p) { PanelLamp(p, "SORT", false); }},
    {3420, 48, 20, [](Pictogram& p) { PanelLamp(p, "ALARM", true); }},
    {3421, 48, 20, [](Pictogram& p) { PanelLamp(p, "ALARM", false); }},

    // The info panel: the label over the query buttons and the home-trade button's own picture.
    {3422, 70, 18,
     [](Pictogram& p) {
       p.Fill(0, 0, 70, 18, 'n');
       CenteredText(p, 6, "QUERY", 'w');
     }},
    {3452, 68, 41,
     [](Pictogram& p) {
       p.Fill(0, 0, 68, 41, 'e');
       p.Triangle(10, 17, 20, 6, 30, 17, 'o');
       p.Fill(12, 17, 29, 32, 'w');
       p.Fill(18, 24, 23, 32, 'm');
       p.Text(36, 10, "HOME", 'w');
       p.Text(34, 22, "TRADE", 'w');
     }},
};

// Tooltips of the main window's bars: the string of each button's command id.
const StringResource kToolTips[] = {
    {ID_GROUP_SELECT, "ｸﾞﾙｰﾌﾟ選択"},                {ID_TOGGLE_RECEIVE, "ﾘｱﾙﾀｲﾑﾃﾞｰﾀ受信ON/OFF"},
    {ID_UPDATE_DICTIONARY, "銘柄辞書更新"},         {ID_START_IMPORT, "受信済株価ﾃﾞｰﾀ保存"},
    {ID_VIEW_ISSUE_LIST, "銘柄リスト"},             {ID_VIEW_BOARD, "株価ボード"},
    {ID_VIEW_ANALYSIS, "分析データ画面"},           {ID_VIEW_MARKET, "総合市況"},
    {ID_VIEW_ASSET, "資産管理画面"},                {ID_ALARM_LOG, "監視ｱﾗｰﾑﾛｸﾞ表示"},
    {ID_GROUP_SAVE, "銘柄ｸﾞﾙｰﾌﾟ保存"},              {ID_GROUP_EDIT_DELETE, "銘柄ｸﾞﾙｰﾌﾟ編集・削除"},
    {ID_BARS_DAY, "日足"},                          {ID_BARS_WEEK, "週足"},
    {ID_BARS_MONTH, "月足"},                        {ID_CALL_BY_CODE, "ｺｰﾄﾞ番号呼出"},
    {ID_CALL_BY_READING, "読みがな呼出"},           {ID_MARKET_POPUP, "市場呼出"},
    {ID_ISSUE_INFO, "銘柄情報"},                    {ID_STOCK_CHART, "株価ﾁｬｰﾄを開く"},
    {ID_INTRADAY_CHART, "ｻﾞﾗﾊﾞﾁｬｰﾄを開く"},         {ID_HOME_PAGE, "ﾎｰﾑﾍﾟｰｼﾞを開く"},
    {ID_BAR_KIND_POPUP, "足の切替"},                {ID_QUERY_RUN, "分析ｸｴﾘｰ実行"},
    {ID_ANALYSIS_CALCULATE, "計算"},                {ID_ANALYSIS_SEARCH, "検索"},
    {ID_ANALYSIS_RANKING, "ﾗﾝｷﾝｸﾞ"},                {ID_BOARD_SIZE1, "ｻｲｽﾞ1"},
    {ID_BOARD_SIZE2, "ｻｲｽﾞ2"},                      {ID_BOARD_SIZE3, "ｻｲｽﾞ3"},
    {ID_BOARD_VOLUME_TIME, "出来高/時刻"},          {ID_BOARD_CHANGE_BASE, "前日比/始値比"},
    {ID_MANUAL_SORT, "手動ｿｰﾄ"},                    {ID_ANALYSIS_UNDO_SORT, "並べ替えを戻す"},
    {ID_MARKET_CHART_KIND, "円グラフ/棒グラフ"},    {ID_MARKET_BASE, "前日比基準"},
    {ID_MARKET_VALUE_KIND, "比率/銘柄数"},          {ID_JOURNAL_NEW, "売買ﾃﾞｰﾀ新規作成"},
    {ID_JOURNAL_OPEN, "売買ﾃﾞｰﾀ選択"},              {ID_JOURNAL_SAVE_AS, "売買ﾃﾞｰﾀ保存"},
    {ID_JOURNAL_ARRANGE, "売買ﾃﾞｰﾀ整理"},           {ID_JOURNAL_PRINT, "売買ﾃﾞｰﾀ印刷"},
    {ID_JOURNAL_BOOKKEEPING, "記帳"},               {ID_JOURNAL_DELETE_RECORD, "ﾚｺｰﾄﾞの削除"},
    {ID_JOURNAL_UNDO_DELETE, "削除ﾚｺｰﾄﾞの復帰"},    {ID_JOURNAL_COMMISSIONS, "手数料ﾒﾝﾃﾅﾝｽ"},
    {ID_JOURNAL_TAX_RATES, "税率ﾒﾝﾃﾅﾝｽ"},           {ID_JOURNAL_OVERALL_LIST, "総合リスト"},
    {ID_JOURNAL_ISSUE_LIST, "個別リスト"},
};

struct BuiltPictures {
  std::vector<Pictogram> canvases;
  std::vector<BitmapResource> bitmaps;
};

const BuiltPictures& Pictures() {
  static const BuiltPictures built = [] {
    BuiltPictures b;
    b.canvases.reserve(std::size(kPictures));
    for (const PictureSpec& spec : kPictures) {
      b.canvases.emplace_back(spec.width, spec.height);
      spec.draw(b.canvases.back());
    }
    for (std::size_t i = 0; i < std::size(kPictures); ++i) {
      const PictureSpec& spec = kPictures[i];
      b.bitmaps.push_back({spec.id, spec.width, spec.height, PictogramPalette(), b.canvases[i].Rows().c_str()});
    }
    return b;
  }();
  return built;
}

}  // namespace

const ResourceSet* ToolBarResources() {
  static const ResourceSet set{{}, {}, kToolTips, Pictures().bitmaps, {}, {}, {}};
  return &set;
}
