/*
 * Chooses the user's runtime and settings folders from environment variables, with fallbacks.
 * CheckRuntimeFolder picks, creates and judges the runtime folder; GetRuntimeFolder turns its
 * verdict into a last error, and ProvideSessionRuntimeFolder adds a subfolder to that result and
 * sets the environment from it. The settings path is only worked out, with nothing created or
 * checked on disk.
 */
#include "platform/win/runtime_dir.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

#include "platform/win/error.h"

namespace {

std::string FromEnv(const char* name) {
  const char* v = std::getenv(name);
  return v != nullptr ? std::string(v) : std::string();
}

// The size test keeps a lone "/": "/run/x//" becomes "/run/x", "//" becomes "/".
void DropTrailingSlashes(std::string& dir) {
  while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
}

std::string HomeFolder() {
  std::string home = FromEnv("HOME");
  if (!home.empty()) return home;
  std::vector<char> buf(16384);
  passwd pw{};
  passwd* found = nullptr;
  // A user without an entry gives 0 with found null, so both are tested. pw_dir points into buf
  // and is copied out by the return.
  if (getpwuid_r(getuid(), &pw, buf.data(), buf.size(), &found) == 0 && found != nullptr &&
      found->pw_dir != nullptr) {
    return found->pw_dir;
  }
  return {};
}

// Creates every missing component of path with mode 0700; the errno of a failure, else 0.
int MakeFolders(const std::string& path) {
  // Starts at 1 so the leading '/' is not tried as a folder: "/tmp/a" tries "/tmp" at 4, then
  // "/tmp/a" at 6, the end.
  for (std::size_t pos = 1; pos <= path.size(); ++pos) {
    if (pos != path.size() && path[pos] != '/') continue;
    std::string part = path.substr(0, pos);
    if (mkdir(part.c_str(), 0700) == 0) {
      // The umask may have taken bits the owner needs; the folder is the owner's alone.
      chmod(part.c_str(), 0700);
    } else if (errno != EEXIST) {
      return errno;
    }
  }
  return 0;
}

bool MadeFolders(const std::string& path) {
  const int error = MakeFolders(path);
  if (error != 0) SetLastError(ErrorFromErrno(error));
  return error == 0;
}

}  // namespace

RuntimeFolderCheck CheckRuntimeFolder() {
  RuntimeFolderCheck check;
  std::string dir = FromEnv("TESVANE_RUNTIME_DIR");
  if (dir.empty()) {
    std::string xdg = FromEnv("XDG_RUNTIME_DIR");
    dir = xdg.empty() ? "/tmp/tesvane-" + std::to_string(getuid()) : xdg + "/tesvane";
  }
  // lstat would follow a link named with a trailing '/', so the slashes go first.
  DropTrailingSlashes(dir);
  check.folder = dir;
  // lstat, not stat: in a shared /tmp another user could have planted a link to a folder of theirs.
  struct stat st {};
  // Every look-up of a window passes here: the folder is made only when it is not there.
  if (lstat(dir.c_str(), &st) != 0) {
    check.error = MakeFolders(dir);
    // Fills st for the folder just made; the tests below read it only when error is 0.
    if (check.error == 0 && lstat(dir.c_str(), &st) != 0) check.error = errno;
  }
  if (check.error != 0) {
    check.fault = RuntimeFolderFault::kNotCreated;
  } else if (!S_ISDIR(st.st_mode)) {
    check.fault = RuntimeFolderFault::kNotAFolder;
  } else if (st.st_uid != getuid()) {
    check.fault = RuntimeFolderFault::kOtherOwner;
  } else if ((st.st_mode & 07777) != 0700) {
    // An exact match: 0755 is refused, and so are 0500 and 01700.
    check.fault = RuntimeFolderFault::kOpenToOthers;
    check.mode = st.st_mode & 07777;
  }
  return check;
}

bool GetRuntimeFolder(std::string& path) {
  const RuntimeFolderCheck check = CheckRuntimeFolder();
  if (check.fault == RuntimeFolderFault::kNotCreated) {
    SetLastError(ErrorFromErrno(check.error));
    return false;
  }
  if (check.fault != RuntimeFolderFault::kNone) {
    SetLastError(ERROR_ACCESS_DENIED);
    return false;
  }
  path = check.folder;
  return true;
}

bool ProvideSessionRuntimeFolder() {
  if (!FromEnv("XDG_RUNTIME_DIR").empty()) return true;
  std::string runtime;
  if (!GetRuntimeFolder(runtime)) return false;
  const std::string session = runtime + "/qt";
  if (!MadeFolders(session)) return false;
  // Set only after the look-up above, which could choose another folder once XDG_RUNTIME_DIR has
  // changed. The 0 leaves a value already present alone.
  setenv("TESVANE_RUNTIME_DIR", runtime.c_str(), 0);
  setenv("XDG_RUNTIME_DIR", session.c_str(), 1);
  return true;
}

bool GetSettingsFolder(std::string& path) {
  std::string dir = FromEnv("TESVANE_CONFIG_DIR");
  if (dir.empty()) {
    std::string xdg = FromEnv("XDG_CONFIG_HOME");
    if (!xdg.empty()) {
      dir = xdg + "/tesvane";
    } else {
      std::string home = HomeFolder();
      // Reached when both variables are unset or empty and neither HOME nor the user's entry gives
      // a folder; path stays unchanged.
      if (home.empty()) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return false;
      }
      dir = home + "/.config/tesvane";
    }
  }
  DropTrailingSlashes(dir);
  path = dir;
  return true;
}
