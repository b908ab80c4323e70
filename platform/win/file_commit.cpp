/*
 * Gathers files and their temporaries, then Finish syncs, renames in the order added and syncs
 * again. Progress is shared out: Add reports the writing, Finish the renames. Finish empties the
 * lists whatever its result.
 */
#include "platform/win/file_commit.h"

#include <unistd.h>

#include <set>
#include <thread>
#include <utility>

#include "platform/win/safe_write.h"

FileCommit::FileCommit(std::size_t files, CommitSteps* steps, std::size_t prepared) : steps_(steps) {
  // Three files to add and one prepared give 2 * 3 + 1 = 7: three steps from Add, four from
  // Finish.
  if (steps_ != nullptr) steps_->Begin(2 * files + prepared);
}

TempFileBeside& FileCommit::Add(std::string name, std::string cp932Folder) {
  if (steps_ != nullptr) steps_->Step();
  File& file = files_.emplace_back();
  file.name = std::move(name);
  file.folder = std::move(cp932Folder);
  // Adding to the end of a deque moves no element, so this reference outlasts later Adds.
  return file.temp;
}

void FileCommit::DropLast() { files_.pop_back(); }

void FileCommit::AddPrepared(std::string name, std::string cp932Folder, TempFileBeside temp) {
  File& file = files_.emplace_back();
  file.name = std::move(name);
  file.folder = std::move(cp932Folder);
  file.temp = std::move(temp);
}

void FileCommit::AlsoSync(std::string cp932Folder) { alsoSynced_.push_back(std::move(cp932Folder)); }

void FileCommit::CloseWhenPlaced(int fd) { toClose_.push_back(fd); }

bool FileCommit::Finish(std::vector<std::string>* unplaced) {
  // A set, so a folder shared by many files is passed on once.
  std::set<std::string> folders(alsoSynced_.begin(), alsoSynced_.end());
  for (const File& file : files_) folders.insert(file.folder);
  const std::vector<std::string> synced(folders.begin(), folders.end());
  bool whole = true;
  if (!synced.empty() && !SyncFileSystemsOf(synced)) {
    // Nothing is put in place when the data may not be on disk: every file stays old.
    if (unplaced != nullptr) {
      for (const File& file : files_) unplaced->push_back(file.name);
    }
    whole = false;
  } else {
    for (File& file : files_) {
      if (steps_ != nullptr) steps_->Step();
      // A failed rename does not stop the ones after it.
      if (!file.temp.Place(false, false)) {
        whole = false;
        if (unplaced != nullptr) unplaced->push_back(file.name);
      }
    }
    // The renames are done by now, so a failure here returns false without adding names to
    // unplaced.
    if (!files_.empty() && !SyncFileSystemsOf(synced)) whole = false;
  }
  files_.clear();
  if (!toClose_.empty()) {
    std::thread([fds = std::move(toClose_)] {
      for (const int fd : fds) close(fd);
    }).detach();
    toClose_.clear();
  }
  return whole;
}
