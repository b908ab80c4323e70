/*
 * Builds the five info-panel pictures on canvases of 66 x 41. Card paints ground and frame, lets
 * an emblem function draw at the left, then centres two lines of text in the columns from 24 on.
 * PanelPictureFiles draws them afresh and returns them by value on each call.
 */
#include "resources/panel_pictures.h"

namespace {

constexpr int kWidth = 66;
constexpr int kHeight = 41;

// A card of two centred lines over a coloured ground with a small emblem at the left.
Pictogram Card(char ground, const char* first, const char* second, void (*emblem)(Pictogram&)) {
  Pictogram p(kWidth, kHeight);
  p.Fill(0, 0, kWidth, kHeight, ground);
  p.Frame(1, 1, kWidth - 1, kHeight - 1, 'w');
  emblem(p);
  const int textLeft = 24;
  const int room = kWidth - textLeft - 3;
  // "QUERY" is 19 wide and the room is 66 - 24 - 3 = 39, so it starts at 24 + 10 = 34.
  p.Text(textLeft + (room - Pictogram::TextWidth(first)) / 2, 12, first, 'w');
  p.Text(textLeft + (room - Pictogram::TextWidth(second)) / 2, 24, second, 'y');
  return p;
}

void Lifebuoy(Pictogram& p) {
  p.Disc(13, 20, 9, 'w');
  p.Disc(13, 20, 4, 'b');
  for (int i = -1; i <= 1; ++i) {
    p.Line(6 + i, 13, 20 + i, 27, 'r');
    p.Line(20 + i, 13, 6 + i, 27, 'r');
  }
  // Drawn last, to cover the crossing of the red bands.
  p.Disc(13, 20, 3, 'n');
}

void QueryEmblem(Pictogram& p) {
  p.Fill(5, 26, 9, 33, 'w');
  p.Fill(11, 18, 15, 33, 'w');
  p.Fill(17, 10, 21, 33, 'y');
}

}  // namespace

std::vector<PanelPictureFile> PanelPictureFiles() {
  return {
      {"tesvane-spt2.bmp", Card('b', "TESVANE", "SUPPORT", Lifebuoy)},
      {"lumex-spt2.bmp", Card('e', "LUMEX", "SUPPORT", Lifebuoy)},
      {"query1.bmp", Card('p', "QUERY", "1", QueryEmblem)},
      {"query2.bmp", Card('p', "QUERY", "2", QueryEmblem)},
      {"query3.bmp", Card('p', "QUERY", "3", QueryEmblem)},
  };
}
