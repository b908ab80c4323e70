// The companion's two busy pictures, which ship beside the programs: a globe at rest
// ("web4b.bmp", shown first and whenever the companion is idle) and the globe sending
// ("web4.bmp"); tools/panel-pictures writes them as BMP files.
#pragma once

#include <vector>

#include "resources/panel_pictures.h"

std::vector<PanelPictureFile> BusyPictureFiles();
