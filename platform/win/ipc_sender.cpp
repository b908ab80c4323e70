#include "platform/win/ipc_sender.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstring>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "platform/win/clock.h"
#include "platform/win/error.h"
#include "platform/win/ipc_home.h"
#include "platform/win/ipc_link.h"
#include "platform/win/ipc_socket.h"
#include "platform/win/message_crossing.h"
#include "platform/win/process.h"
#include "platform/win/window_records.h"

namespace {

std::atomic<DWORD> g_sendTimeoutMs{kRemoteSendTimeoutMs};

// While a peer takes none of a frame for this long, the writing thread hands the connections
// resting with it on which something has come to reader threads: the peer may be writing a frame
// to this thread meanwhile (a quote block as the issue table goes out), and then neither thread
// would ever read the other's.
constexpr int kWriteStallMs = 50;

// Each thread keeps its own connections, one per peer process, so the posts of one thread arrive
// in order. A connection on which a send waits is busy; a send made while serving (a nested send
// to the same peer) takes another, since the peer's reader of the busy one is waiting for that
// outer send's answer.
struct Connection {
  int fd = -1;
  bool busy = false;
  std::uint64_t usedAt = 0;
};

class ThreadConnections {
 public:
  ~ThreadConnections() {
    for (auto& [pid, list] : peers_) {
      for (Connection& c : list) close(c.fd);
    }
  }
  // A connection to the peer that no send waits on, -1 when the peer cannot be reached. One that
  // has rested for half the receiver's idle limit is replaced before the receiver may close it.
  int Idle(pid_t pid) {
    std::vector<Connection>& list = peers_[pid];
    const std::uint64_t now = RealTickCount64();
    for (auto it = list.begin(); it != list.end(); ++it) {
      if (it->busy) continue;
      if (now - it->usedAt < IdleConnectionTimeout() / 2) {
        it->usedAt = now;
        return it->fd;
      }
      close(it->fd);
      list.erase(it);
      break;
    }
    sockaddr_un addr{};
    if (!SocketAddress(pid, &addr)) return -1;
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    if (connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
      close(fd);
      return -1;
    }
    // A write that stalls looks up from time to time (WriteToOwner).
    const timeval stall{0, static_cast<suseconds_t>(kWriteStallMs * 1000)};
    setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &stall, sizeof stall);
    list.push_back(Connection{fd, false, now});
    return fd;
  }
  // Closes a connection that failed or whose answer is no longer awaited.
  void Drop(pid_t pid, int fd) {
    std::vector<Connection>& list = peers_[pid];
    auto it = std::find_if(list.begin(), list.end(), [fd](const Connection& c) { return c.fd == fd; });
    if (it == list.end()) return;
    close(fd);
    list.erase(it);
  }
  void SetBusy(pid_t pid, int fd, bool busy) {
    for (Connection& c : peers_[pid]) {
      if (c.fd == fd) c.busy = busy;
    }
  }

 private:
  std::unordered_map<pid_t, std::vector<Connection>> peers_;
};
thread_local ThreadConnections t_connections;

