/*
 * A proxy over Qt's Fusion style that changes how focus and the default button are drawn and
 * passes the rest on. The focus primitive is replaced outright, while control drawing wraps
 * Fusion's: a focused drop-down list is prepared before it, a push button is added to after it.
 * Both paths end in one dotted-rectangle helper, which restores the painter's state.
 */
#include "platform/afx/control_style.h"

#include <QPainter>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>

namespace {

class ControlStyle final : public QProxyStyle {
 public:
  // QProxyStyle takes ownership of the Fusion style.
  ControlStyle() : QProxyStyle(QStyleFactory::create("Fusion")) {}

  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
    // Fusion draws a focus frame only in a window that Qt's own Tab handling has marked; the
    // dialogs walk Tab themselves, so it drew none.
    if (element == PE_FrameFocusRect) {
      DrawFocusRect(option->rect, option->palette, painter);
      return;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
  }

  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget) const override {
    const auto* combo = qstyleoption_cast<const QStyleOptionComboBox*>(option);
    // Editable combos are left out, as their text is in an edit of their own. The order matters:
    // the highlight goes under the text, the pen is set before Fusion draws the label, and the
    // dots go on top.
    if (element == CE_ComboBoxLabel && combo != nullptr && !combo->editable && (option->state & State_HasFocus)) {
      const QRect field = subControlRect(CC_ComboBox, combo, SC_ComboBoxEditField, widget);
      painter->fillRect(field, option->palette.highlight());
      painter->setPen(option->palette.color(QPalette::HighlightedText));
      QProxyStyle::drawControl(element, option, painter, widget);
      DrawFocusRect(field, option->palette, painter);
      return;
    }
    QProxyStyle::drawControl(element, option, painter, widget);
    const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
    if (button == nullptr || element != CE_PushButton) return;
    if (button->features & QStyleOptionButton::DefaultButton) {
      painter->save();
      painter->setRenderHint(QPainter::Antialiasing, false);
      painter->setPen(option->palette.color(QPalette::WindowText));
      painter->setBrush(Qt::NoBrush);
      // A one-pixel pen covers one pixel more than the rectangle's size, hence the -1. For an 80
      // by 24 button this edge spans 0 to 79 across and the next 1 to 78, together a frame two
      // pixels thick.
      painter->drawRect(option->rect.adjusted(0, 0, -1, -1));
      painter->drawRect(option->rect.adjusted(1, 1, -2, -2));
      painter->restore();
    }
    if (option->state & State_HasFocus) {
      DrawFocusRect(subElementRect(SE_PushButtonFocusRect, option, widget), option->palette, painter);
    }
  }

 private:
  // Every other pixel of the rectangle's edge in the text colour.
  static void DrawFocusRect(const QRect& rect, const QPalette& palette, QPainter* painter) {
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    // Width 0 makes a cosmetic pen, one pixel wide at any painter scale.
    QPen pen(palette.color(QPalette::WindowText), 0);
    pen.setDashPattern({1, 1});
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(rect.adjusted(0, 0, -1, -1));
    painter->restore();
  }
};

}  // namespace

// Each call makes a new style without a parent, so the caller must give it an owner.
QStyle* AfxCreateControlStyle() { return new ControlStyle; }
