// A batch of price-file writes: while one is open, a price file changed through a write handle is
// kept in memory when its handle closes, together with its write lock, and written once, whole and
// safely, when the batch ends. Jobs that run back to back over every issue (the day's import, the
// weekly and monthly bars) then read and write each file once instead of once per job, and each
// job still sees, reports and leaves what it would alone: opening a kept file, for reading or
// writing, takes the kept copy, and every file is either the old one or the newest one (a batch
// that is never ended leaves them all old).
//
// One batch is open at a time; a batch made while one is open does nothing, and the open one
// writes its files. A file stays open (its lock) while it is kept, so a batch keeps at most a number of files
// that the process's open-file limit allows; past it, files are written at their close as without
// a batch.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "libs/pricebase/kept_price_files.h"
#include "platform/win/file_commit.h"
#include "platform/win/types.h"

class PriceFileBatch {
 public:
  PriceFileBatch();
  // Ends the batch when Commit has not.
  ~PriceFileBatch();
  PriceFileBatch(const PriceFileBatch&) = delete;
  PriceFileBatch& operator=(const PriceFileBatch&) = delete;

  // Writes every kept file: each one's new content beside it, one sync of their file system, the
  // renames over the old files and one sync of those, so that a power cut leaves each file old or
  // new. 0, or the first failure (-24 disk full, -25 another write failure), whose file keeps its
  // previous contents; the other files are written all the same, unless the first sync fails
  // (-25): then every file stays as it was. The paths of the files that were not written are added
  // to unwritten when given. 0 for a batch made while another was open. Later closes write at once.
  // May run on another thread than the batch's jobs once they have ended; steps, when given, is
  // told of each file written and each put in place.
  SHORT Commit(std::vector<std::string>* unwritten = nullptr, CommitSteps* steps = nullptr);

  // Commit in halves, for a commit that puts other files in place with these: End ends the batch
  // (later closes write at once) and gives the number of files kept; PrepareInto adds each one's new
  // content to the commit, and gives 0 or the first failure, whose file is added to unwritten. The
  // commit's Finish then puts them in place.
  std::size_t End();
  SHORT PrepareInto(FileCommit& commit, std::vector<std::string>* unwritten);

 private:
  bool outer_;
  bool ended_ = false;
  std::map<std::string, KeptPriceFile> files_;
  std::vector<std::string> folders_;
};

// Leaves a data job's sync of a folder to the open batch, whose first sync at its end covers it:
// false when no batch is open, and the job syncs the folder itself.
bool DeferSyncToPriceFileBatch(const char* folder);
