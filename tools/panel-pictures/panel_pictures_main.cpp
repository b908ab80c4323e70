// panel-pictures <folder>...: writes the picture files that ship beside the programs (the info
// panel's and the companion's busy pictures) into each folder. Exit code 1 when one cannot be
// written.
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "platform/afx/gdi.h"
#include "resources/busy_pictures.h"
#include "resources/panel_pictures.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: panel-pictures <folder>...\n");
    return 2;
  }
  int result = 0;
  std::vector<PanelPictureFile> files = PanelPictureFiles();
  for (PanelPictureFile& busy : BusyPictureFiles()) files.push_back(std::move(busy));
  for (const PanelPictureFile& file : files) {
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
