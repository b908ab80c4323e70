/*
 * Keeps one tree in memory in step with the registry file. A read goes through Refresh, which
 * parses the file only when its identity changed; a change goes through Begin (lock, refresh), the
 * callback, and End (save if dirty, unlock). A batch holds the same Begin and End open around many
 * calls, and a depth counter makes the inner ones join it. The mutex must be held around Refresh,
 * Begin, End and every use of the tree.
 */
#include "platform/win/registry_store.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <mutex>

#include "platform/win/error.h"
#include "platform/win/read_to_end.h"
#include "platform/win/runtime_dir.h"
#include "platform/win/temp_file.h"

namespace {

class Store {
 public:
  // Recursive, because a batch holds it from its constructor to Commit while its own thread goes
  // on calling ReadRegistry and ChangeRegistry.
  std::recursive_mutex mutex;

  void SetFolder(std::string_view folder) {
    std::lock_guard<std::recursive_mutex> hold(mutex);
    folderOverride_ = folder;
    loaded_ = false;
  }

  // Empty when there is no settings folder; Refresh and Lock turn that into ERROR_PATH_NOT_FOUND.
  std::string FilePath() {
    std::string folder = folderOverride_;
    if (folder.empty() && !GetSettingsFolder(folder)) return {};
    return folder + "/registry.txt";
  }

  // Reads the file again when it changed since it was read (every save renames a new file into
  // place, so its identity changes with its content).
  LONG Refresh() {
    std::string path = FilePath();
    if (path.empty()) return Forget(ERROR_PATH_NOT_FOUND);
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
      // A file that does not exist yet is an empty registry, not an error. The tree is reset only
      // when this state is new for the path.
      if (errno != ENOENT) return Forget(ErrorFromErrno(errno));
      if (!(loaded_ && missing_ && path_ == path)) tree = RegistryTree();
      loaded_ = true;
      missing_ = true;
      path_ = path;
      return ERROR_SUCCESS;
    }
    struct stat st;
    // Taken from the descriptor and before reading, so the identity belongs to the file that is
    // read even if another is renamed into place meanwhile.
    fstat(fd, &st);
    if (loaded_ && !missing_ && path_ == path && SameFile(st)) {
      close(fd);
      return ERROR_SUCCESS;
    }
    std::string text;
    if (int err = ReadToEnd(fd, text)) {
      close(fd);
      return Forget(ErrorFromErrno(err));
    }
    close(fd);
    tree = RegistryTree::Parse(text);
    Remember(path, st);
    return ERROR_SUCCESS;
  }

  // Starts a locked read-modify-write; nested calls join the outer one.
  LONG Begin() {
    // The depth goes up even when Begin fails, so every Begin needs its End. A nested call gets
    // the outer one's result without locking again.
    if (depth_++ > 0) return beginError_;
    dirty_ = false;
    beginError_ = Lock();
    // Refreshing after the lock is taken brings in what another process saved while this one
    // waited; otherwise the save would overwrite it.
    if (beginError_ == ERROR_SUCCESS) beginError_ = Refresh();
    return beginError_;
  }

  void MarkChanged() { dirty_ = true; }
  bool InBatch() const { return depth_ > 0; }

  // Ends a read-modify-write: the outermost saves what changed and releases the lock.
  LONG End() {
    if (--depth_ > 0) return beginError_;
    LONG result = beginError_;
    if (result == ERROR_SUCCESS && dirty_) result = Save();
    if (result != ERROR_SUCCESS) loaded_ = false;  // memory may hold what the file does not
    if (lockFd_ >= 0) close(lockFd_);  // releases the flock
    lockFd_ = -1;
    return result;
  }

  RegistryTree tree;

 private:
  // Drops the old keys, so that a failed read shows no stale values, and makes the next Refresh
  // try again.
  LONG Forget(LONG error) {
    tree = RegistryTree();
    loaded_ = false;
    return error;
  }

  // An inode number can be used again after a rename has freed it, so size and modification time
  // are compared too.
  bool SameFile(const struct stat& st) const {
    return st.st_dev == dev_ && st.st_ino == ino_ && st.st_size == size_ &&
           st.st_mtim.tv_sec == mtime_.tv_sec && st.st_mtim.tv_nsec == mtime_.tv_nsec;
  }

