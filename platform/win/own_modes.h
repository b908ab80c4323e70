// The modes of the program's own files and folders: the user's alone, whatever the umask, since
// they hold the user's trades, passwords and settings.
#pragma once

#include <sys/stat.h>

#include <map>
#include <string>

constexpr mode_t kOwnFileMode = 0600;
constexpr mode_t kOwnFolderMode = 0700;

// The mode of a file written over the regular file of stat replaced (null: a new file): the
// stricter of its own mode and kOwnFileMode.
inline mode_t OwnFileMode(const struct stat* replaced) {
  return replaced == nullptr ? kOwnFileMode : replaced->st_mode & kOwnFileMode;
}

// Whether the files a writer creates in a folder (a file-system path) take exactly the mode they
// are opened with, so that no change of mode need follow: the process's umask leaves the user's
// own bits and the folder has no default ACL. Each folder is looked at once in the life of the
// object, for a writer of many files in a few folders; false where it cannot be told.
class CreatedModes {
 public:
  bool KeptIn(const std::string& fsFolder);

 private:
  int umask_ = -2;  // -2 not read yet, -1 unknown
  std::map<std::string, bool> folders_;
};
