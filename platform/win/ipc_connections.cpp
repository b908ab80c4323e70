#include "platform/win/ipc_connections.h"

#include <sys/ioctl.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/win/answered_send.h"
#include "platform/win/clock.h"
#include "platform/win/ipc_link.h"
#include "platform/win/ipc_socket.h"
#include "platform/win/message_crossing.h"
#include "platform/win/message_queue.h"
#include "platform/win/window_records.h"

namespace {

std::atomic<int> g_stallMs{static_cast<int>(kFrameStallTimeoutMs)};

// A frame's data, grown as its bytes arrive: a header's announced size is only a promise. The
// bytes lie in a mapping of their own, which grows in place where it can and goes back to the
// system as a whole: a block of megabytes received on a connection's thread would otherwise stay
// in that thread's part of the heap, and each new companion would add its own.
class FrameData {
 public:
  FrameData() = default;
  FrameData(const FrameData&) = delete;
  FrameData& operator=(const FrameData&) = delete;
  ~FrameData() { Release(); }

  unsigned char* bytes() { return bytes_; }
  // Reads size bytes, the first prefixSize of them from prefix (already read); the buffer grows
  // only as they arrive, to at most twice what came (and one step more). False when the connection
  // failed or no memory was left.
  bool Read(int fd, std::size_t size, int stallMs, const unsigned char* prefix, std::size_t prefixSize);
  // A buffer far larger than the usual blocks is given back.
  void Trim();

 private:
  bool Grow(std::size_t wanted);
  void Release();

  unsigned char* bytes_ = nullptr;
  std::size_t capacity_ = 0;
};

// The buffers of frames served and done with, kept for the next frames: a block on a new
// connection (reception sends each block on one) then lands in pages that are already there
// instead of faulting megabytes in. A frame holds its buffer while it is served, handler
// included (its block points into it), so a frame that a handler's nested loop serves meanwhile
// takes another.
class KeptFrameBuffers {
 public:
  std::unique_ptr<FrameData> Take() {
    std::lock_guard lock(mutex_);
    if (kept_.empty()) return std::make_unique<FrameData>();
    std::unique_ptr<FrameData> taken = std::move(kept_.back());
    kept_.pop_back();
    return taken;
  }
  void GiveBack(std::unique_ptr<FrameData> data) {
    data->Trim();
    std::lock_guard lock(mutex_);
    if (kept_.size() < kKept) kept_.push_back(std::move(data));
  }

 private:
  // One for a block being served, one for the next to come meanwhile.
  static constexpr std::size_t kKept = 2;
  std::mutex mutex_;
  std::vector<std::unique_ptr<FrameData>> kept_;
};
// Reader threads may still serve while the process exits, so the buffers are never destroyed.
KeptFrameBuffers& g_keptBuffers = *new KeptFrameBuffers;

// The buffer a frame with data holds while it is served.
class FrameBuffer {
 public:
  FrameBuffer() = default;
  FrameBuffer(const FrameBuffer&) = delete;
  FrameBuffer& operator=(const FrameBuffer&) = delete;
  ~FrameBuffer() {
    if (data_) g_keptBuffers.GiveBack(std::move(data_));
  }
  FrameData& Take() {
    if (!data_) data_ = g_keptBuffers.Take();
    return *data_;
  }

