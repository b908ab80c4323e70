#include "platform/afx/font_faces.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <mutex>
#include <vector>

#include "platform/afx/qt_text.h"

QString FoldFaceName(const QString& face) {
  QString out;
  for (QChar c : face) {
    char16_t u = c.unicode();
    if (u == u' ' || u == 0x3000 || u == u'\t') continue;
    if (u >= 0xFF01 && u <= 0xFF5E) u = static_cast<char16_t>(u - 0xFF01 + 0x21);
    out += QChar(u).toUpper();
  }
  return out;
}

QString SubstituteFace(const char* cp932Face) {
  QString face = QStringFromCp932(cp932Face ? cp932Face : "");
  QString folded = FoldFaceName(face);
  // The proportional and interface gothics' stand-ins keep those faces' widths (half-width digits
  // and signs, so a date or a price fits the column laid out for it) and a cell of exactly the
  // character height, and draw every sign as itself: "." sits on the line, "," hangs below it.
  if (folded.isEmpty()) return QStringLiteral("Ume P Gothic");
  struct Substitute {
    const char16_t* folded;
    const char* family;
  };
  static const Substitute kTable[] = {
      {u"MSゴシック", "IPAGothic"},         {u"MSPゴシック", "Ume P Gothic"},    {u"MS明朝", "IPAMincho"},
      {u"MSP明朝", "IPAPMincho"},           {u"MSUIゴシック", "Ume UI Gothic"}, {u"MSSANSSERIF", "Ume UI Gothic"},
      {u"SYSTEM", "Ume UI Gothic"},
  };
  for (const Substitute& s : kTable) {
    if (folded == QString::fromUtf16(s.folded)) return QString::fromLatin1(s.family);
  }
  return face;
}

const LOGFONT& DefaultLogFont() {
  static const LOGFONT font = [] {
    LOGFONT f{};
    f.lfHeight = -12;
    f.lfWeight = FW_NORMAL;
    f.lfCharSet = SHIFTJIS_CHARSET;
    std::string face = Utf8ToCp932(reinterpret_cast<const char*>(u8"ＭＳ Ｐゴシック"));
    std::strncpy(f.lfFaceName, face.c_str(), LF_FACESIZE - 1);
    return f;
  }();
  return font;
}

bool CellIsEm(const QFont& font) {
  return font.family().startsWith(QLatin1String("IPA")) || font.family().startsWith(QLatin1String("Ume "));
}

bool IsFixedFace(const QFont& font) {
  return font.family() == QLatin1String("IPAGothic") || font.family() == QLatin1String("IPAMincho");
}

std::optional<QFont> FontFittingWidth(const QFont& font, const QString& text, int width) {
  constexpr int kNarrowestPercent = 70;
  const qreal natural = QFontMetricsF(font).horizontalAdvance(text);
  if (natural <= width) return font;
  if (width <= 0 || natural * kNarrowestPercent / 100.0 > width + 1) return std::nullopt;
  const int base = font.stretch() == QFont::AnyStretch ? 100 : font.stretch();
  QFont condensed = font;
  // Hinting rounds each advance: a step or two below the proportion may be needed.
  for (int percent = static_cast<int>(100.0 * width / natural); percent >= kNarrowestPercent; --percent) {
    condensed.setStretch(std::max(1, base * percent / 100));
    if (QFontMetricsF(condensed).horizontalAdvance(text) <= width) return condensed;
  }
  return std::nullopt;
}

namespace {

QFont MakeFontOfLogFont(const LOGFONT& lf) {
  char face[LF_FACESIZE + 1] = {};
  std::memcpy(face, lf.lfFaceName, LF_FACESIZE);
  QFont font(SubstituteFace(face));
  font.setStyleStrategy(lf.lfQuality == NONANTIALIASED_QUALITY ? QFont::NoAntialias : QFont::PreferDefault);
  font.setHintingPreference(QFont::PreferFullHinting);
  font.setWeight(lf.lfWeight == 0 ? QFont::Normal
                                  : static_cast<QFont::Weight>(std::clamp<int>(lf.lfWeight, 100, 900)));
  font.setItalic(lf.lfItalic != 0);
  font.setUnderline(lf.lfUnderline != 0);
  font.setStrikeOut(lf.lfStrikeOut != 0);
  int height = lf.lfHeight == 0 ? 12 : std::abs(static_cast<int>(lf.lfHeight));
  if (lf.lfHeight > 0 && !CellIsEm(font)) {
    // A positive height is the cell (ascent plus descent): find the em size
    // that gives it.
    font.setPixelSize(100);
    QFontMetrics m(font);
    int cell = m.ascent() + m.descent();
    height = std::max(1, static_cast<int>(std::lround(height * 100.0 / std::max(1, cell))));
  }
  font.setPixelSize(std::max(1, height));
  if (lf.lfWidth > 0) {
    QFontMetrics m(font);
    int natural = std::max(1, m.averageCharWidth());
    font.setStretch(std::clamp(static_cast<int>(std::lround(lf.lfWidth * 100.0 / natural)), 1, 4000));
  }
  if (IsFixedFace(font)) {
    // Fixed-pitch layouts count half a character height (or the width asked for) per half-width
    // letter and twice that per full-width one; the hinted advances of an odd height round the
    // half up, and a spacing of the difference takes it back from every letter alike.
    const int half = lf.lfWidth > 0 ? static_cast<int>(lf.lfWidth) : font.pixelSize() / 2;
    const qreal delta = std::max(1, half) - QFontMetricsF(font).horizontalAdvance(QLatin1Char('0'));
    if (delta != 0) font.setLetterSpacing(QFont::AbsoluteSpacing, delta);
  }
  if (lf.lfPitchAndFamily & FIXED_PITCH) font.setFixedPitch(true);
  return font;
}

}  // namespace

QFont QFontOfLogFont(const LOGFONT& lf) {
  // A window paints with a handful of fonts, one drawing call after the other: the fonts made last
  // are kept, since making one looks up the face and may measure it. Kept for the whole run, never
  // destroyed after the fonts' own caches.
  struct Made {
    LOGFONT lf;
    QFont font;
  };
  constexpr std::size_t kKept = 8;
  static auto* made = new std::vector<Made>;
  static std::size_t next = 0;
  static std::mutex lock;
  {
    const std::lock_guard<std::mutex> hold(lock);
    for (const Made& m : *made) {
      if (std::memcmp(&m.lf, &lf, sizeof lf) == 0) return m.font;
    }
  }
  QFont font = MakeFontOfLogFont(lf);
  const std::lock_guard<std::mutex> hold(lock);
  if (made->size() < kKept) {
    made->push_back(Made{lf, font});
  } else {
    (*made)[next] = Made{lf, font};
    next = (next + 1) % kKept;
  }
  return font;
}
