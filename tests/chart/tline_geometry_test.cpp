/*
 * Runs tables of cases through the two geometry functions of the chart's lines. ClipTLineSegment
 * cuts a segment in place to a rectangle and tells whether anything is left; TLinePartAt tells
 * whether a point lies on the first end (1), the second end (2), the body (0) or off the line
 * (-1).
 */
#include "chart/tline_geometry.h"

#include <gtest/gtest.h>

namespace {

TEST(TLineGeometryTest, SegmentsAreClippedToTheBarPlaces) {
  const RECT r{10, 10, 110, 60};
  struct Case {
    const char* what;
    double x1, y1, x2, y2;
    bool drawn;
    double cx1, cy1, cx2, cy2;
  };
  // In "beyond the right" the slope is 0.5, so the cut at x = 110 lies at y = 20 + 60 * 0.5 = 50.
  // The corner case reaches x = 10 only at y = 5, above the rectangle.
  const Case cases[] = {
      {"inside", 20, 20, 100, 50, true, 20, 20, 100, 50},
      {"first end beyond the left", 0, 20, 100, 20, true, 10, 20, 100, 20},
      {"slope kept at the left", 0, 0, 20, 20, true, 10, 10, 20, 20},
      {"both ends out, across", 0, 30, 200, 30, true, 10, 30, 110, 30},
      {"beyond the right", 50, 20, 250, 120, true, 50, 20, 110, 50},
      // A vertical line keeps its column when cut at the top and the bottom.
      {"vertical across", 40, -500, 40, 900, true, 40, 10, 40, 60},
      {"vertical from inside", 40, 30, 40, -5, true, 40, 30, 40, 10},
      {"both beyond the top", 20, 0, 90, 5, false, 0, 0, 0, 0},
      {"vertical beyond the left", 5, 20, 5, 40, false, 0, 0, 0, 0},
      {"passes by the corner", 0, 15, 15, 0, false, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    // Copies, because the function moves the ends it is given.
    double x1 = c.x1, y1 = c.y1, x2 = c.x2, y2 = c.y2;
    ASSERT_EQ(ClipTLineSegment(x1, y1, x2, y2, r), c.drawn) << c.what;
    if (!c.drawn) continue;
    EXPECT_NEAR(x1, c.cx1, 1e-9) << c.what;
    EXPECT_NEAR(y1, c.cy1, 1e-9) << c.what;
    EXPECT_NEAR(x2, c.cx2, 1e-9) << c.what;
    EXPECT_NEAR(y2, c.cy2, 1e-9) << c.what;
  }
}

TEST(TLineGeometryTest, APointIsOnAnEndOnTheBodyOrOff) {
  struct Case {
    const char* what;
    double x1, y1, x2, y2, px, py;
    int part;
  };
  // The reach is 3 and counts as a hit: at x = 50 the sloping line is at y = 30, so y = 33 is on
  // the body.
  const Case cases[] = {
      {"first end", 10, 10, 100, 55, 12, 8, 1},
      {"second end", 10, 10, 100, 55, 98, 57, 2},
      {"body, vertically near", 10, 10, 100, 55, 50, 33, 0},
      {"off the body", 10, 10, 100, 55, 50, 40, -1},
      {"beyond the ends", 10, 10, 100, 55, 104, 57, -1},
      // A steep line is found by its horizontal distance.
      {"steep body", 50, 0, 52, 100, 53, 50, 0},
      // Vertical and horizontal lines, whose slopes divide by zero as a formula.
      {"vertical body", 40, 10, 40, 90, 42, 50, 0},
      {"vertical off", 40, 10, 40, 90, 44, 50, -1},
      {"vertical end", 40, 10, 40, 90, 39, 88, 2},
      {"horizontal body", 10, 30, 90, 30, 50, 27, 0},
      {"horizontal off", 10, 30, 90, 30, 50, 26, -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TLinePartAt(c.x1, c.y1, c.x2, c.y2, c.px, c.py, 3.0), c.part) << c.what;
  }
}

}  // namespace
