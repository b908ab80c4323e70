// Reading and writing single settings of the application profile with the widths the settings
// are kept in, and a range check at load: a value outside its range takes its default.
#pragma once

#include <cstddef>
#include <string>

#include "platform/win/profile.h"
#include "platform/win/types.h"

// A 32-bit number; outside lo..hi the default.
DWORD ReadProfileDword(const ApplicationProfile& p, LPCSTR section, LPCSTR entry, DWORD def,
                       DWORD lo = 0, DWORD hi = 0xFFFFFFFF);
// An on/off value: 0 or 1, anything else the default.
DWORD ReadProfileFlag(const ApplicationProfile& p, LPCSTR section, LPCSTR entry, DWORD def);
// A colour 0x00BBGGRR; a value with bits above 24 is the default.
COLORREF ReadProfileColor(const ApplicationProfile& p, LPCSTR section, LPCSTR entry, COLORREF def);
// The low 16 bits of the stored number, signed; outside lo..hi the default.
SHORT ReadProfileShort(const ApplicationProfile& p, LPCSTR section, LPCSTR entry, SHORT def,
                       SHORT lo = -32768, SHORT hi = 32767);
// A text into a fixed field, cut at a character boundary to fit with its terminator.
void ReadProfileText(const ApplicationProfile& p, LPCSTR section, LPCSTR entry, LPCSTR def, char* field,
                     std::size_t size);
template <std::size_t N>
void ReadProfileText(const ApplicationProfile& p, LPCSTR section, LPCSTR entry, LPCSTR def, char (&field)[N]) {
  ReadProfileText(p, section, entry, def, field, N);
}

// A 16-bit value is written sign-extended (-1 as 0xFFFFFFFF), a byte zero-extended.
inline void WriteProfileShort(ApplicationProfile& p, LPCSTR section, LPCSTR entry, SHORT value) {
  p.WriteProfileInt(section, entry, value);
}
inline void WriteProfileDword(ApplicationProfile& p, LPCSTR section, LPCSTR entry, DWORD value) {
  p.WriteProfileInt(section, entry, static_cast<int>(value));
}

// A logical font as the profile keeps it: 14 values named "Font" + field, with a prefix.
struct ProfileFont {
  LONG height = -12;
  LONG width = 0;
  LONG escapement = 0;
  LONG orientation = 0;
  LONG weight = 400;
  BYTE italic = 0;
  BYTE underline = 0;
  BYTE strikeOut = 0;
  BYTE charSet = 128;
  BYTE outPrecision = 3;
  BYTE clipPrecision = 2;
  BYTE quality = 1;
  BYTE pitchAndFamily = 18;
  char faceName[32] = {};
};
static_assert(sizeof(ProfileFont) == 60);
static_assert(offsetof(ProfileFont, italic) == 20);
static_assert(offsetof(ProfileFont, faceName) == 28);

// Reads the 14 values of a font ("" or "D" or "P" as prefix); each missing value keeps the default
// given in font.
void ReadProfileFont(const ApplicationProfile& p, LPCSTR section, LPCSTR prefix, ProfileFont& font);
void WriteProfileFont(ApplicationProfile& p, LPCSTR section, LPCSTR prefix, const ProfileFont& font);
