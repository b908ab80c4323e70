/*
 * Converts between LOGFONT and ProfileFont by copying bytes, so that the field-by-field profile
 * functions serve both. This holds only while the two structures have the same layout.
 */
#include "settings/profile_logfont.h"

#include <cstring>

#include "platform/win/text.h"
#include "settings/profile_fields.h"

namespace {

// ProfileFont keeps LOGFONT's layout field for field.
static_assert(sizeof(ProfileFont) == sizeof(LOGFONT));
// Equal offsets here and at the face name catch a shifted field that equal sizes alone would miss.
static_assert(offsetof(ProfileFont, italic) == offsetof(LOGFONT, lfItalic));
static_assert(offsetof(ProfileFont, faceName) == offsetof(LOGFONT, lfFaceName));

ProfileFont ProfileFontOf(const LOGFONT& font) {
  ProfileFont f;
  std::memcpy(static_cast<void*>(&f), &font, sizeof f);
  return f;
}

}  // namespace

LOGFONT DefaultProfileLogFont(const char* face) {
  // The member initialisers of ProfileFont supply the values; its face is empty, so the caller's
  // is put in after the copy.
  const ProfileFont defaults;
  LOGFONT font;
  std::memcpy(&font, static_cast<const void*>(&defaults), sizeof font);
  CopyToZeroField(font.lfFaceName, sizeof font.lfFaceName, face);
  return font;
}

void ReadProfileLogFont(const ApplicationProfile& p, LPCSTR section, LPCSTR prefix, LOGFONT& font) {
  ProfileFont f = ProfileFontOf(font);
  ReadProfileFont(p, section, prefix, f);
  std::memcpy(&font, static_cast<const void*>(&f), sizeof font);
}

void WriteProfileLogFont(ApplicationProfile& p, LPCSTR section, LPCSTR prefix, const LOGFONT& font) {
  WriteProfileFont(p, section, prefix, ProfileFontOf(font));
}
