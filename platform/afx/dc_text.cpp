/*
 * Measures and draws the text of a CDC. The bytes given are decoded from CP932, laid out in device
 * pixels with the DC's device font, and divided by the mapping's scale where a caller gets sizes
 * back. ExtTextOut ends in TextOut, and TextOut and DrawText both place their lines and hand them
 * to DrawRun, which draws from the top-left of a cell. Cell heights and text widths are kept for
 * the whole run and shared by the DCs, each behind its own mutex. Placement is settled before a
 * painter is opened, so DrawText can return from DT_CALCRECT without one.
 */
#include <QFontMetricsF>
#include <QRawFont>
#include <cmath>
#include <cstring>
#include <mutex>
#include <vector>

#include "platform/afx/dc.h"
#include "platform/afx/dc_impl.h"
#include "platform/afx/font_faces.h"
#include "platform/afx/font_texts.h"
#include "platform/afx/qt_text.h"
#include "platform/afx/shaped_text.h"

namespace {

// Win32's cell: the height is ascent plus descent rounded as a whole, so a -12
// font of the IPA faces is 12 pixels high, as the faces they stand for.
struct Cell {
  int height;
  // Pixels from the cell's top down to the baseline; what is left of the height is the descent.
  int ascent;
};

Cell MeasureCell(const QFont& font) {
  QFontMetricsF m(font);
  // Here the cell is the pixel size itself, and the ascent takes its share of it: size 12 with a
  // measured ascent of 10.5 and descent of 3.5 gives 12 * 10.5 / 14 = 9.
  if (CellIsEm(font)) {
    int height = std::max(1, font.pixelSize());
    int ascent = static_cast<int>(std::lround(height * m.ascent() / std::max(1.0, m.ascent() + m.descent())));
    return Cell{height, ascent};
  }
  // Rounding the sum, not the parts, matters: 10.4 and 2.4 give a height of 13 and an ascent of
  // 10, where rounding each would give 12.
  int height = std::max(1, static_cast<int>(std::lround(m.ascent() + m.descent())));
  int ascent = std::min(height, static_cast<int>(std::lround(m.ascent())));
  return Cell{height, ascent};
}

// The cell of the font measured last, kept (for the whole run): the calls of one paint mostly
// share their font.
Cell CellOf(const QFont& font) {
  static auto* measured = new QFont;
  static Cell cell{0, 0};
  static std::mutex lock;
  {
    const std::lock_guard<std::mutex> hold(lock);
    // A height of 0 means nothing is kept yet, as MeasureCell returns at least 1.
    if (cell.height != 0 && font == *measured) return cell;
  }
  // Measured without the lock, so two threads may both do the work; each returns its own result
  // and the later one is kept.
  const Cell fresh = MeasureCell(font);
  const std::lock_guard<std::mutex> hold(lock);
  *measured = font;
  cell = fresh;
  return fresh;
}

// A negative length stands for a zero-terminated text; a null text is empty whatever the length.
std::string_view Bytes(const char* text, int length) {
  if (text == nullptr) return {};
  return std::string_view(text, length < 0 ? std::strlen(text) : static_cast<std::size_t>(length));
}

// Draws one run of text with its cell's top-left at device point (x, top).
void DrawRun(DcImpl& d, DcPainter& p, const QFont& font, const Cell& cell, int x, int top,
             const QString& text, int width, const std::vector<int>* underline = nullptr) {
  // The background has to go down before the letters, and covers the full cell over the width the
  // caller measured.
  if (d.s.bkMode == OPAQUE) p->fillRect(QRect(x, top, width, cell.height), QColorOf(d.s.bkColor));
  p.ShowBackground();
  p.SetFont(font);
  DcImpl::MadePen& pen = d.textPen;
  if (pen.width == 0 || pen.color != d.s.textColor) {
    pen = DcImpl::MadePen{d.s.textColor, 1, PS_SOLID, QPen(QColorOf(d.s.textColor))};
  }
  p->setPen(pen.pen);
  // The text is placed by its baseline: a top of 20 and an ascent of 9 draw at y 29, and
  // underlines then take row 30.
  DrawShapedText(*p, QPoint(x, top + cell.ascent), text);
  if (underline != nullptr) {
    QFontMetricsF m(font);
    for (int index : *underline) {
      int ux = x + static_cast<int>(std::lround(m.horizontalAdvance(text.left(index))));
      int uw = std::max(1, static_cast<int>(std::lround(m.horizontalAdvance(text.mid(index, 1)))));
      p->fillRect(QRect(ux, top + cell.ascent + 1, uw, 1), QColorOf(d.s.textColor));
    }
  }
  d.Touch(QRect(x, top, width, cell.height));
}

// The widths of the texts measured, per font: a chart measures its labels in a few fonts in turn,
// a list the same texts again and again, and measuring lays each out anew.
int Advance(const QFont& font, const QString& text) {
  struct Measured {
    std::mutex lock;
    FontTexts<int> widths{8192};
  };
  static auto* measured = new Measured;
  // The lock is held while the text is measured too, so the function passed to Get must not call
  // Advance again.
  const std::lock_guard<std::mutex> hold(measured->lock);
  return measured->widths.Get(font, 0, text, [&] {
    return static_cast<int>(std::lround(QFontMetricsF(font).horizontalAdvance(text)));
  });
}

struct Line {
  QString text;
  // They count in the stripped text, not the source: "Save &As" becomes "Save As" with index 5.
  std::vector<int> underline;  // indexes of mnemonic letters
};

// Removes the '&' prefixes ("&&" is a plain '&'), remembering which letters
// they marked.
Line StripPrefix(const QString& text, bool prefix) {
  Line line;
  if (!prefix) {
    line.text = text;
    return line;
  }
  for (int i = 0; i < text.size(); ++i) {
    // An '&' that ends the text has no letter to mark and stays; "A&&B" gives "A&B" with no
    // underline.
    if (text[i] == u'&' && i + 1 < text.size()) {
      ++i;
      if (text[i] != u'&') line.underline.push_back(static_cast<int>(line.text.size()));
    }
    line.text += text[i];
  }
  return line;
}

// A plain threshold on the UTF-16 unit: kana and kanji lie above it, and so do the half-width
// katakana.
bool IsWide(QChar c) { return c.unicode() >= 0x2E80; }

// Breaks a paragraph into lines that fit width: after a blank, or next to a
// wide character; a word longer than the width is cut where it overflows.
std::vector<QString> Wrap(const QFont& font, const QString& paragraph, int width) {
  std::vector<QString> lines;
  QString line;
  auto trimEnd = [](QString t) {
    while (t.endsWith(u' ')) t.chop(1);
    return t;
  };
  for (QChar c : paragraph) {
    line += c;
    // A single character is accepted however narrow the width, so every cut leaves at least one
    // character on its line. Blanks at the end do not count towards the width.
    if (line.size() < 2 || Advance(font, trimEnd(line)) <= width) continue;
    int cut = line.size() - 1;
    // Looks back from the overflow for the last place to break. If "ab cd" overflows at the 'd',
    // the blank before 'c' gives a cut of 3: "ab" is a line and "cd" goes on.
    for (int p = line.size() - 1; p > 0; --p) {
      if (line[p - 1] == u' ' || IsWide(line[p - 1]) || IsWide(line[p])) {
        cut = p;
        break;
      }
    }
    lines.push_back(trimEnd(line.left(cut)));
    line = line.mid(cut);
    while (line.startsWith(u' ')) line.remove(0, 1);
  }
  // Pushed even when empty, so an empty paragraph still takes one line's height.
  lines.push_back(line);
  return lines;
}

}  // namespace

