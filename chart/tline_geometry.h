// The pixel geometry of a trend line: clipping a segment to the bar places and telling which part
// of a line a point is on. Coordinates are doubles, so an end far beyond the pane keeps its slope.
#pragma once

#include "platform/win/types.h"

// Clips the segment (x1, y1) - (x2, y2) to r, whose edges count as inside: an end beyond a border
// moves onto it along the line, borders taken left, right, top, bottom for the first end, then
// for the second; a vertical line keeps its column. False (nothing to draw) when both ends lie
// beyond the same border or the line passes by r.
bool ClipTLineSegment(double& x1, double& y1, double& x2, double& y2, const RECT& r);

// Which part of the line through two ends a point is on, allowing `slack` pixels either way: -1
// none, 1 or 2 the first or second end (within slack of it in both directions), 0 the body (inside
// the ends' rectangle widened by slack, within slack of the line horizontally or vertically).
int TLinePartAt(double x1, double y1, double x2, double y2, double px, double py, double slack);
