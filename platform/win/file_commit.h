// The one way a writer of many files puts them in place: each file's new content closed in a
// temporary beside it, one sync of their file systems, the renames, one sync of those. A power cut
// leaves every file old or new, and none is renamed over before its data is on disk.
#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <vector>

#include "platform/win/temp_file.h"

// What a commit tells as it goes, on the thread it runs on.
class CommitSteps {
 public:
  virtual ~CommitSteps() = default;
  // Before the first file: the steps to come, two for each file (its new content written beside
  // it, then its rename over the old one), one for a file prepared already.
  virtual void Begin(std::size_t steps) = 0;
  virtual void Step() = 0;
};

class FileCommit {
 public:
  // files: how many Add will be called for, and prepared how many AddPrepared, for the steps; steps
  // may be null.
  FileCommit(std::size_t files, CommitSteps* steps, std::size_t prepared = 0);
  // The temporaries not put in place are removed.
  ~FileCommit() = default;
  FileCommit(const FileCommit&) = delete;
  FileCommit& operator=(const FileCommit&) = delete;

  // The temporary of the next file, named name in what Finish leaves unplaced, in cp932Folder,
  // for the caller to write and close; one step.
  TempFileBeside& Add(std::string name, std::string cp932Folder);
  // The last file added could not be prepared: it is left out, and keeps its old content.
  void DropLast();
  // A file whose new content the writer prepared already, in temp.
  void AddPrepared(std::string name, std::string cp932Folder, TempFileBeside temp);
  // A folder the writer changed in another way, synced with the files' data before any rename.
  void AlsoSync(std::string cp932Folder);
  // A descriptor closed once the files are in place and on disk, on a thread of its own: the write
  // lock of a file replaced, whose close frees the old file. Freeing thousands of them takes the
  // kernel longer than their renames and both syncs together, and nobody needs to wait for it.
  void CloseWhenPlaced(int fd);
  std::size_t Size() const { return files_.size(); }

  // The first sync, the renames (a step each) and the second sync: true when every file added is
  // in place and on disk. Otherwise false, and the names of the files left old are added to
  // unplaced when given: every one when the first sync fails, when nothing is put in place.
  bool Finish(std::vector<std::string>* unplaced);

 private:
  struct File {
    std::string name;
    std::string folder;
    TempFileBeside temp;
  };
  CommitSteps* steps_;
  std::deque<File> files_;
  std::vector<std::string> alsoSynced_;
  std::vector<int> toClose_;
};
