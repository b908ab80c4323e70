/*
 * Keeps one small file per published window in a folder that the user's processes share, so that
 * one process can find another's window by class and title and learn who owns it. Searches go
 * through ForEachLiveRecord, which also deletes the records of ended processes as it meets them. A
 * record counts only while its pid still has the start time stored with it. Beside the files,
 * Published() holds this process's own handles under g_publishedMutex; on publishing, a handle
 * enters the set before its file appears, and on removal it leaves after the file.
 */
#include "platform/win/window_records.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/win/clock.h"
#include "platform/win/error.h"
#include "platform/win/ipc_link.h"
#include "platform/win/le_bytes.h"
#include "platform/win/process.h"
#include "platform/win/runtime_dir.h"
#include "platform/win/text.h"

namespace {

constexpr char kMagic[4] = {'T', 'W', 'R', '1'};
// A class name or title longer than this is no record of ours.
constexpr std::uint32_t kMaxTextLength = 4096;

// pid and start together name one process, since the system may give the same pid to a later one.
struct WindowRecord {
  HWND hwnd = 0;
  pid_t pid = 0;
  std::uint64_t start = 0;
  std::string className;
  std::string title;
};

// The records' folder, made once per runtime folder: every post looks at a record.
bool RecordFolder(std::string& folder) {
  static std::mutex mutex;
  static std::string cachedFor, cached;
  const char* env = std::getenv("TESVANE_RUNTIME_DIR");
  const std::string key = env != nullptr ? env : "";
  std::lock_guard lock(mutex);
  // The cache holds for one value of the environment variable; when that changes, the folder is
  // looked up and made again.
  if (!cached.empty() && cachedFor == key) {
    folder = cached;
    return true;
  }
  std::string runtime;
  if (!GetRuntimeFolder(runtime)) return false;
  folder = runtime + "/windows";
  if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
    SetLastError(ErrorFromErrno(errno));
    return false;
  }
  // Remembered only after the folder is known to exist, so a failed attempt is tried again on the
  // next call.
  cachedFor = key;
  cached = folder;
  return true;
}

// Eight hex digits with leading zeros, so 0x10400 becomes "00010400". The fixed width makes the
// order of the names the order of the handles, and ForEachLiveRecord picks out records by this
// length.
std::string RecordName(HWND hwnd) {
  char name[16];
  std::snprintf(name, sizeof name, "%08x", static_cast<unsigned>(hwnd));
  return name;
}

std::vector<unsigned char> Encode(const WindowRecord& r) {
  std::vector<unsigned char> out(sizeof(WindowRecordHeader) + r.className.size() + r.title.size());
  unsigned char* p = out.data();
  std::memcpy(p, kMagic, 4);
  StoreLe32(p + offsetof(WindowRecordHeader, hwnd), r.hwnd);
  StoreLe32(p + offsetof(WindowRecordHeader, pid), static_cast<std::uint32_t>(r.pid));
  StoreLe32(p + offsetof(WindowRecordHeader, startLow), static_cast<std::uint32_t>(r.start));
  StoreLe32(p + offsetof(WindowRecordHeader, startHigh), static_cast<std::uint32_t>(r.start >> 32));
  StoreLe32(p + offsetof(WindowRecordHeader, classLength), static_cast<std::uint32_t>(r.className.size()));
  StoreLe32(p + offsetof(WindowRecordHeader, titleLength), static_cast<std::uint32_t>(r.title.size()));
  std::memcpy(p + sizeof(WindowRecordHeader), r.className.data(), r.className.size());
  std::memcpy(p + sizeof(WindowRecordHeader) + r.className.size(), r.title.data(), r.title.size());
  return out;
}