  void Remember(const std::string& path, const struct stat& st) {
    path_ = path;
    loaded_ = true;
    missing_ = false;
    dev_ = st.st_dev;
    ino_ = st.st_ino;
    size_ = st.st_size;
    mtime_ = st.st_mtim;
  }

  LONG Lock() {
    std::string path = FilePath();
    if (path.empty()) return ERROR_PATH_NOT_FOUND;
    std::string folder = path.substr(0, path.rfind('/'));
    // With an error code nothing is thrown; a folder that could not be made shows as a failed open
    // below. Only a newly created folder has its mode set.
    std::error_code ec;
    // The folder holds the user's settings: the owner's alone.
    if (std::filesystem::create_directories(folder, ec)) chmod(folder.c_str(), 0700);
    // The lock sits on a file of its own because each save replaces registry.txt: a lock on the
    // replaced file would not hold back a process that opens the new one.
    lockFd_ = open((folder + "/registry.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (lockFd_ < 0) return ErrorFromErrno(errno);
    while (flock(lockFd_, LOCK_EX) != 0) {
      if (errno == EINTR) continue;
      LONG error = ErrorFromErrno(errno);
      close(lockFd_);
      lockFd_ = -1;
      return error;
    }
    return ERROR_SUCCESS;
  }

  LONG Save() {
    std::string path = FilePath();
    std::string text = tree.Serialize();
    TempFileBeside temp;
    if (!temp.Create(path) || !temp.Write(text.data(), text.size()) || !temp.Commit(true, false)) {
      return static_cast<LONG>(GetLastError());
    }
    // Remembering the identity of the file just written keeps the next Refresh from parsing it
    // again. If stat fails, the old identity stays and the file is read anew.
    struct stat st;
    if (stat(path.c_str(), &st) == 0) Remember(path, st);
    return ERROR_SUCCESS;
  }

  std::string folderOverride_;
  std::string path_;
  bool loaded_ = false;
  bool missing_ = false;
  dev_t dev_ = 0;
  ino_t ino_ = 0;
  off_t size_ = 0;
  struct timespec mtime_ = {};
  int lockFd_ = -1;
  int depth_ = 0;
  bool dirty_ = false;
  LONG beginError_ = ERROR_SUCCESS;
};

Store& TheStore() {
  static Store store;
  return store;
}

}  // namespace

void SetRegistryFolder(std::string_view fsFolder) { TheStore().SetFolder(fsFolder); }

std::string RegistryFilePath() {
  std::lock_guard<std::recursive_mutex> hold(TheStore().mutex);
  return TheStore().FilePath();
}

LONG ReadRegistry(const std::function<void(RegistryTree&)>& read) {
  Store& store = TheStore();
  std::lock_guard<std::recursive_mutex> hold(store.mutex);
  // Inside a batch the file is locked and the tree is current.
  LONG error = store.InBatch() ? ERROR_SUCCESS : store.Refresh();
  // Runs after an error too, so read must cope with an empty tree.
  read(store.tree);
  return error;
}

LONG ChangeRegistry(const std::function<bool(RegistryTree&)>& change) {
  Store& store = TheStore();
  std::lock_guard<std::recursive_mutex> hold(store.mutex);
  LONG error = store.Begin();
  // The callback is skipped when Begin failed, but End still runs to balance the depth. Within a
  // batch the change is visible to later reads at once, while a save error appears only from the
  // batch's Commit.
  if (error == ERROR_SUCCESS && change(store.tree)) store.MarkChanged();
  LONG end = store.End();
  return error != ERROR_SUCCESS ? error : end;
}

RegistryBatch::RegistryBatch() {
  // Locked by hand because the lock outlives this constructor; the batch must therefore end on the
  // thread that made it. An error of Begin is kept and comes back from Commit.
  TheStore().mutex.lock();
  TheStore().Begin();
}

RegistryBatch::~RegistryBatch() { Commit(); }

LONG RegistryBatch::Commit() {
  if (!open_) return ERROR_SUCCESS;
  // Cleared first, so a second Commit, or the destructor after one, neither ends nor unlocks
  // twice.
  open_ = false;
  LONG result = TheStore().End();
  TheStore().mutex.unlock();
  return result;
}
