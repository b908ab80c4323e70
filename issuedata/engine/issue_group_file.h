// Group files "<name>.mgr" of the system folder: a magic, then per issue its market and code, in
// the group's display order.
#pragma once

#include <cstddef>
#include <string>

#include "platform/win/types.h"

constexpr char kIssueGroupMagic[] = "VTR_Group ";  // stored without its terminator

struct IssueGroupFile {
  char magic[10];
  // followed by (file length - 10) / 4 IssueGroupFileEntry
};
static_assert(sizeof(IssueGroupFile) == 10);

struct IssueGroupFileEntry {
  WORD market;
  WORD code;
};
static_assert(sizeof(IssueGroupFileEntry) == 4);
static_assert(offsetof(IssueGroupFileEntry, code) == 2);

constexpr WORD kGroupReadFailed = 0xFFFF;

// The group file's path: the system folder, the name and ".mgr".
std::string GroupFilePath(const char* name);

// Builds CurrentGroupList from a group file, matching issues by code and market among the coded
// issues: the number of entries that match no issue, or 0xFFFF after showing the read error (the
// list then unchanged). A file of another magic is reported and read as empty.
WORD ReadGroupFile(const char* name, DWORD markMode);
// Writes the marked entries of the current group as the group file, safely: 1, or 0 after showing
// the error (the previous file then stays).
DWORD WriteGroupFile(const char* name);
// WriteGroupFile of a string's name.
DWORD SaveGroupFile(const std::string& name);