// A record that does not parse fully (a damaged or foreign file) is no record.
bool Decode(const std::vector<unsigned char>& in, WindowRecord* r) {
  if (in.size() < sizeof(WindowRecordHeader) || std::memcmp(in.data(), kMagic, 4) != 0) return false;
  const unsigned char* p = in.data();
  std::uint32_t classLength = LoadLe32(p + offsetof(WindowRecordHeader, classLength));
  std::uint32_t titleLength = LoadLe32(p + offsetof(WindowRecordHeader, titleLength));
  // The lengths must account for the whole file, with no byte missing or left over. Each is capped
  // before the sum is formed, so the sum stays small.
  if (classLength > kMaxTextLength || titleLength > kMaxTextLength ||
      in.size() != sizeof(WindowRecordHeader) + classLength + titleLength) {
    return false;
  }
  r->hwnd = LoadLe32(p + offsetof(WindowRecordHeader, hwnd));
  r->pid = static_cast<pid_t>(LoadLe32(p + offsetof(WindowRecordHeader, pid)));
  r->start = LoadLe32(p + offsetof(WindowRecordHeader, startLow)) |
             (static_cast<std::uint64_t>(LoadLe32(p + offsetof(WindowRecordHeader, startHigh))) << 32);
  const char* text = reinterpret_cast<const char*>(p + sizeof(WindowRecordHeader));
  r->className.assign(text, classLength);
  r->title.assign(text + classLength, titleLength);
  // A pid of 0 or below must not get through: EndWindowOwner hands the pid to kill, where such
  // values address process groups instead of one process.
  return r->hwnd != 0 && r->pid > 0;
}

bool ReadRecord(const std::string& path, WindowRecord* r) {
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return false;
  // One byte more than the largest valid record. A file that is too long then shows a size that
  // Decode refuses, instead of being cut to one that might fit.
  std::vector<unsigned char> bytes(sizeof(WindowRecordHeader) + 2 * kMaxTextLength + 1);
  std::size_t got = 0;
  for (;;) {
    ssize_t n = read(fd, bytes.data() + got, bytes.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
    if (got == bytes.size()) break;
  }
  close(fd);
  bytes.resize(got);
  return Decode(bytes, r);
}

// Whether the record's owner still runs, asking each process once per call.
class LivenessCache {
 public:
  bool Alive(const WindowRecord& r) {
    auto it = starts_.find(r.pid);
    if (it == starts_.end()) {
      std::uint64_t start = 0;
      // 0 stands for a process that could not be asked, and it is cached as well, so several
      // windows of an ended process cost one question.
      it = starts_.emplace(r.pid, ProcessStartTime(r.pid, &start) ? start : 0).first;
    }
    // With a record of pid 500 and start 1000, a pid 500 that now reports 9000 is another process
    // and the record is dead. The test against 0 keeps a record with start 0 from matching a
    // process that is gone.
    return it->second != 0 && it->second == r.start;
  }

 private:
  std::unordered_map<pid_t, std::uint64_t> starts_;
};

// Removes a record whose process has gone, and the socket it left behind.
void Forget(const std::string& path, const WindowRecord& r) {
  unlink(path.c_str());
  RemoveStaleMessageSocket(r.pid);
}

// Calls visit(record) for every record of a running process until it returns true.
template <typename Visit>
bool ForEachLiveRecord(Visit visit) {
  std::string folder;
  if (!RecordFolder(folder)) return false;
  DIR* dir = opendir(folder.c_str());
  if (dir == nullptr) return false;
  // The names are collected and the folder closed before any record is handled, because Forget and
  // the visitor may delete files while the loop below runs.
  std::vector<std::string> names;
  while (dirent* e = readdir(dir)) {
    // Record names have exactly eight characters, which leaves out "." and ".." and the ".tmp"
    // files that WriteRecordFile is still filling.
    if (std::strlen(e->d_name) == 8) names.emplace_back(e->d_name);
  }
  closedir(dir);
  // Handles grow with time, so the oldest window of a kind is found first.
  std::sort(names.begin(), names.end());
  LivenessCache live;
  for (const std::string& name : names) {
    std::string path = folder + "/" + name;
    WindowRecord r;
    // The handle inside must match the file's name, so a copied or renamed record is not taken for
    // another window. Such a file is passed over, not deleted.
    if (!ReadRecord(path, &r) || RecordName(r.hwnd) != name) continue;
    if (!live.Alive(r)) {
      Forget(path, r);
      continue;
    }
    if (visit(r)) return true;
  }
  return false;
}

bool WriteRecordFile(const std::string& folder, const WindowRecord& r) {
  std::vector<unsigned char> bytes = Encode(r);
  std::string path = folder + "/" + RecordName(r.hwnd);
  std::string temp = path + ".tmp";
  int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) {
    SetLastError(ErrorFromErrno(errno));
    return false;
  }
  bool ok = write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
  int err = errno;
  // close stands first in the condition so that the descriptor is released even after a failed
  // write.
  ok = close(fd) == 0 && ok;
  // Renamed into place, so a reader never sees half a record.
  if (!ok || rename(temp.c_str(), path.c_str()) != 0) {
    if (ok) err = errno;
    // An earlier record of the same handle stays as it was; only the temporary file goes.
    unlink(temp.c_str());
    SetLastError(ErrorFromErrno(err));
    return false;
  }
  return true;
}

