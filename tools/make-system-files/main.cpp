// Writes the system files that ship with the program into the folder given (the programs' folder
// at build time), where every first start finds and copies them.
#include <cstdio>
#include <string>

#include "platform/win/error.h"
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
  return 0;
}
