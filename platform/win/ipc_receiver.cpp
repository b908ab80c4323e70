#include "platform/win/ipc_receiver.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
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
    std::thread(ServeConnection, std::move(c)).detach();
  }
  close(listener);
}