// The windows of this process that have a record.
std::mutex g_publishedMutex;
std::unordered_set<HWND>& Published() {
  // Allocated once and never deleted, so the set can still be used while static objects are
  // destroyed at exit.
  static auto* published = new std::unordered_set<HWND>;
  return *published;
}

std::uint64_t OwnStartTime() {
  static const std::uint64_t start = [] {
    std::uint64_t s = 0;
    ProcessStartTime(getpid(), &s);
    return s;
  }();
  return start;
}

}  // namespace

BOOL PublishWindowRecord(HWND hwnd, const char* className, const char* title) {
  std::string folder;
  if (hwnd == 0 || !RecordFolder(folder) || !StartWindowMessaging()) return FALSE;
  WindowRecord r;
  r.hwnd = hwnd;
  r.pid = getpid();
  r.start = OwnStartTime();
  r.className = className != nullptr ? className : "";
  r.title = title != nullptr ? title : "";
  // Decode refuses a record with a text above this limit, so a longer name or title is cut here;
  // otherwise no process could read the record.
  if (r.className.size() > kMaxTextLength) r.className.resize(Cp932CutLength(r.className, kMaxTextLength));
  if (r.title.size() > kMaxTextLength) r.title.resize(Cp932CutLength(r.title, kMaxTextLength));
  // The window takes messages before its record is there: another process may send the moment it
  // finds the record.
  bool fresh = false;
  {
    std::lock_guard lock(g_publishedMutex);
    // False when the handle was in the set already, as when a window is published again with a new
    // title.
    fresh = Published().insert(hwnd).second;
  }
  if (WriteRecordFile(folder, r)) return TRUE;
  std::lock_guard lock(g_publishedMutex);
  // Only a handle added by this call is taken out again. After a failed update the earlier record
  // still stands, and its window must stay in the set.
  if (fresh) Published().erase(hwnd);
  return FALSE;
}

void RemoveWindowRecord(HWND hwnd) {
  std::string folder;
  if (hwnd == 0 || !RecordFolder(folder)) return;
  std::string path = folder + "/" + RecordName(hwnd);
  WindowRecord r;
  // Only this process's own record: a handle of another process is never ours to remove.
  if (ReadRecord(path, &r) && r.pid == getpid()) unlink(path.c_str());
  std::lock_guard lock(g_publishedMutex);
  Published().erase(hwnd);
}

// Writes *pid only on success. Every failure, an unusable folder included, leaves
// ERROR_INVALID_WINDOW_HANDLE as the last error. A record whose owner has ended is deleted on the
// way.
bool FindWindowOwner(HWND hwnd, pid_t* pid) {
  std::string folder;
  WindowRecord r;
  if (hwnd != 0 && RecordFolder(folder)) {
    std::string path = folder + "/" + RecordName(hwnd);
    if (ReadRecord(path, &r) && r.hwnd == hwnd) {
      LivenessCache live;
      if (live.Alive(r)) {
        *pid = r.pid;
        return true;
      }
      Forget(path, r);
    }
  }
  SetLastError(ERROR_INVALID_WINDOW_HANDLE);
  return false;
}

