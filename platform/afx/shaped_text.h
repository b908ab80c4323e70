// Texts drawn from layouts kept per font and text (inside platform/ only).
#pragma once

#include <QPainter>
#include <QPoint>
#include <QString>

// Draws text with the painter's font and pen, the left end of its baseline at a device point,
// leaving the pixels QPainter::drawText(baseline, text) leaves: both lay the text out alike and
// hand the painter the same shaped runs. The layout is kept per font and text, as shaping a text
// costs more than drawing it and windows draw the same texts again and again. Texts a layout
// draws otherwise (control characters, decorated fonts), and those of a painter that turns or
// scales, are drawn by drawText.
void DrawShapedText(QPainter& painter, QPoint baseline, const QString& text);