 private:
  std::unique_ptr<FrameData> data_;
};
std::atomic<int> g_idleMs{static_cast<int>(kIdleConnectionTimeoutMs)};

// The connections served now, so that no peer (a stuck or hostile one) takes every reader
// thread, and peers that keep connections resting never lock a new one out.
class ConnectionTable {
 public:
  // Takes a place for a new connection; false when its process holds all of its own, or when
  // every place is taken by a connection in the middle of a frame. A full table makes room by
  // closing the connection that has rested longest.
  bool Take(int fd, pid_t peer) {
    std::lock_guard lock(mutex_);
    DWORD live = 0, mine = 0;
    for (const Entry& e : entries_) {
      if (e.closing) continue;
      ++live;
      if (e.peer == peer) ++mine;
    }
    if (mine >= kMaxPeerConnections || (live >= kMaxMessageConnections && !CloseLongestResting())) return false;
    entries_.push_back(Entry{fd, peer, RealTickCount64()});
    return true;
  }
  // Shuts down what has rested since before the limit; the ms until the next one is due.
  int CloseRestingPast(std::uint64_t limitMs) {
    std::lock_guard lock(mutex_);
    const std::uint64_t now = RealTickCount64();
    std::uint64_t next = limitMs;
    for (Entry& e : entries_) {
      if (e.closing || e.busy) continue;
      if (now - e.restingSince >= limitMs) {
        e.closing = true;
        shutdown(e.fd, SHUT_RDWR);
      } else {
        next = std::min(next, limitMs - (now - e.restingSince));
      }
    }
    return static_cast<int>(next);
  }
  // Called before the connection's descriptor is closed.
  void Give(int fd) {
    std::lock_guard lock(mutex_);
    entries_.erase(std::find_if(entries_.begin(), entries_.end(), [fd](const Entry& e) { return e.fd == fd; }));
  }
  // A frame has begun to arrive; false when the connection was closed to make room meanwhile
  // (perhaps after its first bytes were taken, which no look at the socket sees).
  bool Begin(int fd) {
    std::lock_guard lock(mutex_);
    Entry& e = Find(fd);
    e.busy = true;
    return !e.closing;
  }
  // The frame is served; the connection rests until the next.
  void Rest(int fd) {
    std::lock_guard lock(mutex_);
    Entry& e = Find(fd);
    e.busy = false;
    e.restingSince = RealTickCount64();
  }

 private:
  struct Entry {
    int fd = -1;
    pid_t peer = 0;
    std::uint64_t restingSince = 0;
    bool busy = false;
    bool closing = false;  // shut down for a new peer; its reader is on its way out
  };

  Entry& Find(int fd) {
    return *std::find_if(entries_.begin(), entries_.end(), [fd](const Entry& e) { return e.fd == fd; });
  }
  // Shuts down the connection resting longest, which wakes its reader to close it. One whose
  // next frame has already come in is not resting.
  bool CloseLongestResting() {
    Entry* longest = nullptr;
    for (Entry& e : entries_) {
      int waiting = 0;
      if (e.closing || e.busy || ioctl(e.fd, FIONREAD, &waiting) != 0 || waiting > 0) continue;
      if (longest == nullptr || e.restingSince < longest->restingSince) longest = &e;
    }
    if (longest == nullptr) return false;
    longest->closing = true;
    shutdown(longest->fd, SHUT_RDWR);
    return true;
  }

