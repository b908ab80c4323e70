/*
 * Keeps pixel copies of painted headers, keyed by cell place and current state, and blits them
 * back while the look is equal. The caller tries CopyBack first and, on false, draws the header
 * and calls Take with the same dc. Take reads the pixels from that dc, so it must run right after
 * the drawing.
 */
#include "realtime/board_header_shots.h"

#include <algorithm>

namespace {

RECT Box(const BoardHeaderLook& look, int k) {
  const LONG* b = &look.boxes[static_cast<std::size_t>(4 * k)];
  return RECT{b[0], b[1], b[2], b[3]};
}

RECT Bounds(const BoardHeaderLook& look) {
  RECT area = Box(look, 0);
  for (int k = 1; k < CBoardHeaderShots::kBoxes; ++k) {
    const RECT b = Box(look, k);
    area = RECT{std::min(area.left, b.left), std::min(area.top, b.top), std::max(area.right, b.right),
                std::max(area.bottom, b.bottom)};
  }
  return area;
}

bool Contains(const RECT& outer, const RECT& inner) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}

}  // namespace

bool CBoardHeaderShots::CopyBack(CDC* dc, POINT place, const BoardHeaderLook& look) {
  const auto found = shots_.find({place.x, place.y, look.current});
  if (found == shots_.end() || !(found->second.look == look)) return false;
  Shot& shot = found->second;
  CDC memory;
  memory.CreateCompatibleDC(dc);
  CBitmap* old = memory.SelectObject(&shot.pixels);
  for (int k = 0; k < kBoxes; ++k) {
    const RECT b = Box(look, k);
    // Only the three boxes are copied, not the gaps between them that the shot also holds. With
    // area.left 10 and a box at 40 the source x is 30.
    dc->BitBlt(b.left, b.top, b.right - b.left, b.bottom - b.top, &memory, b.left - shot.area.left,
               b.top - shot.area.top, SRCCOPY);
  }
  memory.SelectObject(old);
  return true;
}

void CBoardHeaderShots::Take(CDC* dc, POINT place, const BoardHeaderLook& look) {
  const RECT area = Bounds(look);
  RECT drawn{};
  dc->GetClipBox(&drawn);
  const auto key = std::make_tuple(place.x, place.y, look.current);
  if (!Contains(drawn, area)) {
    shots_.erase(key);
    return;
  }
  // At the cap all shots are dropped at once, and a header is drawn once more to get its shot
  // back; a known key replaces its own shot and drops nothing.
  if (shots_.size() >= kMaxShots && shots_.find(key) == shots_.end()) shots_.clear();
  Shot& shot = shots_[key];
  const LONG width = area.right - area.left;
  const LONG height = area.bottom - area.top;
  BITMAP held{};
  if (shot.pixels.IsEmpty() || !shot.pixels.GetBitmap(&held) || held.bmWidth != width || held.bmHeight != height) {
    shot.pixels.DeleteObject();
    shot.pixels.CreateCompatibleBitmap(dc, width, height);
  }
  CDC memory;
  memory.CreateCompatibleDC(dc);
  CBitmap* old = memory.SelectObject(&shot.pixels);
  memory.BitBlt(0, 0, width, height, dc, area.left, area.top, SRCCOPY);
  memory.SelectObject(old);
  shot.look = look;
  shot.area = area;
}
