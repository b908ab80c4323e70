/*
 * Grows the client size by the frame margins to get the outer size, sets that over the owner's
 * rectangle or the whole screen, and records on the window how it was placed.
 */
#include "platform/afx/owner_placement.h"

#include "platform/afx/frame_extents.h"
#include "platform/afx/screen.h"
#include "platform/afx/wnd_impl.h"

void AfxPlaceOverOwner(CWnd* window, CWnd* owner, SIZE client, bool centre, POINT offset) {
  CWndImpl* d = window->Impl();
  if (d->outer == nullptr) return;
  CRect area(0, 0, AfxScreenSize().cx, AfxScreenSize().cy);
  if (owner != nullptr && owner->m_hWnd != 0) owner->GetWindowRect(&area);
  const QMargins frame = AfxFramedByWindowManager() ? d->frame : AfxFrameExtents(d->outer);
  const QSize outer = QSize(client.cx, client.cy).grownBy(frame);
  // With an owner spanning 100 to 900, an outer width of 300 starts at 350.
  const CPoint at = centre ? CPoint(area.left + (area.Width() - outer.width()) / 2,
                                    area.top + (area.Height() - outer.height()) / 2)
                           : CPoint(area.left + offset.x, area.top + offset.y);
  window->MoveWindow(at.x, at.y, outer.width(), outer.height(), FALSE);
  d->placedByClient = true;
  d->placedCentred = centre;
}
