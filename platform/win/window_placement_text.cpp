#include "platform/win/window_placement_text.h"

#include <charconv>
#include <cstdio>
#include <cstdint>
#include <cstring>

std::string WindowPlacementText(const WINDOWPLACEMENT& placement) {
  const RECT& r = placement.rcNormalPosition;
  char text[128];
  std::snprintf(text, sizeof text, "%d,%d,%d,%d,%d,%d,%d,%d", static_cast<int>(r.left), static_cast<int>(r.top),
                static_cast<int>(r.right), static_cast<int>(r.bottom), static_cast<int>(placement.ptMinPosition.x),
                static_cast<int>(placement.ptMinPosition.y), static_cast<int>(placement.ptMaxPosition.x),
                static_cast<int>(placement.ptMaxPosition.y));
  return text;
}

bool ParseWindowPlacementText(const char* text, WINDOWPLACEMENT* placement) {
  if (text == nullptr) return false;
  int v[8] = {};
  const char* at = text;
  const char* end = text + std::strlen(text);
  for (int i = 0; i < 8; ++i) {
    if (i > 0 && (at == end || *at++ != ',')) return false;
    const auto [next, error] = std::from_chars(at, end, v[i]);
    if (error != std::errc()) return false;
    at = next;
  }
  // A width or height must be positive and fit in a coordinate.
  auto positive = [](int low, int high) { return high > low && static_cast<long long>(high) - low <= INT32_MAX; };
  if (at != end || !positive(v[0], v[2]) || !positive(v[1], v[3])) return false;
  placement->rcNormalPosition = RECT{v[0], v[1], v[2], v[3]};
  placement->ptMinPosition = POINT{v[4], v[5]};
  placement->ptMaxPosition = POINT{v[6], v[7]};
  return true;
}