  std::mutex mutex_;
  std::vector<Entry> entries_;
};
// Reader threads may still end while the process exits, so the table is never destroyed.
ConnectionTable& g_connections = *new ConnectionTable;

// Reads one frame, its data into buffer; kNothing when nothing had come and the first part was not
// awaited.
Served ReadFrame(ServedConnection& c, bool awaitFrame, int stallMs, FrameHeader* h, FrameBuffer& buffer) {
  if (!c.HasAhead()) {
    ssize_t n;
    do {
      n = recv(c.fd, c.ahead, sizeof c.ahead, awaitFrame ? 0 : MSG_DONTWAIT);
    } while (n < 0 && errno == EINTR);
    if (n < 0 && !awaitFrame && (errno == EAGAIN || errno == EWOULDBLOCK)) return Served::kNothing;
    if (n <= 0) return Served::kEnded;
    c.aheadBegin = 0;
    c.aheadEnd = static_cast<std::size_t>(n);
  }
  const bool closing = !g_connections.Begin(c.fd);
  unsigned char bytes[sizeof(FrameHeader)];
  const std::size_t have = std::min(sizeof bytes, c.aheadEnd - c.aheadBegin);
  std::memcpy(bytes, c.ahead + c.aheadBegin, have);
  c.aheadBegin += have;
  if (!ReadWithin(c.fd, bytes + have, sizeof bytes - have, stallMs) || !DecodeFrame(bytes, h)) return Served::kEnded;
  // Closed to make room after these bytes were taken: whatever is here came before the close, so
  // the peer's write of it succeeded. A post's sender was told it went, so it is served; a send is
  // dropped unread, and its sender, who sees the close before any answer, writes it again.
  if (closing && static_cast<FrameKind>(h->kind) != FrameKind::kPost) return Served::kEnded;
  if (h->dataSize == 0) return Served::kFrame;
  const std::size_t prefix = std::min<std::size_t>(h->dataSize, c.aheadEnd - c.aheadBegin);
  const unsigned char* from = c.ahead + c.aheadBegin;
  c.aheadBegin += prefix;
  return buffer.Take().Read(c.fd, h->dataSize, stallMs, from, prefix) ? Served::kFrame : Served::kEnded;
}

// Only the windows other processes can find (top-level windows with a record) take their
// messages: a control's own messages carry pointers that the table does not know.
bool Reachable(HWND hwnd) { return IsLocalWindow(hwnd) && IsPublishedHere(hwnd); }

// Hands a sent frame to its window on the window's own thread; the parameters the sender's
// pointers stood for point into this side's copies. The reply is written from the window's thread
// the moment the result is known, as far as the socket takes it without waiting (a peer that
// reads no replies must not stop the window's thread); a reader thread writes what is left
// (replyMayWait). False when the connection failed.
bool Deliver(int fd, const FrameHeader& h, FrameBuffer& buffer, bool replyMayWait) {
  FrameHeader reply{static_cast<std::uint32_t>(FrameKind::kReply), h.hwnd, 0, 0, 0, 0};
  std::string text;  // what a WM_GETTEXT gives back
  bool answered = false;
  std::size_t written = 0;
  auto answer = [&](LRESULT result) {
    reply.message = 1;
    reply.lParam = static_cast<std::uint64_t>(result);
    reply.dataSize = static_cast<std::uint32_t>(text.size());
    written = WriteFrameNow(fd, reply, text.data());
    answered = true;
  };
  const auto wParam = static_cast<WPARAM>(h.wParam);
  const bool reachable = Reachable(h.hwnd);
  if (reachable) {
    switch (CrossingOf(h.message)) {
      case Crossing::kCopyData: {
        // The block stays the sender's, as in Win32: the receiver copies what it keeps. An empty
        // block still points at something.
        static unsigned char nothing = 0;
        COPYDATASTRUCT block{static_cast<ULONG_PTR>(h.lParam), h.dataSize, h.dataSize ? buffer.Take().bytes() : &nothing};
        SendMessageAnswered(h.hwnd, WM_COPYDATA, wParam, reinterpret_cast<LPARAM>(&block), answer);
        break;
      }
      case Crossing::kTextIn: {
        const std::string received =
            h.dataSize ? std::string(reinterpret_cast<const char*>(buffer.Take().bytes()), h.dataSize) : std::string();
        SendMessageAnswered(h.hwnd, WM_SETTEXT, wParam, reinterpret_cast<LPARAM>(received.c_str()), answer);
        break;
      }
      case Crossing::kTextOut: {
        // The caller's buffer size, bounded; the text goes back in the reply, the result is its length.
        const auto size = static_cast<std::size_t>(std::min<std::uint64_t>(h.wParam, kMaxRemoteTextSize + 1));
        if (size == 0) break;
        text.assign(size, '\0');
        SendMessageAnswered(h.hwnd, WM_GETTEXT, size, reinterpret_cast<LPARAM>(text.data()), [&](LRESULT) {
          text.resize(strnlen(text.data(), size - 1));
          answer(static_cast<LRESULT>(text.size()));
        });
        break;
      }
      case Crossing::kNumbers:
        SendMessageAnswered(h.hwnd, h.message, wParam, static_cast<LPARAM>(h.lParam), answer);
        break;
      case Crossing::kRefused:
        break;  // never decoded
    }
  }
  // Not answered by a window: none of ours to reach (message 0), or nothing to ask it.
  if (!answered) reply.message = reachable ? 1 : 0;
  if (!answered) written = WriteFrameNow(fd, reply, text.data());
  if (written == sizeof(FrameHeader) + reply.dataSize) return true;
  return replyMayWait && WriteFrame(fd, reply, text.data(), written) == FrameWrite::kWhole;
}

}  // namespace

