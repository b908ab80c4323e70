#include "platform/afx/shaped_text.h"

#include <QTextLayout>
#include <memory>
#include <mutex>

#include "platform/afx/font_texts.h"

namespace {

// A layout's line draws an underline, overline or strike-out after all its runs, where drawText
// draws each with its run, and breaks or steps at control characters that drawText draws as they
// are.
bool LaidOutAsDrawn(const QFont& font, const QString& text) {
  if (font.underline() || font.overline() || font.strikeOut()) return false;
  for (QChar c : text) {
    if (c.unicode() < 0x20 || c == QChar::LineSeparator || c == QChar::ParagraphSeparator) return false;
  }
  return true;
}

struct Shaped {
  QTextLayout layout;
  qreal ascent = 0;
};

// One line, never wrapped, left to right as the painter's drawText lays it out, in the painter's
// font (resolved for its device as drawText's is).
std::unique_ptr<Shaped> Shape(const QFont& font, const QString& text) {
  auto shaped = std::make_unique<Shaped>();
  QTextLayout& layout = shaped->layout;
  layout.setText(text);
  layout.setFont(font);
  QTextOption option;
  option.setWrapMode(QTextOption::NoWrap);
  option.setTextDirection(Qt::LeftToRight);
  layout.setTextOption(option);
  layout.setCacheEnabled(true);
  layout.beginLayout();
  QTextLine line = layout.createLine();
  line.setPosition(QPointF(0, 0));
  layout.endLayout();
  shaped->ascent = line.ascent();
  return shaped;
}

// The layouts, held while one draws too: drawing sets a layout's own state.
struct Kept {
  std::mutex lock;
  FontTexts<std::unique_ptr<Shaped>> layouts{8192};
};

Kept& Layouts() {
  static auto* kept = new Kept;  // drawn with after the application's statics end, never destroyed
  return *kept;
}

}  // namespace

void DrawShapedText(QPainter& painter, QPoint baseline, const QString& text) {
  const QFont& font = painter.font();
  if (text.isEmpty() || painter.transform().type() > QTransform::TxTranslate || !LaidOutAsDrawn(font, text)) {
    painter.drawText(baseline, text);
    return;
  }
  Kept& kept = Layouts();
  const std::lock_guard<std::mutex> hold(kept.lock);
  const int dpi = painter.device() != nullptr ? painter.device()->logicalDpiY() : 0;
  const Shaped& shaped = *kept.layouts.Get(font, dpi, text, [&] { return Shape(font, text); });
  // The line's top is its ascent above the baseline, both in the layout's fixed-point units: the
  // line draws on the baseline asked for exactly.
  shaped.layout.draw(&painter, QPointF(baseline.x(), baseline.y() - shaped.ascent));
}
