// Fonts of LOGFONT fields (inside platform/ only): face names folded and
// substituted, sizes at 96 dpi (a negative height is the character height in
// pixels, a positive one the cell height).
#pragma once

#include <QFont>
#include <QString>

#include "platform/afx/gdi.h"

// The face name with blanks removed and full-width letters, digits and signs
// made half-width, so that spellings of one face compare equal.
QString FoldFaceName(const QString& face);
// The installed family that stands for a face name (the Japanese system faces
// map to the IPA fonts); an unknown face is kept as it is.
QString SubstituteFace(const char* cp932Face);
QFont QFontOfLogFont(const LOGFONT& font);
// The faces that stand for the Japanese system faces keep those faces' cell: exactly the character
// height (no internal leading), so layouts measured in those faces stay as they were.
bool CellIsEm(const QFont& font);
// The layer's default font: "ＭＳ Ｐゴシック" at 12 pixels.
const LOGFONT& DefaultLogFont();
