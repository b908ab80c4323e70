/*
 * Keeps a snapshot of the primary screen's measures, which stays as it was when there is no screen
 * to read.
 */
#include "platform/afx/screen.h"

#include <QGuiApplication>
#include <QScreen>

namespace {

SIZE g_size{1280, 1024};
RECT g_workArea{0, 0, 1280, 1024};
double g_scale = 1.0;

}  // namespace

void AfxReadScreen() {
  QScreen* screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return;
  QRect g = screen->geometry();
  QRect a = screen->availableGeometry();
  g_size = SIZE{g.width(), g.height()};
  // Computed by adding because QRect's right() is left + width - 1, while a RECT's right and
  // bottom lie just outside.
  g_workArea = RECT{a.left(), a.top(), a.left() + a.width(), a.top() + a.height()};
  g_scale = screen->devicePixelRatio();
}

SIZE AfxScreenSize() { return g_size; }

RECT AfxWorkArea() { return g_workArea; }

double AfxScreenScale() { return g_scale; }
