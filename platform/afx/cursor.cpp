/*
 * Turns Win32 cursor ids into handles that wrap Qt cursors. Both loaders follow one path: look in
 * a cache and, on a miss, build a CursorObject and keep it, so asking twice gives the same handle.
 * QCursorOf unwraps a handle for use with Qt.
 */
#include "platform/afx/cursor.h"

#include <QBitmap>
#include <QPixmap>
#include <map>

#include "platform/afx/bitmap_resource.h"
#include "platform/afx/cursor_qt.h"
#include "platform/afx/resources.h"

struct CursorObject {
  QCursor cursor;
};

namespace {

Qt::CursorShape ShapeOf(UINT idc, bool* known) {
  *known = true;
  switch (idc) {
    case IDC_ARROW:
      return Qt::ArrowCursor;
    case IDC_IBEAM:
      return Qt::IBeamCursor;
    case IDC_WAIT:
      return Qt::WaitCursor;
    case IDC_CROSS:
      return Qt::CrossCursor;
    case IDC_UPARROW:
      return Qt::UpArrowCursor;
    // Qt's F diagonal runs from top left to bottom right, which is Win32's NWSE; its B diagonal is
    // NESW.
    case IDC_SIZENWSE:
      return Qt::SizeFDiagCursor;
    case IDC_SIZENESW:
      return Qt::SizeBDiagCursor;
    case IDC_SIZEWE:
      return Qt::SizeHorCursor;
    case IDC_SIZENS:
      return Qt::SizeVerCursor;
    case IDC_SIZEALL:
      return Qt::SizeAllCursor;
    case IDC_NO:
      return Qt::ForbiddenCursor;
    case IDC_HAND:
      return Qt::PointingHandCursor;
    case IDC_APPSTARTING:
      return Qt::BusyCursor;
    default:
      *known = false;
      return Qt::ArrowCursor;
  }
}

}  // namespace

HCURSOR LoadStandardCursor(UINT idc) {
  // Never destroyed, so the cursors stay reachable to the end of the run.
  static auto& cursors = *new std::map<UINT, CursorObject*>;
  auto it = cursors.find(idc);
  if (it != cursors.end()) return it->second;
  bool known = false;
  Qt::CursorShape shape = ShapeOf(idc, &known);
  // Unknown ids are not cached, so the map holds no null handles.
  if (!known) return nullptr;
  auto* c = new CursorObject{QCursor(shape)};
  cursors[idc] = c;
  return c;
}

HCURSOR LoadCursorResource(UINT id) {
  // Keyed by the resource found, not by the id, so ids that lead to one resource share a handle.
  static auto& cursors = *new std::map<const CursorResource*, CursorObject*>;
  const CursorResource* r = FindCursorResource(id);
  if (r == nullptr) return nullptr;
  auto it = cursors.find(r);
  if (it != cursors.end()) return it->second;
  QImage image = ImageOfBitmapResource(r->image, r->transparentKey);
  auto* c = new CursorObject{QCursor(QPixmap::fromImage(image), r->hotX, r->hotY)};
  cursors[r] = c;
  return c;
}

// A null handle gives the arrow.
QCursor QCursorOf(HCURSOR cursor) { return cursor != nullptr ? cursor->cursor : QCursor(Qt::ArrowCursor); }
