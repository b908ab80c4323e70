/*
 * Shows where the keyboard is in a list without a current row, by drawing the style's focus frame
 * across the viewport.
 */
#include "platform/afx/list_focus_sign.h"

#include <QAbstractItemView>
#include <QPainter>
#include <QStyleOptionFocusRect>

void AfxPaintListFocusSign(QAbstractItemView* view) {
  if (!view->hasFocus() || view->currentIndex().isValid() || view->model() == nullptr) return;
  QWidget* viewport = view->viewport();
  QRect place = view->model()->rowCount() > 0 ? view->visualRect(view->model()->index(0, 0))
                                              : QRect(0, 0, 0, view->fontMetrics().height() + 2);
  place.setLeft(0);
  // A QRect includes its right edge, so the last column of pixels is width - 1.
  place.setRight(viewport->width() - 1);
  QPainter painter(viewport);
  QStyleOptionFocusRect option;
  option.initFrom(view);
  option.rect = place;
  view->style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, view);
}
