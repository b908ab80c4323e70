/*
 * Reads and writes typed settings through the profile's integer and string calls. The number
 * readers fetch a value with its default, narrow it if needed and then check the range. Fonts are
 * handled as a group of values whose names share a prefix, and the reader and writer must use the
 * same names.
 */
#include "settings/profile_fields.h"

#include "platform/win/text.h"

#include <algorithm>

DWORD ReadProfileDword(const ApplicationProfile& p, LPCSTR section, LPCSTR entry, DWORD def, DWORD lo, DWORD hi) {
  // The default passes through int and back without losing bits: 0xFFFFFFFF goes in as -1 and
  // returns as 0xFFFFFFFF.
  const DWORD value = p.GetProfileInt(section, entry, static_cast<int>(def));
  return value < lo || value > hi ? def : value;
}

DWORD ReadProfileFlag(const ApplicationProfile& p, LPCSTR section, LPCSTR entry, DWORD def) {
  return ReadProfileDword(p, section, entry, def, 0, 1);
}

COLORREF ReadProfileColor(const ApplicationProfile& p, LPCSTR section, LPCSTR entry, COLORREF def) {
  return ReadProfileDword(p, section, entry, def, 0, 0xFFFFFF);
}

SHORT ReadProfileShort(const ApplicationProfile& p, LPCSTR section, LPCSTR entry, SHORT def, SHORT lo, SHORT hi) {
  // Narrowing comes before the check, so a -1 stored as 0xFFFFFFFF is compared as -1.
  const SHORT value = static_cast<SHORT>(p.GetProfileInt(section, entry, def));
  return value < lo || value > hi ? def : value;
}

void ReadProfileText(const ApplicationProfile& p, LPCSTR section, LPCSTR entry, LPCSTR def, char* field,
                     std::size_t size) {
  CopyToZeroField(field, size, p.GetProfileString(section, entry, def));
}

namespace {

// The same limit on both sides keeps negation within LONG, which the lowest LONG value would
// overflow.
constexpr LONG kMaxFontSize = 32767;

// Prefix "D" and field "Height" give "DFontHeight".
std::string Name(LPCSTR prefix, LPCSTR field) { return std::string(prefix) + "Font" + field; }

}  // namespace

void ReadProfileFont(const ApplicationProfile& p, LPCSTR section, LPCSTR prefix, ProfileFont& f) {
  // v is both default and destination, so the caller must fill the font before the call.
  auto i32 = [&](LPCSTR field, LONG& v) { v = static_cast<LONG>(p.GetProfileInt(section, Name(prefix, field).c_str(), v)); };
  auto u8 = [&](LPCSTR field, BYTE& v) { v = static_cast<BYTE>(p.GetProfileInt(section, Name(prefix, field).c_str(), v)); };
  // Heights and widths far beyond any screen's are held (the callers negate and halve them).
  auto size = [&](LPCSTR field, LONG& v) {
    i32(field, v);
    v = std::clamp<LONG>(v, -kMaxFontSize, kMaxFontSize);
  };
  size("Height", f.height);
  size("Width", f.width);
  i32("Escapement", f.escapement);
  i32("Orientation", f.orientation);
  i32("Weight", f.weight);
  u8("Italic", f.italic);
  u8("Underline", f.underline);
  u8("StrikeOut", f.strikeOut);
  u8("CharSet", f.charSet);
  u8("OutPrecision", f.outPrecision);
  u8("ClipPrecision", f.clipPrecision);
  u8("Quality", f.quality);
  u8("PitchAndFamily", f.pitchAndFamily);
  // The face is also default and destination; the copy keeps the default apart from the buffer
  // being overwritten.
  const std::string face(f.faceName);
  ReadProfileText(p, section, Name(prefix, "FaceName").c_str(), face.c_str(), f.faceName);
}

void WriteProfileFont(ApplicationProfile& p, LPCSTR section, LPCSTR prefix, const ProfileFont& f) {
  auto put = [&](LPCSTR field, int v) { p.WriteProfileInt(section, Name(prefix, field).c_str(), v); };
  put("Height", f.height);
  put("Width", f.width);
  put("Escapement", f.escapement);
  put("Orientation", f.orientation);
  put("Weight", f.weight);
  put("Italic", f.italic);
  put("Underline", f.underline);
  put("StrikeOut", f.strikeOut);
  put("CharSet", f.charSet);
  put("OutPrecision", f.outPrecision);
  put("ClipPrecision", f.clipPrecision);
  put("Quality", f.quality);
  put("PitchAndFamily", f.pitchAndFamily);
  p.WriteProfileString(section, Name(prefix, "FaceName").c_str(), f.faceName);
}
