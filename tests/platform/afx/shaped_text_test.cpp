#include "platform/afx/shaped_text.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <cstring>
#include <functional>

#include "platform/afx/font_faces.h"
#include "platform/win/text.h"

namespace {

QFont FontOf(const char* utf8Face, int height, int weight = FW_NORMAL, int width = 0) {
  LOGFONT f{};
  f.lfHeight = height;
  f.lfWidth = width;
  f.lfWeight = weight;
  f.lfCharSet = SHIFTJIS_CHARSET;
  const std::string face = Utf8ToCp932(utf8Face);
  std::strncpy(f.lfFaceName, face.c_str(), LF_FACESIZE - 1);
  return QFontOfLogFont(f);
}

// Every text drawn in font at a few baselines (on whole and odd pixels, near the left edge) on a
// white image.
QImage Drawn(const QFont& font, const QStringList& texts, const QTransform& transform,
             const std::function<void(QPainter&, QPoint, const QString&)>& draw) {
  QImage image(420, 24 * texts.size() + 8, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter p(&image);
  p.setTransform(transform);
  p.setFont(font);
  p.setPen(QColor(20, 40, 200));
  for (int i = 0; i < texts.size(); ++i) {
    for (int x : {0, 7, 150}) draw(p, QPoint(x, 18 + 24 * i), texts[i]);
  }
  return image;
}

// The kept layouts leave the pixels of the painter's own drawText, drawn afresh and drawn again
// from the kept layout, in the layer's faces at the heights, weights, widths and spacings their
// fonts are made with, and for the texts a layout would draw otherwise.
TEST(ShapedTextTest, LeavesThePixelsOfThePaintersDrawText) {
  const QStringList texts = {
      QStringLiteral("トヨタ自動車 7203"),
      QStringLiteral("2026/12/16  1,234.5 -12.75%"),
      QStringLiteral("ｶﾌﾞｼｷ ﾁｬｰﾄ ▲▼ ※ ①"),
      QStringLiteral("Mixed 日経平均 ABC xyz"),
      QStringLiteral("   leading and trailing   "),
      QStringLiteral("tab\there"),
      QStringLiteral("line\nbreak"),
  };
  struct Case {
    const char* name;
    QFont font;
  };
  QFont underlined = FontOf("ＭＳ Ｐゴシック", -12);
  underlined.setUnderline(true);
  const Case cases[] = {
      {"proportional gothic", FontOf("ＭＳ Ｐゴシック", -12)},
      {"fixed gothic at an odd height", FontOf("ＭＳ ゴシック", -13)},
      {"fixed gothic at a given width", FontOf("ＭＳ ゴシック", -16, FW_NORMAL, 5)},
      {"mincho in bold", FontOf("ＭＳ 明朝", 14, FW_BOLD)},
      {"condensed", *FontFittingWidth(FontOf("ＭＳ Ｐゴシック", -12), texts[0], 80)},
      {"underlined", underlined},
  };
  const QTransform shifts[] = {QTransform(), QTransform::fromTranslate(3, 2)};
  for (const Case& c : cases) {
    for (const QTransform& shift : shifts) {
      SCOPED_TRACE(c.name);
      const QImage plain =
          Drawn(c.font, texts, shift, [](QPainter& p, QPoint at, const QString& t) { p.drawText(at, t); });
      for (int round = 0; round < 2; ++round) {
        const QImage kept = Drawn(c.font, texts, shift, DrawShapedText);
        EXPECT_TRUE(kept == plain) << "round " << round;
      }
    }
  }
}

}  // namespace
