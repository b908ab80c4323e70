#include "platform/win/ipc_link.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/uio.h>
#include <sys/un.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

#include "platform/win/error.h"
#include "platform/win/ipc_frame.h"
#include "platform/win/message_queue.h"
#include "platform/win/runtime_dir.h"
#include "platform/win/window_records.h"

namespace {

std::atomic<DWORD> g_sendTimeoutMs{kRemoteSendTimeoutMs};
// How often a waiting send looks at messages sent to its own thread.
constexpr int kServeIntervalMs = 2;

std::uint64_t MonotonicMs() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<std::uint64_t>(ts.tv_sec) * 1000 + static_cast<std::uint64_t>(ts.tv_nsec) / 1000000;
}

bool WriteAll(int fd, const void* data, std::size_t size) {
  const auto* p = static_cast<const unsigned char*>(data);
  while (size > 0) {
    ssize_t n = send(fd, p, size, MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    p += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

bool ReadAll(int fd, void* data, std::size_t size) {
  auto* p = static_cast<unsigned char*>(data);
  while (size > 0) {
    ssize_t n = recv(fd, p, size, 0);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    p += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

bool WriteFrame(int fd, const FrameHeader& header, const void* data) {
  unsigned char bytes[sizeof(FrameHeader)];
  EncodeFrame(header, bytes);
  return WriteAll(fd, bytes, sizeof bytes) && (header.dataSize == 0 || WriteAll(fd, data, header.dataSize));
}

bool SocketAddress(pid_t pid, sockaddr_un* addr) {
  std::string path;
  if (!MessageSocketPath(pid, path)) return false;
  if (path.size() >= sizeof addr->sun_path) {
    SetLastError(ERROR_FILENAME_EXCED_RANGE);
    return false;
  }
  std::memset(addr, 0, sizeof *addr);
  addr->sun_family = AF_UNIX;
  std::memcpy(addr->sun_path, path.c_str(), path.size() + 1);
  return true;
}

// The receiving side: one reader thread per connection, each delivering its frames in order.
// Posted messages go into the window's queue; a sent one is sent on to the window's thread from
// the reader thread, which waits for the result and answers it.
void ServeConnection(int fd) {
  std::vector<unsigned char> data;
  for (;;) {
    unsigned char bytes[sizeof(FrameHeader)];
    FrameHeader h{};
    if (!ReadAll(fd, bytes, sizeof bytes) || !DecodeFrame(bytes, &h)) break;
    data.resize(h.dataSize);
    if (h.dataSize != 0 && !ReadAll(fd, data.data(), h.dataSize)) break;
    const auto kind = static_cast<FrameKind>(h.kind);
    if (kind == FrameKind::kPost) {
      MSG msg{h.hwnd, h.message, static_cast<WPARAM>(h.wParam), static_cast<LPARAM>(h.lParam), 0, {0, 0}};
      msg.time = static_cast<DWORD>(MonotonicMs());
      EnqueueReceivedMessage(msg);
      continue;
    }
    if (kind != FrameKind::kSend) break;
    FrameHeader reply{static_cast<std::uint32_t>(FrameKind::kReply), h.hwnd, 0, 0, 0, 0};
    if (IsLocalWindow(h.hwnd)) {
      LRESULT result = 0;
      if (h.message == WM_COPYDATA) {
        // The block stays the sender's, as in Win32: the receiver copies what it keeps.
        COPYDATASTRUCT block{static_cast<ULONG_PTR>(h.lParam), h.dataSize, h.dataSize ? data.data() : nullptr};
        result = SendMessage(h.hwnd, WM_COPYDATA, static_cast<WPARAM>(h.wParam), reinterpret_cast<LPARAM>(&block));
      } else {
        result = SendMessage(h.hwnd, h.message, static_cast<WPARAM>(h.wParam), static_cast<LPARAM>(h.lParam));
      }
      reply.message = 1;
      reply.lParam = static_cast<std::uint64_t>(result);
    }
    if (!WriteFrame(fd, reply, nullptr)) break;
  }
  close(fd);
}

// Only the same user's processes may reach our windows; anyone else is dropped unheard.
bool PeerIsSameUser(int fd) {
  ucred cred{};
  socklen_t length = sizeof cred;
  return getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &length) == 0 && length == sizeof cred &&
         cred.uid == geteuid();
}

void AcceptLoop(int listener) {
  for (;;) {
    int fd = accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) {
      if (errno == EINTR || errno == ECONNABORTED || errno == EMFILE || errno == ENFILE) {
        if (errno == EMFILE || errno == ENFILE) usleep(10000);
        continue;
      }
      return;
    }
    if (!PeerIsSameUser(fd)) {
      close(fd);
      continue;
    }
    std::thread(ServeConnection, fd).detach();
  }
}

// The sending side: each thread keeps its own connections, one per peer process, so the posts
// of one thread arrive in order. A connection on which a send waits is busy; a send made while
// serving (a nested send to the same peer) takes another, since the peer's reader of the busy
// one is waiting for that outer send's answer.
struct Connection {
  int fd = -1;
  bool busy = false;
};

class ThreadConnections {
 public:
  ~ThreadConnections() {
    for (auto& [pid, list] : peers_) {
      for (Connection& c : list) close(c.fd);
    }
  }
  // A connection to the peer that no send waits on; nullptr when the peer cannot be reached.
  Connection* Idle(pid_t pid) {
    std::vector<Connection>& list = peers_[pid];
    for (Connection& c : list) {
      if (!c.busy) return &c;
    }
    sockaddr_un addr{};
    if (!SocketAddress(pid, &addr)) return nullptr;
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return nullptr;
    if (connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
      close(fd);
      return nullptr;
    }
    list.push_back(Connection{fd, false});
    return &list.back();
  }
  // Closes a connection that failed or whose answer is no longer awaited.
  void Drop(pid_t pid, int fd) {
    std::vector<Connection>& list = peers_[pid];
    for (auto it = list.begin(); it != list.end(); ++it) {
      if (it->fd == fd) {
        close(fd);
        list.erase(it);
        return;
      }
    }
  }
  void SetBusy(pid_t pid, int fd, bool busy) {
    for (Connection& c : peers_[pid]) {
      if (c.fd == fd) c.busy = busy;
    }
  }

 private:
  // Stable addresses are not needed: callers keep the fd, never the Connection, across calls.
  std::unordered_map<pid_t, std::vector<Connection>> peers_;
};
thread_local ThreadConnections t_connections;

// The owners of remote windows already looked up. A handle is never reused, so an owner stays
// right while the window's record is there; when the owner has ended, its socket refuses us and
// the entry is forgotten.
class OwnerCache {
 public:
  bool Find(HWND hwnd, pid_t* pid) {
    {
      std::lock_guard lock(mutex_);
      auto it = owners_.find(hwnd);
      if (it != owners_.end()) {
        *pid = it->second;
        if (WindowRecordExists(hwnd)) return true;
        owners_.erase(it);
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return false;
      }
    }
    if (!FindWindowOwner(hwnd, pid)) return false;
    std::lock_guard lock(mutex_);
    owners_[hwnd] = *pid;
    return true;
  }
  void Forget(HWND hwnd) {
    std::lock_guard lock(mutex_);
    owners_.erase(hwnd);
  }

 private:
  std::mutex mutex_;
  std::unordered_map<HWND, pid_t> owners_;
};
OwnerCache g_owners;

// The owner of a window of another process; quick is enough for a post or send, whose own
// connection tells when the owner has gone.
bool RemotePeer(HWND hwnd, pid_t* pid, bool quick) {
  if (IsLocalWindow(hwnd)) return false;
  const bool found = quick ? g_owners.Find(hwnd, pid) : FindWindowOwner(hwnd, pid);
  return found && *pid != getpid();
}

// Waits for the answer on fd, serving messages sent to this thread meanwhile. 1: answered,
// 0: the peer closed, -1: timed out.
int AwaitReply(int fd, FrameHeader* reply) {
  const std::uint64_t deadline = MonotonicMs() + g_sendTimeoutMs.load();
  for (;;) {
    pollfd p{fd, POLLIN, 0};
    int ready = poll(&p, 1, kServeIntervalMs);
    if (ready > 0) {
      unsigned char bytes[sizeof(FrameHeader)];
      if (!ReadAll(fd, bytes, sizeof bytes) || !DecodeFrame(bytes, reply) ||
          static_cast<FrameKind>(reply->kind) != FrameKind::kReply) {
        return 0;
      }
      return 1;
    }
    if (ready < 0 && errno != EINTR) return 0;
    // Another process (or thread) may be sending to our windows while we wait for it.
    MSG ignored;
    PeekMessage(&ignored, 0, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
    if (MonotonicMs() >= deadline) return -1;
  }
}

class ProcessLink final : public RemoteWindowLink {
 public:
  bool Exists(HWND hwnd) override {
    pid_t pid = 0;
    return RemotePeer(hwnd, &pid, false);
  }

  bool Post(const MSG& msg) override {
    pid_t pid = 0;
    // A block's pointer means nothing in another process; WM_COPYDATA is only sent.
    if (msg.message == WM_COPYDATA || !RemotePeer(msg.hwnd, &pid, true)) return false;
    FrameHeader h{static_cast<std::uint32_t>(FrameKind::kPost), msg.hwnd, msg.message, 0,
                  static_cast<std::uint64_t>(msg.wParam), static_cast<std::uint64_t>(msg.lParam)};
    // A connection the peer closed (it restarted its reader, or ended) is tried once afresh.
    for (int attempt = 0; attempt < 2; ++attempt) {
      Connection* c = t_connections.Idle(pid);
      if (c == nullptr) break;
      int fd = c->fd;
      if (WriteFrame(fd, h, nullptr)) return true;
      t_connections.Drop(pid, fd);
    }
    g_owners.Forget(msg.hwnd);
    return false;
  }

  bool Send(const MSG& msg, LRESULT* result) override {
    pid_t pid = 0;
    if (!RemotePeer(msg.hwnd, &pid, true)) return false;
    FrameHeader h{static_cast<std::uint32_t>(FrameKind::kSend), msg.hwnd, msg.message, 0,
                  static_cast<std::uint64_t>(msg.wParam), static_cast<std::uint64_t>(msg.lParam)};
    const void* data = nullptr;
    if (msg.message == WM_COPYDATA) {
      const auto* block = reinterpret_cast<const COPYDATASTRUCT*>(msg.lParam);
      h.lParam = block != nullptr ? static_cast<std::uint64_t>(block->dwData) : 0;
      h.dataSize = block != nullptr && block->lpData != nullptr ? block->cbData : 0;
      data = h.dataSize != 0 ? block->lpData : nullptr;
      if (h.dataSize > kMaxFrameData) {
        SetLastError(ERROR_INVALID_PARAMETER);
        *result = 0;
        return true;
      }
    }
    Connection* c = t_connections.Idle(pid);
    if (c == nullptr) {
      g_owners.Forget(msg.hwnd);
      return false;
    }
    const int fd = c->fd;
    if (!WriteFrame(fd, h, data)) {
      t_connections.Drop(pid, fd);
      g_owners.Forget(msg.hwnd);
      return false;
    }
    t_connections.SetBusy(pid, fd, true);
    FrameHeader reply{};
    const int answered = AwaitReply(fd, &reply);
    if (answered != 1) {
      // A late answer must not be read as the answer to the next send.
      t_connections.Drop(pid, fd);
      if (answered == 0) {
        g_owners.Forget(msg.hwnd);
        return false;
      }
      SetLastError(ERROR_TIMEOUT);
      *result = 0;
      return true;
    }
    t_connections.SetBusy(pid, fd, false);
    if (reply.message == 0) return false;
    *result = static_cast<LRESULT>(reply.lParam);
    return true;
  }

  // Arrivals are put into the queues by the reader threads as they come.
  void Poll() override {}
};

BOOL Start() {
  sockaddr_un addr{};
  if (!SocketAddress(getpid(), &addr)) return FALSE;
  int listener = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (listener < 0) {
    SetLastError(ErrorFromErrno(errno));
    return FALSE;
  }
  // A socket of an earlier process with our pid is stale.
  unlink(addr.sun_path);
  if (bind(listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || listen(listener, 64) != 0) {
    SetLastError(ErrorFromErrno(errno));
    close(listener);
    return FALSE;
  }
  static std::string socketPath = addr.sun_path;
  std::atexit([] { unlink(socketPath.c_str()); });
  static ProcessLink link;
  SetRemoteWindowLink(&link);
  std::thread(AcceptLoop, listener).detach();
  return TRUE;
}

}  // namespace

BOOL StartWindowMessaging() {
  static std::once_flag once;
  static BOOL started = FALSE;
  static DWORD error = ERROR_SUCCESS;
  std::call_once(once, [] {
    started = Start();
    if (!started) error = GetLastError();
  });
  if (!started) SetLastError(error);
  return started;
}

bool MessageSocketPath(pid_t pid, std::string& path) {
  std::string runtime;
  if (!GetRuntimeFolder(runtime)) return false;
  path = runtime + "/messages-" + std::to_string(pid) + ".sock";
  return true;
}

void RemoveStaleMessageSocket(pid_t pid) {
  std::string path;
  std::uint64_t start = 0;
  // A process that reused the id may serve the same path by now.
  if (!ProcessStartTime(pid, &start) && MessageSocketPath(pid, path)) unlink(path.c_str());
}

void SetRemoteSendTimeout(DWORD timeoutMs) { g_sendTimeoutMs.store(timeoutMs); }
