/*
 * Moves message frames over Unix sockets. A write encodes the header to bytes and sends it with
 * the data in one gathered call, keeping its progress as a single offset over both. WriteFrameNow
 * makes one attempt that does not wait, and its count can go to WriteFrame as the offset that
 * finishes the same frame. ReadWithin collects a fixed number of bytes, and SocketAddress builds
 * the address of a process's socket.
 */
#include "platform/win/ipc_socket.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/uio.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "platform/win/clock.h"
#include "platform/win/error.h"
#include "platform/win/ipc_link.h"

namespace {

// One sendmsg of a frame's bytes from offset on: what is left of the header, then of the data.
ssize_t SendFrom(int fd, const unsigned char (&head)[sizeof(FrameHeader)], const void* data, std::size_t size,
                 std::size_t offset, int flags) {
  iovec parts[2];
  std::size_t count = 0;
  if (offset < sizeof head) parts[count++] = {const_cast<unsigned char*>(head) + offset, sizeof head - offset};
  // An offset 10 bytes past the header leaves the header out and starts the data at its byte 10;
  // an offset within the header gives 0, so the data goes whole.
  const std::size_t dataFrom = offset > sizeof head ? offset - sizeof head : 0;
  if (dataFrom < size) parts[count++] = {static_cast<char*>(const_cast<void*>(data)) + dataFrom, size - dataFrom};
  msghdr m{};
  m.msg_iov = parts;
  m.msg_iovlen = count;
  // MSG_NOSIGNAL makes a write to a closed peer fail with EPIPE; without it SIGPIPE would by
  // default end the process.
  return sendmsg(fd, &m, MSG_NOSIGNAL | flags);
}

}  // namespace

FrameWrite WriteFrame(int fd, const FrameHeader& header, const void* data, std::size_t offset, void (*stalled)(),
                      std::uint64_t deadline) {
  unsigned char head[sizeof(FrameHeader)];
  EncodeFrame(header, head);
  const std::size_t total = sizeof head + header.dataSize;
  for (;;) {
    const ssize_t n = SendFrom(fd, head, data, header.dataSize, offset, 0);
    const bool nothingTaken = n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
    if (n > 0) offset += static_cast<std::size_t>(n);
    if (offset == total) return FrameWrite::kWhole;
    if (n <= 0 && !nothingTaken && !(n < 0 && errno == EINTR)) return FrameWrite::kFailed;
    // A blocking write returns short only when the socket's limit passed (or a signal came).
    if (RealTickCount64() >= deadline) return FrameWrite::kTimedOut;
    if (nothingTaken && stalled != nullptr) stalled();
  }
}

std::size_t WriteFrameNow(int fd, const FrameHeader& header, const void* data) {
  unsigned char head[sizeof(FrameHeader)];
  EncodeFrame(header, head);
  const ssize_t n = SendFrom(fd, head, data, header.dataSize, 0, MSG_DONTWAIT);
  return n > 0 ? static_cast<std::size_t>(n) : 0;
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
    // size is above 0 here, so 0 can only mean that the peer closed its side.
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
  // The terminating NUL must fit too: a sun_path of 108 bytes takes a path of at most 107.
  if (path.size() >= sizeof addr->sun_path) {
    SetLastError(ERROR_FILENAME_EXCED_RANGE);
    return false;
  }
  std::memset(addr, 0, sizeof *addr);
  addr->sun_family = AF_UNIX;
  std::memcpy(addr->sun_path, path.c_str(), path.size() + 1);
  return true;
}
