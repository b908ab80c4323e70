#include "chart/tline_geometry.h"

#include <algorithm>
#include <cmath>

namespace {

// Moves (x, y) along the line towards (ox, oy) onto the vertical border at bx.
void OntoColumn(double& x, double& y, double ox, double oy, double bx) {
  if (ox == x) return;  // the other end is as far out: the line misses the rectangle
  y += (bx - x) * (oy - y) / (ox - x);
  x = bx;
}

// Moves (x, y) along the line towards (ox, oy) onto the horizontal border at by; a vertical line
// keeps its column.
void OntoRow(double& x, double& y, double ox, double oy, double by) {
  if (oy == y) return;
  if (ox != x) x += (by - y) * (ox - x) / (oy - y);
  y = by;
}

// Clips one end, the other staying where it is.
void ClipEnd(double& x, double& y, double ox, double oy, const RECT& r) {
  if (x < r.left) OntoColumn(x, y, ox, oy, r.left);
  if (x > r.right) OntoColumn(x, y, ox, oy, r.right);
  if (y < r.top) OntoRow(x, y, ox, oy, r.top);
  if (y > r.bottom) OntoRow(x, y, ox, oy, r.bottom);
}

bool Inside(double x, double y, const RECT& r) {
  // Allows the rounding of a move onto a border.
  constexpr double kEps = 1e-6;
  return x >= r.left - kEps && x <= r.right + kEps && y >= r.top - kEps && y <= r.bottom + kEps;
}

}  // namespace

bool ClipTLineSegment(double& x1, double& y1, double& x2, double& y2, const RECT& r) {
  if (r.right < r.left || r.bottom < r.top) return false;
  if ((x1 < r.left && x2 < r.left) || (x1 > r.right && x2 > r.right) || (y1 < r.top && y2 < r.top) ||
      (y1 > r.bottom && y2 > r.bottom)) {
    return false;
  }
  ClipEnd(x1, y1, x2, y2, r);
  ClipEnd(x2, y2, x1, y1, r);
  return Inside(x1, y1, r) && Inside(x2, y2, r);
}

int TLinePartAt(double x1, double y1, double x2, double y2, double px, double py, double slack) {
  if (px < std::min(x1, x2) - slack || px > std::max(x1, x2) + slack || py < std::min(y1, y2) - slack ||
      py > std::max(y1, y2) + slack) {
    return -1;
  }
  bool onLine;
  if (x1 == x2) {
    onLine = std::fabs(px - x1) <= slack;  // a vertical line: its column
  } else {
    const double a = (y1 - y2) / (x1 - x2);
    const double b = y1 - x1 * a;
    onLine = std::fabs(py - (a * px + b)) <= slack || (a != 0.0 && std::fabs(px - (py - b) / a) <= slack);
  }
  if (!onLine) return -1;
  if (std::fabs(px - x1) <= slack && std::fabs(py - y1) <= slack) return 1;
  if (std::fabs(px - x2) <= slack && std::fabs(py - y2) <= slack) return 2;
  return 0;
}
