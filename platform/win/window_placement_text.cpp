#include "platform/win/window_placement_text.h"

#include <cctype>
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

namespace {

// One whole number as "%d" reads it: blanks before it skipped, a '+' or '-' sign taken.
const char* ReadNumber(const char* at, const char* end, int* value) {
  while (at != end && std::isspace(static_cast<unsigned char>(*at))) ++at;
  if (at != end && *at == '+' && end - at > 1 && std::isdigit(static_cast<unsigned char>(at[1]))) ++at;
  const auto [next, error] = std::from_chars(at, end, *value);
  return error == std::errc() ? next : nullptr;
}

}  // namespace

bool ParseWindowPlacementText(const char* text, WINDOWPLACEMENT* placement) {
  if (text == nullptr) return false;
  // The numbers are read up to the first that is not there, as "%d,%d,…" reads them; the rest
  // (the positions) stay 0 and whatever follows the eighth is ignored.
  int v[8] = {};
  int read = 0;
  const char* at = text;
  const char* end = text + std::strlen(text);
  while (read < 8 && (read == 0 || (at != end && *at++ == ','))) {
    at = ReadNumber(at, end, &v[read]);
    if (at == nullptr) break;
    ++read;
  }
  // The rectangle's four numbers are needed; its width and height must be positive and fit in a
  // coordinate.
  auto positive = [](int low, int high) { return high > low && static_cast<long long>(high) - low <= INT32_MAX; };
  if (read < 4 || !positive(v[0], v[2]) || !positive(v[1], v[3])) return false;
  placement->rcNormalPosition = RECT{v[0], v[1], v[2], v[3]};
  placement->ptMinPosition = POINT{v[4], v[5]};
  placement->ptMaxPosition = POINT{v[6], v[7]};
  return true;
}
