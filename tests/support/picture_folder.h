// Where tests save the pictures of what they drew: the folder in TESVANE_PICTURE_DIR, kept for
// looking at, or else a scratch folder that goes when the test ends.
#pragma once

#include <cstdlib>
#include <string>

#include "tests/support/scratch_folder.h"

class PictureFolder {
 public:
  // The path of a picture file of that name.
  std::string operator+(const std::string& name) const {
    const char* dir = std::getenv("TESVANE_PICTURE_DIR");
    return (dir != nullptr && *dir != '\0' ? std::string(dir) : scratch_.path()) + "/" + name;
  }

 private:
  ScratchFolder scratch_;
};
