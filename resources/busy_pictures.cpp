/*
 * Draws both pictures from colour letters on a 48 by 48 grid and returns them with their file
 * names. The sending picture is drawn over a fresh resting globe, so a change to the globe shows
 * in both.
 */
#include "resources/busy_pictures.h"

namespace {

constexpr int kGlobeSize = 48;
constexpr int kGlobeCentre = 22;
constexpr int kRadius = 15;

Pictogram Globe() {
  Pictogram p(kGlobeSize, kGlobeSize);
  p.Fill(0, 0, kGlobeSize, kGlobeSize, 'f');  // the form's own colour around the globe
  p.Disc(kGlobeCentre, kGlobeCentre + 2, kRadius, 'b');
  p.Ring(kGlobeCentre, kGlobeCentre + 2, kRadius, 'n');
  // Meridian and parallels.
  p.Line(kGlobeCentre, kGlobeCentre + 2 - kRadius, kGlobeCentre, kGlobeCentre + 2 + kRadius, 'c');
  p.Line(kGlobeCentre - kRadius, kGlobeCentre + 2, kGlobeCentre + kRadius, kGlobeCentre + 2, 'c');
  // Both parallels lie 8 rows from the centre row 24, where the circle is about 12 wide each side.
  p.Line(kGlobeCentre - 12, kGlobeCentre - 6, kGlobeCentre + 12, kGlobeCentre - 6, 'c');
  p.Line(kGlobeCentre - 12, kGlobeCentre + 10, kGlobeCentre + 12, kGlobeCentre + 10, 'c');
  return p;
}

// The globe with waves going out at its upper right.
Pictogram SendingGlobe() {
  Pictogram p = Globe();
  for (int r : {4, 8, 12}) {
    // The two halvings round separately, so the row alternates: r = 4 gives 11, 12, 11, 12, 11.
    for (int i = 0; i <= r; ++i) p.Dot(34 + i, 13 - (r - i) / 2 - i / 2, 'y');
  }
  p.Triangle(38, 2, 46, 2, 46, 10, 'o');
  return p;
}

}  // namespace

std::vector<PanelPictureFile> BusyPictureFiles() {
  return {
      {"web4b.bmp", Globe()},
      {"web4.bmp", SendingGlobe()},
  };
}
