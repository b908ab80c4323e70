// The undo log of one dictionary maintenance or dictionary update: the data files it moves and
// deletes, the trend lines, the groups and the dictionary files it rewrites are one change. Before each step the log
// names what the step undoes (a move, a file kept aside, a file that did not exist), so that a run
// that ends before its commit is rolled back at the next start, and one that ended after it is
// completed there.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "platform/win/types.h"

class MaintChangeLog {
 public:
  // The log file of a system folder (ending in '/').
  static std::string PathIn(const char* systemFolder);

  enum Kind { kMaintenance, kDictionaryUpdate };

  // Opens the log of this run (written safely before anything changes): false when it cannot be
  // written, and the run then changes its files without one. The kind is logged, so that the
  // start can say which run it settled.
  bool Begin(const char* systemFolder, Kind kind = kMaintenance);
  bool IsOpen() const { return !path_.empty(); }

  // Moves a file, the move logged first: MoveFile's result.
  BOOL Move(const std::string& from, const std::string& to);
  // Deletes a file by setting it aside until the commit: TRUE, or FALSE with the last error (a
  // missing file gives ERROR_FILE_NOT_FOUND as DeleteFile would).
  BOOL Remove(const std::string& path);
  // A file about to be rewritten (or made): a copy is kept aside until the commit, or its absence
  // is logged. Once per path and run; false when the copy could not be kept.
  bool WillChange(const std::string& path);

  // Every step of the run is done: logs the commit, then drops what was kept aside and the log.
  void Commit();

 private:
  bool Append(const std::string& line);
  std::string HeldName(const std::string& path) const;

  std::string path_;
  std::string text_;
  std::set<std::string> kept_;
  int steps_ = 0;
};

// What the start found of a maintenance (or a dictionary update) that did not end.
enum class MaintRecovery { kNone, kCompleted, kRolledBack, kFailed, kUpdateCompleted, kUpdateRolledBack };

// Completes (after its commit) or rolls back (before it) the maintenance whose log the system
// folder holds, and removes the log; kFailed when a step could not be undone (the log then stays
// for the next start). Running it again after a kill of its own finishes the same work.
MaintRecovery RecoverMaintenance(const char* systemFolder);

// Tells the user what RecoverMaintenance did; nothing for kNone.
void ShowMaintRecovery(MaintRecovery recovery);