bool FrameData::Read(int fd, std::size_t size, int stallMs, const unsigned char* prefix, std::size_t prefixSize) {
  constexpr std::size_t kStep = 64u << 10;
  std::size_t got = 0;
  while (got < size) {
    if (got == capacity_ && !Grow(std::min(size, std::max(got + kStep, 2 * got)))) return false;
    const std::size_t part = std::min(size, capacity_) - got;
    if (got < prefixSize) {
      const std::size_t taken = std::min(part, prefixSize - got);
      std::memcpy(bytes_ + got, prefix + got, taken);
      got += taken;
      continue;
    }
    if (!ReadWithin(fd, bytes_ + got, part, stallMs)) return false;
    got += part;
  }
  return true;
}

void FrameData::Trim() {
  if (capacity_ > (4u << 20)) Release();
}

bool FrameData::Grow(std::size_t wanted) {
  const std::size_t page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
  const std::size_t capacity = (wanted + page - 1) / page * page;
  void* larger = bytes_ == nullptr
                     ? mmap(nullptr, capacity, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0)
                     : mremap(bytes_, capacity_, capacity, MREMAP_MAYMOVE);
  if (larger == MAP_FAILED) return false;
  bytes_ = static_cast<unsigned char*>(larger);
  capacity_ = capacity;
  return true;
}

void FrameData::Release() {
  if (bytes_ != nullptr) munmap(bytes_, capacity_);
  bytes_ = nullptr;
  capacity_ = 0;
}

bool TakeConnectionPlace(int fd, pid_t peer) { return g_connections.Take(fd, peer); }
void GiveConnectionPlace(int fd) { g_connections.Give(fd); }
int CloseLongRestingConnections() {
  return std::min(g_connections.CloseRestingPast(static_cast<std::uint64_t>(g_idleMs.load())), 1000);
}

Served ServeOneFrame(ServedConnection& c, bool awaitFrame, int stallMs, bool replyMayWait, HWND* frameWindow,
                     bool* frameWasPost) {
  FrameHeader h{};
  FrameBuffer buffer;
  const Served read = ReadFrame(c, awaitFrame, stallMs, &h, buffer);
  if (read != Served::kFrame) return read;
  *frameWindow = h.hwnd;
  const auto kind = static_cast<FrameKind>(h.kind);
  if (frameWasPost != nullptr) *frameWasPost = kind == FrameKind::kPost;
  if (kind == FrameKind::kPost) {
    MSG msg{h.hwnd, h.message, static_cast<WPARAM>(h.wParam), static_cast<LPARAM>(h.lParam),
            static_cast<DWORD>(RealTickCount64()), {0, 0}};
    if (Reachable(h.hwnd)) EnqueueReceivedMessage(msg);
  } else if (kind != FrameKind::kSend || !Deliver(c.fd, h, buffer, replyMayWait)) {
    return Served::kEnded;
  }
  g_connections.Rest(c.fd);
  return Served::kFrame;
}

int FrameStallMs() { return g_stallMs.load(); }

void SetFrameStallTimeout(DWORD timeoutMs) { g_stallMs.store(static_cast<int>(timeoutMs)); }

void SetIdleConnectionTimeout(DWORD timeoutMs) { g_idleMs.store(static_cast<int>(timeoutMs)); }
DWORD IdleConnectionTimeout() { return static_cast<DWORD>(g_idleMs.load()); }