// Asks the owner to end with SIGTERM, polls every 10 ms for up to waitMs, then uses SIGKILL and
// allows about one more second (100 tries of 10 ms). The calling process is refused as a target.
// False also when the signal cannot be sent or the process still runs at the end.
bool EndWindowOwner(HWND hwnd, DWORD waitMs) {
  pid_t pid = 0;
  std::uint64_t start = 0;
  if (!FindWindowOwner(hwnd, &pid) || pid == OwnProcessId() || !ProcessStartTime(pid, &start)) return false;
  // Compares the start time too, so a new process that gets the same pid during the wait counts as
  // the old one having ended and is not sent SIGKILL.
  const auto runs = [&] {
    std::uint64_t now = 0;
    return ProcessStartTime(pid, &now) && now == start;
  };
  if (kill(pid, SIGTERM) != 0) return false;
  const std::uint64_t deadline = RealTickCount64() + waitMs;
  while (runs() && RealTickCount64() < deadline) usleep(10000);
  if (runs()) kill(pid, SIGKILL);
  for (int tries = 0; runs() && tries < 100; ++tries) usleep(10000);
  if (runs()) return false;
  RemoveStaleMessageSocket(pid);
  FindWindowOwner(hwnd, &pid);  // removes the record it left
  return true;
}

// Looks only for the file and does not read it, so the record of an ended process still counts
// here; FindWindowOwner is the call that checks the owner.
bool WindowRecordExists(HWND hwnd) {
  std::string folder;
  return hwnd != 0 && RecordFolder(folder) && access((folder + "/" + RecordName(hwnd)).c_str(), F_OK) == 0;
}

bool IsPublishedHere(HWND hwnd) {
  std::lock_guard lock(g_publishedMutex);
  return Published().count(hwnd) != 0;
}

// A null class or window name matches anything, and the texts are compared without regard to case.
// Of several matches the lowest handle wins, because the records are visited in name order.
HWND FindWindow(const char* className, const char* windowName) {
  StartWindowMessaging();
  HWND found = 0;
  ForEachLiveRecord([&](const WindowRecord& r) {
    if (className != nullptr && Cp932CompareNoCase(r.className, className) != 0) return false;
    if (windowName != nullptr && Cp932CompareNoCase(r.title, windowName) != 0) return false;
    found = r.hwnd;
    return true;
  });
  if (found == 0) SetLastError(ERROR_FILE_NOT_FOUND);
  return found;
}

// Takes a process as ready once it has a window record. The process is looked up again in each
// round, so one that ends during the wait gives WAIT_FAILED at once instead of using up the
// timeout.
DWORD WaitForInputIdle(pid_t pid, DWORD timeoutMs) {
  // The cap applies to INFINITE as well, so even that wait can end with WAIT_TIMEOUT.
  if (timeoutMs > kInputIdleLimitMs) timeoutMs = kInputIdleLimitMs;
  const std::uint64_t deadline = RealTickCount64() + timeoutMs;
  for (;;) {
    std::uint64_t start = 0;
    if (pid <= 0 || !ProcessStartTime(pid, &start)) {
      SetLastError(ERROR_INVALID_HANDLE);
      return WAIT_FAILED;
    }
    // Checked before the deadline, so a timeout of 0 still looks once.
    if (ForEachLiveRecord([&](const WindowRecord& r) { return r.pid == pid; })) return WAIT_OBJECT_0;
    std::uint64_t now = RealTickCount64();
    if (now >= deadline) return WAIT_TIMEOUT;
    // Sleeps 10 ms or what is left, if less: with 3 ms to go it sleeps 3000 microseconds.
    usleep(static_cast<useconds_t>(std::min<std::uint64_t>(deadline - now, 10) * 1000));
  }
}

void RemoveOwnAndEndedWindowRecords() {
  ForEachLiveRecord([](const WindowRecord& r) {
    if (r.pid == getpid()) RemoveWindowRecord(r.hwnd);
    // Returning false keeps the walk going to the last record; the records of ended processes are
    // deleted by the walk itself.
    return false;
  });
}
