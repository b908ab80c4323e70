// panel-pictures <folder>: writes the info panel's picture files into folder (the program folder,
// where the panel looks for them). Exit code 1 when one cannot be written.
#include <cstdio>
#include <string>

#include "platform/afx/gdi.h"
#include "resources/panel_pictures.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: panel-pictures <folder>\n");
    return 2;
  }
  int result = 0;
  for (const PanelPictureFile& file : PanelPictureFiles()) {
    const Pictogram& p = file.picture;
    CBitmap bitmap;
    const std::string path = std::string(argv[1]) + "/" + file.name;
    if (!bitmap.CreateBitmap(p.width(), p.height(), 1, 32, p.Pixels().data()) || !bitmap.SaveBmpFile(path.c_str())) {
      std::fprintf(stderr, "panel-pictures: cannot write %s\n", path.c_str());
      result = 1;
    }
  }
  return result;
}
