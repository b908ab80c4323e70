// Writes what the screen shows now to a PNG file: a running program captured on its X display.
// Usage: screen-capture <out.png>
#include <cstdio>

#include "platform/afx/app_init.h"
#include "platform/afx/screenshot.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: screen-capture <out.png>\n");
    return 2;
  }
  static int count = 1;
  if (!AfxInitLayer(count, argv)) {
    std::fprintf(stderr, "screen-capture: no display\n");
    return 1;
  }
  return AfxSaveScreenImage(argv[1]) ? 0 : 1;
}
