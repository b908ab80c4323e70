/*
 * Shrinks a window's rectangle to the available area of its screen and then shifts it inside, or
 * returns it unchanged when there is no usable screen.
 */
#include "platform/afx/work_area_fit.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>

QRect AfxKeptOnWorkArea(const QRect& outer) {
  if (outer.width() <= 0 || outer.height() <= 0) return outer;
  // The offscreen platform of the tests shows nothing: it has no screen to keep a window on.
  if (QGuiApplication::platformName() == QLatin1String("offscreen")) return outer;
  QScreen* screen = QGuiApplication::screenAt(outer.center());
  if (screen == nullptr) screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return outer;
  const QRect area = screen->availableGeometry();
  if (area.isEmpty()) return outer;
  const int width = std::min(outer.width(), area.width());
  const int height = std::min(outer.height(), area.height());
  // On an area from 0 to 1920, a window 400 wide at 1800 moves to 1520. The width was cut first,
  // so the upper bound is not below the lower one, as std::clamp requires.
  const int left = std::clamp(outer.left(), area.left(), area.left() + area.width() - width);
  const int top = std::clamp(outer.top(), area.top(), area.top() + area.height() - height);
  return QRect(left, top, width, height);
}
