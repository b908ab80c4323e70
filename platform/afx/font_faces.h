// Fonts of LOGFONT fields (inside platform/ only): face names folded and
// substituted, sizes at 96 dpi (a negative height is the character height in
// pixels, a positive one the cell height).
#pragma once

#include <QFont>
#include <QString>
#include <optional>

#include "platform/afx/gdi.h"

// The face name with blanks removed and full-width letters, digits and signs
// made half-width, so that spellings of one face compare equal.
QString FoldFaceName(const QString& face);
// The installed family that stands for a face name (the fixed-pitch Japanese system faces and the
// proportional mincho map to the IPA fonts, the proportional gothic to Ume P Gothic and the
// interface faces to Ume UI Gothic); an unknown face is kept as it is.
QString SubstituteFace(const char* cp932Face);
QFont QFontOfLogFont(const LOGFONT& font);
// The faces that stand for the Japanese system faces keep those faces' cell: exactly the character
// height (no internal leading), so layouts measured in those faces stay as they were.
bool CellIsEm(const QFont& font);
// The fixed-pitch faces: half-width letters exactly half the character height wide (or the
// LOGFONT's width), full-width ones twice that, at every height.
bool IsFixedFace(const QFont& font);
// The font that draws a one-line text at most width pixels wide: the font itself when the text
// fits, the font condensed when down to seven tenths of its width fit, else nothing (the text
// is cut as it stands). A text laid out for the faces these stand in for keeps showing whole.
std::optional<QFont> FontFittingWidth(const QFont& font, const QString& text, int width);
// The layer's default font: "ＭＳ Ｐゴシック" at 12 pixels.
const LOGFONT& DefaultLogFont();
