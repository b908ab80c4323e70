// The info panel's picture files that ship beside the program (the support pages and the three
// built-in queries), drawn in code; tools/panel-pictures writes them as BMP files.
#pragma once

#include <vector>

#include "resources/pictogram.h"

struct PanelPictureFile {
  const char* name;
  Pictogram picture;
};

std::vector<PanelPictureFile> PanelPictureFiles();