// The owners of remote windows already looked up. A handle is never reused, so an owner stays
// right while the window's record is there; when the owner has ended, its socket refuses us and
// the entry is forgotten. A send trusts the entry: its answer says whether the window is still
// there. A post has no answer, so it looks at the record too.
class OwnerCache {
 public:
  bool Find(HWND hwnd, pid_t* pid, bool answered) {
    {
      std::lock_guard lock(mutex_);
      auto it = owners_.find(hwnd);
      if (it != owners_.end()) {
        *pid = it->second;
        if (answered || WindowRecordExists(hwnd)) return true;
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

// How sure a look-up of a window's owner must be.
enum class Lookup {
  kRecord,  // the record and its process looked at now (IsWindow)
  kPost,    // a known owner while the record is there: the connection tells when it has gone
  kSend,    // a known owner: the answer tells whether the window is there
};

// The owner of a window of another process.
bool RemotePeer(HWND hwnd, pid_t* pid, Lookup lookup) {
  if (IsLocalWindow(hwnd)) return false;
  const bool found = lookup == Lookup::kRecord ? FindWindowOwner(hwnd, pid)
                                               : g_owners.Find(hwnd, pid, lookup == Lookup::kSend);
  return found && *pid != OwnProcessId();
}

// The milliseconds left until deadline, as poll takes them.
int MsUntil(std::uint64_t deadline) {
  const std::uint64_t now = RealTickCount64();
  return now >= deadline ? 0 : static_cast<int>(std::min<std::uint64_t>(deadline - now, INT_MAX));
}

// Writes the frame on an idle connection to the window's owner and returns that connection, -1
// when the window cannot be reached or, with timedOut, the peer has not taken the whole frame by
// the deadline (it has hung: the spoilt connection is closed, and no other is tried). While the
// peer takes none of it, what comes to this thread's resting connections goes to reader threads
// (kWriteStallMs). A connection the peer has closed (it ended, or restarted its reader) and an
// owner that is no longer the window's are tried once afresh.
int WriteToOwner(HWND hwnd, const FrameHeader& h, const void* data, std::uint64_t deadline, pid_t* pid,
                 bool* timedOut) {
  const Lookup lookup = static_cast<FrameKind>(h.kind) == FrameKind::kSend ? Lookup::kSend : Lookup::kPost;
  *timedOut = false;
  for (int attempt = 0; attempt < 2; ++attempt) {
    if (!RemotePeer(hwnd, pid, lookup)) return -1;
    const int fd = t_connections.Idle(*pid);
    const FrameWrite written =
        fd >= 0 ? WriteFrame(fd, h, data, 0, &HandReadyHomeConnectionsToReaders, deadline) : FrameWrite::kFailed;
    if (written == FrameWrite::kWhole) return fd;
    if (fd >= 0) t_connections.Drop(*pid, fd);
    *timedOut = written == FrameWrite::kTimedOut;
    if (*timedOut) return -1;
    g_owners.Forget(hwnd);
  }
  return -1;
}

enum class Answer {
  kReplied,
  kUnanswered,  // closed before any of the answer came: the frame was never served
  kClosed,
  kTimedOut,
};

// Waits for the answer on fd and reads its header, serving messages sent to this thread
// meanwhile, from its own threads and on the connections from other processes that rest with it:
// it sleeps until either comes.
Answer AwaitReply(int fd, std::uint64_t deadline, FrameHeader* reply) {
  const int sent = SentMessageDescriptor();
  for (;;) {
    const int leftMs = MsUntil(deadline);
    if (leftMs == 0) return Answer::kTimedOut;
    pollfd ready[2 + kMaxMessageConnections] = {{fd, POLLIN, 0}, {sent, POLLIN, 0}};
    int homes[kMaxMessageConnections];
    const int count = HomeConnectionDescriptors(homes, kMaxMessageConnections);
    for (int i = 0; i < count; ++i) ready[2 + i] = {homes[i], POLLIN, 0};
    // Without a descriptor (none could be made) the thread's queue is looked at now and then.
    const int r = poll(ready, static_cast<nfds_t>(2 + count), sent >= 0 ? leftMs : 2);
    if (r < 0 && errno != EINTR) return Answer::kClosed;
    int readyHomes[kMaxMessageConnections];
    int readyCount = 0;
    for (int i = 0; i < count && r > 0; ++i) {
      if (ready[2 + i].revents != 0) readyHomes[readyCount++] = homes[i];
    }
    if (readyCount > 0) ServeReadyHomeConnections(readyHomes, readyCount);
    if (sent < 0 || (r > 0 && (ready[1].revents & POLLIN) != 0)) {
      eventfd_t count = 0;
      if (sent >= 0) eventfd_read(sent, &count);
      // Another process (or thread) may be sending to our windows while we wait for it.
      MSG ignored;
      PeekMessage(&ignored, 0, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
    }
    if (r > 0 && ready[0].revents != 0) {
      unsigned char bytes[sizeof(FrameHeader)];
      const ssize_t first = recv(fd, bytes, sizeof bytes, MSG_DONTWAIT);
      if (first < 0 && (errno == EAGAIN || errno == EINTR)) continue;
      // A receiver that closed this connection while it rested (its idle limit, or room for a new
      // peer) took nothing of the frame: its unread bytes reset the connection.
      if (first == 0 || (first < 0 && errno == ECONNRESET)) return Answer::kUnanswered;
      if (first < 0) return Answer::kClosed;
      const auto got = static_cast<std::size_t>(first);
      if (!ReadWithin(fd, bytes + got, sizeof bytes - got, MsUntil(deadline)) || !DecodeFrame(bytes, reply) ||
          static_cast<FrameKind>(reply->kind) != FrameKind::kReply) {
        return Answer::kClosed;
      }
      return Answer::kReplied;
    }
  }
}

// What a message's frame carries: the numbers, or the data its pointer stands for.
struct Outgoing {
  FrameHeader header{};
  const void* data = nullptr;
  std::size_t dataSize = 0;
  char* textBuffer = nullptr;  // WM_GETTEXT: where the reply's text goes
  std::size_t textCapacity = 0;
};

// False for a message that need not be sent at all (a WM_GETTEXT without room for a text).
bool Marshal(const MSG& msg, Crossing crossing, Outgoing* out) {
  out->header = FrameHeader{static_cast<std::uint32_t>(FrameKind::kSend), msg.hwnd, msg.message, 0,
                            static_cast<std::uint64_t>(msg.wParam), static_cast<std::uint64_t>(msg.lParam)};
  switch (crossing) {
    case Crossing::kCopyData: {
      const auto* block = reinterpret_cast<const COPYDATASTRUCT*>(msg.lParam);
      out->header.lParam = block != nullptr ? static_cast<std::uint64_t>(block->dwData) : 0;
      out->dataSize = block != nullptr && block->lpData != nullptr ? block->cbData : 0;
      out->data = block != nullptr ? block->lpData : nullptr;
      return true;
    }
    case Crossing::kTextIn: {
      const auto* text = reinterpret_cast<const char*>(msg.lParam);
      out->header.lParam = 0;
      out->dataSize = text != nullptr ? std::strlen(text) : 0;
      out->data = text;
      return true;
    }
    case Crossing::kTextOut:
      out->header.lParam = 0;
      out->textBuffer = reinterpret_cast<char*>(msg.lParam);
      out->textCapacity = out->textBuffer != nullptr ? static_cast<std::size_t>(msg.wParam) : 0;
      return out->textCapacity != 0;
    case Crossing::kNumbers:
    case Crossing::kRefused:
      return true;
  }
  return true;
}

// Reads the reply's data: a WM_GETTEXT's text into the caller's buffer, which the receiver never
// overfills; anything else carries none.
bool ReadReplyData(int fd, const FrameHeader& reply, const Outgoing& out, std::uint64_t deadline) {
  if (reply.dataSize == 0) {
    if (out.textBuffer != nullptr) out.textBuffer[0] = '\0';
    return true;
  }
  if (out.textBuffer == nullptr || reply.dataSize >= out.textCapacity) return false;
  if (!ReadWithin(fd, out.textBuffer, reply.dataSize, MsUntil(deadline))) return false;
  out.textBuffer[reply.dataSize] = '\0';
  return true;
}

class ProcessLink final : public RemoteWindowLink {
 public:
  bool Exists(HWND hwnd) override {
    pid_t pid = 0;
    return RemotePeer(hwnd, &pid, Lookup::kRecord);
  }

  bool Post(const MSG& msg) override {
    // A pointer means nothing in another process, and a post keeps no buffer alive for it.
    if (CrossingOf(msg.message) != Crossing::kNumbers) {
      SetLastError(ERROR_MESSAGE_SYNC_ONLY);
      return false;
    }
    FrameHeader h{static_cast<std::uint32_t>(FrameKind::kPost), msg.hwnd, msg.message, 0,
                  static_cast<std::uint64_t>(msg.wParam), static_cast<std::uint64_t>(msg.lParam)};
    // A post waits for room on the peer's socket at most as long as a send for its answer: a peer
    // that has taken nothing for that long has hung.
    const std::uint64_t deadline = RealTickCount64() + g_sendTimeoutMs.load();
    pid_t pid = 0;
    bool timedOut = false;
    if (WriteToOwner(msg.hwnd, h, nullptr, deadline, &pid, &timedOut) >= 0) return true;
    SetLastError(timedOut ? ERROR_TIMEOUT : ERROR_INVALID_WINDOW_HANDLE);
    return false;
  }

  bool Send(const MSG& msg, LRESULT* result) override {
    *result = 0;
    const Crossing crossing = CrossingOf(msg.message);
    if (crossing == Crossing::kRefused) {
      SetLastError(ERROR_NOT_SUPPORTED);
      return true;
    }
    Outgoing out;
    if (!Marshal(msg, crossing, &out)) return true;
    if (out.dataSize > kMaxFrameData) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return true;
    }
    out.header.dataSize = static_cast<std::uint32_t>(out.dataSize);
    const std::uint64_t deadline = RealTickCount64() + g_sendTimeoutMs.load();
    pid_t pid = 0;
    int fd = -1;
    FrameHeader reply{};
    Answer answer = Answer::kUnanswered;
    // A frame the receiver closed unread is written once more, on a fresh connection; a peer
    // that has ended refuses that one.
    for (int attempt = 0; attempt < 2 && answer == Answer::kUnanswered; ++attempt) {
      if (fd >= 0) t_connections.Drop(pid, fd);
      bool timedOut = false;
      fd = WriteToOwner(msg.hwnd, out.header, out.data, deadline, &pid, &timedOut);
      if (timedOut) {
        SetLastError(ERROR_TIMEOUT);
        return true;
      }
      if (fd < 0) return false;
      t_connections.SetBusy(pid, fd, true);
      answer = AwaitReply(fd, deadline, &reply);
    }
    if (answer != Answer::kReplied || !ReadReplyData(fd, reply, out, deadline)) {
      // A late answer must not be read as the answer to the next send.
      t_connections.Drop(pid, fd);
      if (answer == Answer::kTimedOut) {
        SetLastError(ERROR_TIMEOUT);
        return true;
      }
      g_owners.Forget(msg.hwnd);
      return false;
    }
    t_connections.SetBusy(pid, fd, false);
    if (reply.message == 0) {
      g_owners.Forget(msg.hwnd);
      return false;
    }
    *result = static_cast<LRESULT>(reply.lParam);
    return true;
  }

  // Reader threads put arrivals into the queues as they come; the connections resting with this
  // thread are read here.
  void Poll() override { ServeHomeConnections(); }
  int WaitDescriptors(int* fds, int capacity) override { return HomeConnectionDescriptors(fds, capacity); }
  void Serve(const int* fds, int count) override { ServeReadyHomeConnections(fds, count); }
};

}  // namespace

RemoteWindowLink& ProcessWindowLink() {
  static ProcessLink link;
  return link;
}

void SetRemoteSendTimeout(DWORD timeoutMs) { g_sendTimeoutMs.store(timeoutMs); }
