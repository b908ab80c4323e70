/*
 * Copies an unreadable file beside itself and returns the Japanese line that tells the user
 * whether the copy was made.
 */
#include "platform/win/kept_aside.h"

#include "platform/win/files.h"
#include "platform/win/paths.h"

std::string KeepFileAside(const std::string& cp932Path) {
  const std::string path = SpeltOnDisk(cp932Path);
  const std::string copy = path + ".damaged";
  return CopyFile(path, copy, FALSE) ? "  読めなかったファイルを " + copy + " に残しました。\n"
                                     : std::string("  読めなかったファイルの控えを作れませんでした。\n");
}
