#include "platform/win/ipc_receiver.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/win/ipc_connections.h"
#include "platform/win/ipc_home.h"

namespace {

// One connection's reader, until the connection can rest with the thread of the window it
// serves: posted messages go into the window's queue in order; a sent one is sent on to the
// window's thread from here, and answered from there.
void ServeConnection(std::unique_ptr<ServedConnection> c) {
  for (;;) {
    HWND window = 0;
    if (ServeOneFrame(*c, true, FrameStallMs(), true, &window) != Served::kFrame) break;
    if (!c->HasAhead() && RestWithWindowThread(window, c)) return;
  }
  GiveConnectionPlace(c->fd);
  close(c->fd);
}

// The new connections and the reader threads that serve them. A reader whose connection has come
// to rest with its window's thread, or ended, waits for the next new connection instead of ending,
// so a block on a new connection (as reception sends each one) starts being read at once; a few
// wait, the others end. A connection waits here until a reader takes it, never in a thread being
// started, where the leak checker cannot see it.
class Readers {
 public:
  // Gives the connection to a waiting reader, or to a reader started for it.
  void Hand(std::unique_ptr<ServedConnection> c) {
    bool start = false;
    {
      std::lock_guard lock(mutex_);
      handed_.push_back(std::move(c));
      if (idle_ > 0) {
        --idle_;
      } else {
        start = true;
      }
    }
    if (start) {
      std::thread([this] {
        for (std::unique_ptr<ServedConnection> c = Take(); c; c = Next()) ServeConnection(std::move(c));
      }).detach();
    } else {
      arrived_.notify_one();
    }
  }

 private:
  // The next connection handed over; every reader waiting or started stands for one of them.
  std::unique_ptr<ServedConnection> Take() {
    std::unique_lock lock(mutex_);
    arrived_.wait(lock, [this] { return !handed_.empty(); });
    std::unique_ptr<ServedConnection> c = std::move(handed_.front());
    handed_.pop_front();
    return c;
  }
  // Waits for the next connection; null when enough readers wait already.
  std::unique_ptr<ServedConnection> Next() {
    {
      std::lock_guard lock(mutex_);
      if (idle_ >= kKept) return nullptr;
      ++idle_;
    }
    return Take();
  }

  static constexpr int kKept = 2;
  std::mutex mutex_;
  std::condition_variable arrived_;
  int idle_ = 0;  // readers waiting that no connection has been handed to yet
  std::deque<std::unique_ptr<ServedConnection>> handed_;
};
// Readers wait in it while the process exits, so it is never destroyed.
Readers& g_readers = *new Readers;

// Only the same user's processes may reach our windows; anyone else is dropped unheard.
bool SameUserPeer(int fd, pid_t* peer) {
  ucred cred{};
  socklen_t length = sizeof cred;
  if (getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &length) != 0 || length != sizeof cred) return false;
  *peer = cred.pid;
  return cred.uid == geteuid();
}

}  // namespace

void ServeMessageSocket(int listener) {
  for (;;) {
    // Between connections, those that have rested too long are closed.
    pollfd ready{listener, POLLIN, 0};
    const int r = poll(&ready, 1, CloseLongRestingConnections());
    if (r == 0 || (r < 0 && errno == EINTR)) continue;
    int fd = accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) {
      if (errno == EINTR || errno == ECONNABORTED || errno == EAGAIN) continue;
      if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM) {
        usleep(10000);
        continue;
      }
      break;  // shut down: this process serves another runtime folder now, or ends
    }
    pid_t peer = 0;
    if (!SameUserPeer(fd, &peer) || !TakeConnectionPlace(fd, peer)) {
      close(fd);
      continue;
    }
    auto c = std::make_unique<ServedConnection>();
    c->fd = fd;
    ServeOnReader(std::move(c));
  }
  close(listener);
}

void ServeOnReader(std::unique_ptr<ServedConnection> c) { g_readers.Hand(std::move(c)); }