BOOL CDC::TextOut(int x, int y, const char* text, int length) {
  DcImpl& d = *impl_;
  QString s = QStringFromCp932(Bytes(text, length));
  QFont font = d.DeviceFont();
  Cell cell = CellOf(font);
  int width = Advance(font, s);
  const bool update = (d.s.textAlign & TA_UPDATECP) != 0;
  // With TA_UPDATECP the text starts at the current position and x and y are ignored.
  QPoint origin = d.ToDevice(update ? d.s.position : QPoint(x, y));
  int left = origin.x();
  // TA_CENTER includes the bit of TA_RIGHT, so as a mask it tells left, right and centre apart.
  switch (d.s.textAlign & TA_CENTER) {
    case TA_RIGHT:
      left -= width;
      break;
    case TA_CENTER:
      left -= width / 2;
      break;
    default:
      break;
  }
  int top = origin.y();
  // TA_BASELINE includes the bit of TA_BOTTOM: it is tested first and on all its bits, or baseline
  // text would be taken for bottom-aligned.
  if ((d.s.textAlign & TA_BASELINE) == TA_BASELINE) {
    top -= cell.ascent;
  } else if (d.s.textAlign & TA_BOTTOM) {
    top -= cell.height;
  }
  if (update) {
    double sx = d.ScaleX();
    // The position is logical, the width in device pixels: 50 pixels at a scale of 2 move it by
    // 25. The origin is already worked out, so this text does not shift.
    d.s.position.rx() += static_cast<int>(std::lround(width / (sx == 0 ? 1 : sx)));
  }
  DcPainter p(d);
  if (!p.ok()) return FALSE;
  const LOGFONT& lf = d.LogFont();
  if (lf.lfEscapement != 0) {
    // Rotated text turns about its reference point.
    p.Rotate(origin, -lf.lfEscapement / 10.0);
  }
  DrawRun(d, p, font, cell, left, top, s, width);
  // DrawRun marks the upright box, which turned text leaves, so the whole surface is marked.
  if (lf.lfEscapement != 0) d.Touch(QRect(QPoint(0, 0), d.DeviceSize()));
  return TRUE;
}

