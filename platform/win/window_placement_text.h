// A window's placement as the profiles keep it: "left,top,right,bottom,minX,minY,maxX,maxY", the
// normal rectangle and the minimised and maximised positions.
#pragma once

#include <string>

#include "platform/win/messages.h"

// The text of the placement's normal rectangle and positions.
std::string WindowPlacementText(const WINDOWPLACEMENT& placement);

// Reads such a text into the placement's normal rectangle and positions. False, the placement
// untouched, for anything but eight whole numbers between commas, or a rectangle without a
// positive width and height that fit in a coordinate (a damaged entry).
bool ParseWindowPlacementText(const char* text, WINDOWPLACEMENT* placement);
