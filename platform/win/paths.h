// Paths of the system: '/' separators, CP932 names, matched case-insensitively on disk.
#pragma once

#include <sys/stat.h>

#include <cstddef>
#include <string>
#include <string_view>

// The file-system path (UTF-8) of a CP932 path. When the exact spelling does not exist, each
// component is matched against its folder's entries with ASCII letters in any case; from the first
// component that exists in no spelling on, the rest is kept as given (a new file takes the given
// spelling). A trailing '/' is kept. Never fails. A folder found in another spelling is
// remembered: the files looked for in it afterwards cost no walk of their path.
std::string ResolvePath(std::string_view cp932Path);
// The same, with what the resolved path names as lstat gives it in *st; *found false when it
// names nothing. A path that exists as given costs one lstat in all.
std::string ResolvePath(std::string_view cp932Path, struct stat* st, bool* found);
// The CP932 path as the disk spells it (ResolvePath's spelling): the name a box shows the user, and
// the base of a name made beside the file.
std::string SpeltOnDisk(std::string_view cp932Path);

// How many paths were not found as given and looked for in other spellings, and how many of those
// looks walked a folder path component by component, since the program started.
struct PathLookups {
  std::size_t respelt = 0;
  std::size_t foldersWalked = 0;
};
PathLookups PathLookupsSoFar();

// The folder part of a file-system path, without the trailing '/' ("." for a bare name, "/" for
// a name in the root).
std::string ParentOfPath(const std::string& fsPath);

// The path without its trailing '/'s ("/" stays as it is).
std::string WithoutTrailingSlash(std::string path);

// The last component of a path (what follows its last '/').
std::string_view LastPathComponent(std::string_view path);
