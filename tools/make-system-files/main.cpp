// Writes the system files that ship with the program into the folder given (the programs' folder
// at build time), where every first start finds and copies them, and gives that folder and all it
// holds the modes every account of the machine reads: the build runs it after the programs and
// pictures are made.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/win/error.h"
#include "platform/win/own_modes.h"
#include "platform/win/text.h"
#include "tools/shipped-files/shipped_system_files.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make-system-files <folder>/\n");
    return 2;
  }
  std::string folder = Utf8ToCp932(argv[1]);
  if (folder.back() != '/') folder += '/';
  if (!WriteShippedSystemFiles(folder)) {
    std::fprintf(stderr, "make-system-files: cannot write into %s (error %u)\n", argv[1],
                 static_cast<unsigned>(GetLastError()));
    return 1;
  }
  if (!ShipFolder(argv[1])) {
    std::fprintf(stderr, "make-system-files: cannot give %s its shipped modes (%s)\n", argv[1], std::strerror(errno));
    return 1;
  }
  return 0;
}
