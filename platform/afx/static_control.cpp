/*
 * Shows static text, frames and bitmaps through a Qt label that can condense a line too wide for
 * its box. Create turns the style bits into alignment, wrapping and frame, then loads the picture
 * of a bitmap static once the control exists.
 */
#include "platform/afx/controls.h"

#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <cstdlib>

#include "platform/afx/bitmap_resource.h"
#include "platform/afx/control_impl.h"
#include "platform/afx/font_faces.h"

namespace {

// A static one line high whose text is wider than the static draws the text condensed to fit,
// so that a text the dialog places shows whole.
class StaticLabel final : public QLabel {
 protected:
  void paintEvent(QPaintEvent* event) override {
    const QRect box = contentsRect();
    const QString shown = text();
    // A box two lines high or more is left to the label, which can wrap there: with a font 16
    // pixels high, a box of 32 wraps and one of 31 condenses.
    if (shown.isEmpty() || shown.contains(QLatin1Char('\n')) || box.height() >= 2 * fontMetrics().height() ||
        fontMetrics().horizontalAdvance(shown) <= box.width()) {
      QLabel::paintEvent(event);
      return;
    }
    const std::optional<QFont> fit = FontFittingWidth(font(), shown, box.width());
    if (!fit) {
      QLabel::paintEvent(event);
      return;
    }
    QPainter painter(this);
    drawFrame(&painter);
    // The fitted font goes to the painter only, so the next paint measures with the label's
    // full-width font again.
    painter.setFont(*fit);
    style()->drawItemText(&painter, box, static_cast<int>(alignment()) | Qt::TextSingleLine, palette(), isEnabled(),
                          shown, foregroundRole());
  }
};

}  // namespace

BOOL CStatic::Create(const char* text, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  auto* label = new StaticLabel;
  const DWORD type = style & SS_TYPEMASK;
  label->setAlignment((type == SS_CENTER ? Qt::AlignHCenter : type == SS_RIGHT ? Qt::AlignRight : Qt::AlignLeft) |
                      ((style & SS_CENTERIMAGE) ? Qt::AlignVCenter : Qt::AlignTop));
  // The types up to SS_RIGHT are the plain text ones: left, centred and right.
  label->setWordWrap(type <= SS_RIGHT);
  if (type == SS_ETCHEDFRAME) label->setFrameStyle(QFrame::Box | QFrame::Sunken);
  if (style & SS_SUNKEN) label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  const bool bitmap = type == SS_BITMAP;
  if (!AfxCreateControl(this, label, bitmap || type == SS_ETCHEDFRAME ? "" : text, style, rect, parent, id)) return FALSE;
  // The text "#120" names bitmap 120. An unknown number leaves the static without a picture, and
  // Create still succeeds.
  if (bitmap && text != nullptr && text[0] == '#') SetBitmapResource(static_cast<UINT>(std::atoi(text + 1)));
  return TRUE;
}

BOOL CStatic::SetBitmapResource(UINT bitmapId) {
  auto* label = ControlWidget<QLabel>(this);
  const BitmapResource* r = FindBitmapResource(bitmapId);
  if (label == nullptr || r == nullptr) return FALSE;
  label->setPixmap(QPixmap::fromImage(ImageOfBitmapResource(*r)));
  return TRUE;
}

