// panel-pictures <folder>...: writes the info panel's picture files into each folder (a program
// folder, where the panel looks for them). Exit code 1 when one cannot be written.
#include <cstdio>
#include <string>

#include "platform/afx/gdi.h"
#include "resources/panel_pictures.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: panel-pictures <folder>...\n");
    return 2;
  }
  int result = 0;
  for (const PanelPictureFile& file : PanelPictureFiles()) {
    const Pictogram& p = file.picture;
    CBitmap bitmap;
    if (!bitmap.CreateBitmap(p.width(), p.height(), 1, 32, p.Pixels().data())) {
      std::fprintf(stderr, "panel-pictures: cannot draw %s\n", file.name);
      result = 1;
      continue;
    }
    for (int i = 1; i < argc; ++i) {
      const std::string path = std::string(argv[i]) + "/" + file.name;
      if (!bitmap.SaveBmpFile(path.c_str())) {
        std::fprintf(stderr, "panel-pictures: cannot write %s\n", path.c_str());
        result = 1;
      }
    }
  }
  return result;
}
