// A file the program cannot read as its own is never lost: before anything could write over it,
// a copy is kept beside it under a name the box that tells of it gives.
#pragma once

#include <string>

// Copies the file, as the disk spells it, to "<name>.damaged" beside it; the box's line on it
// (ending in a line break): where the copy is, or that none could be made.
std::string KeepFileAside(const std::string& cp932Path);
