// Printing the error issues' lists: after the print dialog, pages of the print frame, each with a
// header line and then as many of the lines as fit, in a fixed-pitch font sized for the printer.
#pragma once

#include <string>
#include <vector>

#include "platform/afx/wnd.h"

// Prints lines under header on pages titled title; owner's screen sizes the font. 1 printed, 0
// when the print dialog was refused, -1 when printing failed (told in a box; a half-printed
// document is dropped).
int PrintErrBrandLines(CWnd* owner, const char* title, const char* header, const std::vector<std::string>& lines);
