#include "resources/busy_pictures.h"

namespace {

constexpr int kSize = 48;
constexpr int kCentre = 22;
constexpr int kRadius = 15;

Pictogram Globe() {
  Pictogram p(kSize, kSize);
  p.Fill(0, 0, kSize, kSize, 'f');  // the form's own colour around the globe
  p.Disc(kCentre, kCentre + 2, kRadius, 'b');
  p.Ring(kCentre, kCentre + 2, kRadius, 'n');
  // Meridian and parallels.
  p.Line(kCentre, kCentre + 2 - kRadius, kCentre, kCentre + 2 + kRadius, 'c');
  p.Line(kCentre - kRadius, kCentre + 2, kCentre + kRadius, kCentre + 2, 'c');
  p.Line(kCentre - 12, kCentre - 6, kCentre + 12, kCentre - 6, 'c');
  p.Line(kCentre - 12, kCentre + 10, kCentre + 12, kCentre + 10, 'c');
  return p;
}

// The globe with waves going out at its upper right.
Pictogram SendingGlobe() {
  Pictogram p = Globe();
  for (int r : {4, 8, 12}) {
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
