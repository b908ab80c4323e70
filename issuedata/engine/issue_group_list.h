// The issue groups: the six built-in groups (all issues, or one market's) and the group files of
// the system folder. The one name list feeds the frame's group selector; loading a group rebuilds
// CurrentGroupList.
#pragma once

#include <string>

#include "platform/win/types.h"

constexpr int kMaxGroupNames = 1000;
constexpr int kGroupNameBytes = 128;  // a name's buffer, terminator included
constexpr int kBuiltInGroups = 6;

// The built-in groups' names, also the selector's texts, in list order.
extern const char* const kBuiltInGroupNames[kBuiltInGroups];

class CIssueGroupList {
 public:
  CIssueGroupList() = default;
  // Frees every name buffer.
  virtual ~CIssueGroupList();
  CIssueGroupList(const CIssueGroupList&) = delete;
  CIssueGroupList& operator=(const CIssueGroupList&) = delete;

  // Clears the list, adds "全銘柄" and "東証１部 (１)", the built-in groups of the managed markets
  // 1, 2, 3 and 5, then the title of every plain "*.mgr" file of the system folder (read-only,
  // hidden, system and temporary files and folders skipped). Stops when the list is full or after
  // 1000 files were examined.
  void Enumerate();
  // The number of names held.
  SHORT GetCount() const { return count_; }
  // Copies the name of a slot into out (kGroupNameBytes bytes): 1, or 0 for an empty slot.
  DWORD GetName(SHORT index, char* out) const;
  // 1 when the name is held afterwards (an equal name is not added twice); 0 when the list holds
  // 1000 names or the name does not fit its buffer.
  DWORD AddName(const char* name);
  // Frees every name buffer; count 0.
  void Clear();

  // Copies the name and loads that group (LoadGroup).
  DWORD SelectGroup(const std::string& name, DWORD markMode);
  // Makes a group current, CurrentGroupName included. markMode 1 lists every coded issue and marks
  // the group's members, 0 lists only the members, unmarked. 1 when done, also when the user chose
  // to keep the marks of the current group; 0 when the group file could not be read (the list
  // then holds the previous issues unmarked and CurrentGroupName stays).
  DWORD LoadGroup(const char* name, DWORD markMode);

 private:
  WORD count_ = 0;
  char* names_[kMaxGroupNames] = {};  // allocated on first use, reused until Clear
};

extern CIssueGroupList g_issueGroupList;

// Builds CurrentGroupList for built-in group index (0 all coded issues, 1-5 the markets 0, 1, 2,
// 3 and 5 as they lie in the table); an index outside 0-5 gives an empty list.
void BuildMarketGroup(SHORT index, DWORD markMode);

// The temporary group that keeps the current group across a dictionary maintenance.
constexpr char kMaintGroupFileName[] = "Grp@mnt$";

// After a maintenance commit: the current group built again (a built-in one) or read back from
// "Grp@mnt$", saved under its own name without the issues that left the dictionary (the number
// told); a temporary that cannot be read gives all issues. "Grp@mnt$" is deleted, the list cut
// to the coded issues and the position set to the issue of code and market (else 0).
void RestoreCurrentGroup(WORD code, BYTE market);
