// Logical fonts in the profile: the 14 font values of a prefix read into and written from a
// LOGFONT, and the profile's default font in a face.
#pragma once

#include "platform/win/logfont.h"
#include "platform/win/profile.h"

// Height -12, weight 400, Shift-JIS, stroke precisions, draft quality, variable pitch Swiss; the
// face given (CP932).
LOGFONT DefaultProfileLogFont(const char* face);
// Each missing value keeps what font holds.
void ReadProfileLogFont(const ApplicationProfile& p, LPCSTR section, LPCSTR prefix, LOGFONT& font);
void WriteProfileLogFont(ApplicationProfile& p, LPCSTR section, LPCSTR prefix, const LOGFONT& font);