BOOL CDC::ExtTextOut(int x, int y, UINT options, const RECT* rect, const char* text, UINT length,
                     const int*) {
  DcImpl& d = *impl_;
  if (rect != nullptr && (options & ETO_OPAQUE)) {
    QRect r = d.ToDevice(rect->left, rect->top, rect->right, rect->bottom);
    DcPainter p(d);
    if (p.ok()) p->fillRect(r, QColorOf(d.s.bkColor));
    d.Touch(r);
  }
  if (rect != nullptr && (options & ETO_CLIPPED)) {
    // The narrower clip is for this text alone; RestoreDC must follow on every way out.
    int saved = SaveDC();
    IntersectClipRect(rect);
    BOOL ok = TextOut(x, y, text, static_cast<int>(length));
    RestoreDC(saved);
    return ok;
  }
  return TextOut(x, y, text, static_cast<int>(length));
}

int CDC::DrawText(const char* text, int length, RECT* rect, UINT format) {
  DcImpl& d = *impl_;
  QString all = QStringFromCp932(Bytes(text, length));
  QFont font = d.DeviceFont();
  Cell cell = CellOf(font);
  QRect box = d.ToDevice(rect->left, rect->top, rect->right, rect->bottom);
  if (format & DT_EXPANDTABS) all.replace(u'\t', QString(8, u' '));
  std::vector<Line> lines;
  const bool prefix = (format & DT_NOPREFIX) == 0;
  if (format & DT_SINGLELINE) {
    // Both characters of a line end become blanks, so "a\r\nb" is drawn with two between the
    // letters.
    lines.push_back(StripPrefix(QString(all).replace(u'\r', u' ').replace(u'\n', u' '), prefix));
  } else {
    for (const QString& paragraph : all.split(u'\n')) {
      QString clean = paragraph.endsWith(u'\r') ? paragraph.chopped(1) : paragraph;
      if (format & DT_WORDBREAK) {
        for (const QString& part : Wrap(font, StripPrefix(clean, prefix).text, box.width()))
          lines.push_back(Line{part, {}});
      } else {
        lines.push_back(StripPrefix(clean, prefix));
      }
    }
  }
  // Characters go from the end until the rest fits with the dots; in a very narrow box only the
  // dots remain. The underlines are dropped, as their letters may be gone.
  if ((format & DT_END_ELLIPSIS) && lines.size() == 1 && Advance(font, lines[0].text) > box.width()) {
    QString t = lines[0].text;
    while (!t.isEmpty() && Advance(font, t + QStringLiteral("...")) > box.width()) t.chop(1);
    lines[0].text = t + QStringLiteral("...");
    lines[0].underline.clear();
  }
  // Each line is measured once: measuring lays the text out as drawing it does.
  std::vector<int> widths;
  widths.reserve(lines.size());
  int widest = 0;
  for (const Line& line : lines) {
    widths.push_back(Advance(font, line.text));
    widest = std::max(widest, widths.back());
  }
  const int height = cell.height * static_cast<int>(lines.size());
  double sy = d.ScaleY() == 0 ? 1 : d.ScaleY();
  double sx = d.ScaleX() == 0 ? 1 : d.ScaleX();
  if (format & DT_CALCRECT) {
    // The right edge stays put only for word-broken text that came to one line at least as wide as
    // the box. Otherwise it closes in on the widest line: lines of 80 and 60 in a box of 100 give
    // 80 at a scale of 1.
    if (!(format & DT_WORDBREAK) || lines.size() > 1 || widest < box.width()) {
      rect->right = rect->left + static_cast<LONG>(std::lround(widest / sx));
    }
    rect->bottom = rect->top + static_cast<LONG>(std::lround(height / sy));
    return static_cast<int>(std::lround(height / sy));
  }
  QFont drawn = font;
  if ((format & DT_SINGLELINE) && !(format & DT_NOCLIP) && widths[0] > box.width()) {
    // A one-line text wider than its box is drawn condensed while that keeps it readable.
    if (std::optional<QFont> fit = FontFittingWidth(font, lines[0].text, box.width())) {
      // Only the font and the width change. The cell stays that of the full font, so the line
      // keeps its height and place; without a fitting font the text is cut by the clip below.
      drawn = *fit;
      widths[0] = Advance(drawn, lines[0].text);
    }
  }
  int top = box.top();
  if (format & DT_SINGLELINE) {
    if (format & DT_VCENTER) {
      // A cell of 12 in a box of 20 starts 4 pixels down.
      top = box.top() + (box.height() - cell.height) / 2;
    } else if (format & DT_BOTTOM) {
      top = box.top() + box.height() - cell.height;
    }
  }
  DcPainter p(d);
  if (!p.ok()) return 0;
  if (!(format & DT_NOCLIP)) {
    QRegion clip(box);
    // The text must stay inside both the box and what the DC already allows.
    if (auto c = d.EffectiveClip()) clip = clip.intersected(*c);
    p.SetClip(clip);
  }
  int y = top;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const Line& line = lines[i];
    const int width = widths[i];
    int x = box.left();
    if (format & DT_CENTER) {
      // A line wider than the box gets a negative offset and sticks out evenly: 120 in 100 starts
      // 10 pixels left of it.
      x = box.left() + (box.width() - width) / 2;
    } else if (format & DT_RIGHT) {
      x = box.left() + box.width() - width;
    }
    DrawRun(d, p, drawn, cell, x, y, line.text, width, &line.underline);
    y += cell.height;
  }
  // Counted from the box's top, not the first line's: the centred cell of 12 in a box of 20
  // returns 16 at a scale of 1.
  return static_cast<int>(std::lround((y - box.top()) / sy));
}

