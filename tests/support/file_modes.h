// The modes of a test's files: what a file's are, and a folder's default ACL, which new files in it
// take instead of the umask's bits.
#pragma once

#include <sys/stat.h>
#include <sys/xattr.h>

#include <cstdint>
#include <string>

// The permission bits of the file at path; 0 when there is none.
inline mode_t ModeOf(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

// A default ACL of the owner's, the group's and the others' permissions (each 0 to 7); false
// where the file system keeps no ACLs.
inline bool SetDefaultAcl(const std::string& folder, std::uint16_t user, std::uint16_t group, std::uint16_t other) {
  // The ACL's binary form: a version, then tag, permissions and id of each entry.
  struct Entry {
    std::uint16_t tag, perm;
    std::uint32_t id;
  };
  struct {
    std::uint32_t version = 2;
    Entry entries[3];
  } acl{2, {{0x01, user, ~0u}, {0x04, group, ~0u}, {0x20, other, ~0u}}};
  return setxattr(folder.c_str(), "system.posix_acl_default", &acl, sizeof acl, 0) == 0;
}
