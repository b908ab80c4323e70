// The modes of the program's own files and folders: the user's alone, whatever the umask, since
// they hold the user's trades, passwords and settings.
#pragma once

#include <sys/stat.h>

constexpr mode_t kOwnFileMode = 0600;
constexpr mode_t kOwnFolderMode = 0700;

// The mode of a file written over the regular file of stat replaced (null: a new file): the
// stricter of its own mode and kOwnFileMode.
inline mode_t OwnFileMode(const struct stat* replaced) {
  return replaced == nullptr ? kOwnFileMode : replaced->st_mode & kOwnFileMode;
}