CSize CDC::GetTextExtent(const char* text, int length) const {
  QFont font = impl_->DeviceFont();
  int width = Advance(font, QStringFromCp932(Bytes(text, length)));
  int height = CellOf(font).height;
  // An extent is a size, so the sign of an axis that runs the other way is dropped; a scale of 0
  // counts as 1 to keep the division defined.
  double sx = impl_->ScaleX() == 0 ? 1 : std::abs(impl_->ScaleX());
  double sy = impl_->ScaleY() == 0 ? 1 : std::abs(impl_->ScaleY());
  return CSize(static_cast<int>(std::lround(width / sx)), static_cast<int>(std::lround(height / sy)));
}

BOOL CDC::GetTextMetrics(TEXTMETRIC* tm) const {
  QFont font = impl_->DeviceFont();
  Cell cell = CellOf(font);
  QFontMetricsF m(font);
  const LOGFONT& lf = impl_->LogFont();
  // Metrics are in logical units, as extents are: a scaling mapping mode divides them out again.
  const double sx = impl_->ScaleX() == 0 ? 1 : std::abs(impl_->ScaleX());
  const double sy = impl_->ScaleY() == 0 ? 1 : std::abs(impl_->ScaleY());
  auto across = [sx](double v) { return static_cast<LONG>(std::lround(v / sx)); };
  auto down = [sy](double v) { return static_cast<LONG>(std::lround(v / sy)); };
  *tm = TEXTMETRIC{};
  tm->tmHeight = down(cell.height);
  tm->tmAscent = down(cell.ascent);
  // Taken as the difference, so that ascent and descent add up to the height after rounding.
  tm->tmDescent = tm->tmHeight - tm->tmAscent;
  // Zero when the cell is no higher than the font's pixel size.
  tm->tmInternalLeading = down(std::max(0, cell.height - font.pixelSize()));
  tm->tmExternalLeading = 0;
  // The average width of Japanese faces is that of their half-width letters.
  tm->tmAveCharWidth = across(m.horizontalAdvance(QLatin1Char('0')));
  tm->tmMaxCharWidth = across(m.maxWidth());
  // A weight of 0 in a LOGFONT leaves the choice open, so the normal weight is reported.
  tm->tmWeight = lf.lfWeight == 0 ? FW_NORMAL : lf.lfWeight;
  tm->tmDigitizedAspectX = 96;
  tm->tmDigitizedAspectY = 96;
  tm->tmFirstChar = 0x20;
  tm->tmLastChar = 0xFC;
  tm->tmDefaultChar = 0x1F;
  tm->tmBreakChar = 0x20;
  tm->tmItalic = lf.lfItalic;
  tm->tmUnderlined = lf.lfUnderline;
  tm->tmStruckOut = lf.lfStrikeOut;
  tm->tmPitchAndFamily = lf.lfPitchAndFamily;
  tm->tmCharSet = lf.lfCharSet;
  return TRUE;
}
