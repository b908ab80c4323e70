// A window's placement as the profiles keep it: "left,top,right,bottom,minX,minY,maxX,maxY", the
// normal rectangle and the minimised and maximised positions.
#pragma once

#include <string>

#include "platform/win/messages.h"

// The text of the placement's normal rectangle and positions.
std::string WindowPlacementText(const WINDOWPLACEMENT& placement);

// Reads such a text into the placement's normal rectangle and positions, as "%d,%d,…" reads it:
// the numbers up to the first that is missing, with blanks before a number and a sign allowed,
// and anything after the eighth ignored; positions not there read as 0. False, the placement
// untouched, when the rectangle's four numbers are not all there, or it has no positive width and
// height that fit in a coordinate (a damaged entry).
bool ParseWindowPlacementText(const char* text, WINDOWPLACEMENT* placement);
