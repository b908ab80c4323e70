#include "platform/win/ipc_socket.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/uio.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "platform/win/error.h"
#include "platform/win/ipc_link.h"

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

bool WriteFrame(int fd, const FrameHeader& header, const void* data) {
  unsigned char bytes[sizeof(FrameHeader)];
  EncodeFrame(header, bytes);
  // Header and data in one call, so that the reader of a small frame wakes once.
  iovec parts[2] = {{bytes, sizeof bytes}, {const_cast<void*>(data), header.dataSize}};
  msghdr m{};
  m.msg_iov = parts;
  m.msg_iovlen = header.dataSize != 0 ? 2 : 1;
  ssize_t n;
  do {
    n = sendmsg(fd, &m, MSG_NOSIGNAL);
  } while (n < 0 && errno == EINTR);
  if (n < 0) return false;
  auto sent = static_cast<std::size_t>(n);
  if (sent < sizeof bytes) {
    if (!WriteAll(fd, bytes + sent, sizeof bytes - sent)) return false;
    sent = sizeof bytes;
  }
  sent -= sizeof bytes;
  return WriteAll(fd, static_cast<const unsigned char*>(data) + sent, header.dataSize - sent);
}

bool ReadWithin(int fd, void* data, std::size_t size, int waitMs) {
  auto* p = static_cast<unsigned char*>(data);
  while (size > 0) {
    // What has come is taken at once; only a wait for more polls.
    ssize_t n = recv(fd, p, size, MSG_DONTWAIT);
    if (n > 0) {
      p += n;
      size -= static_cast<std::size_t>(n);
      continue;
    }
    if (n == 0) return false;
    if (errno == EINTR) continue;
    if (errno != EAGAIN && errno != EWOULDBLOCK) return false;
    pollfd ready{fd, POLLIN, 0};
    int r;
    do {
      r = poll(&ready, 1, waitMs);
    } while (r < 0 && errno == EINTR);
    if (r <= 0) return false;
  }
  return true;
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
