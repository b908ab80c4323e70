// The modes of files and folders, whatever the umask: what the program writes for its user is the
// user's alone, since it holds the user's trades, passwords and settings; what ships with the
// program (its folder: the programs, system files, queries and pictures) is read by every account
// of the machine, since one install serves them all.
#pragma once

#include <sys/stat.h>

#include <map>
#include <string>

constexpr mode_t kOwnFileMode = 0600;
constexpr mode_t kOwnFolderMode = 0700;
constexpr mode_t kShippedFileMode = 0644;
constexpr mode_t kShippedProgramMode = 0755;
constexpr mode_t kShippedFolderMode = 0755;

// Gives the folder at fsFolder (a file-system path) and every file in it the shipped mode: a
// file its owner may run stays a program. False when one could not take it (errno tells why).
bool ShipFolder(const std::string& fsFolder);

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
