// The yardstick's peer of the window-message benchmarks, a process of its own as the window's
// peer is: listens on the Unix-domain socket its third argument names, then connects to the one
// its first argument names (which tells that it listens), and reads frames of the size its second
// argument gives, each whole into its own buffer, answering each with its count (8 bytes): frame
// after frame on that connection, and one frame on each connection made to its own socket, until
// the first connection closes.
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

bool AddressOf(const char* path, sockaddr_un* addr) {
  addr->sun_family = AF_UNIX;
  if (std::strlen(path) >= sizeof addr->sun_path) return false;
  std::strcpy(addr->sun_path, path);
  return true;
}

// Reads one frame whole and answers its count; false when the socket closed first.
bool ServeFrame(int fd, std::vector<char>& in) {
  std::size_t got = 0;
  while (got < in.size()) {
    const ssize_t n = read(fd, in.data() + got, in.size() - got);
    if (n <= 0) return false;
    got += static_cast<std::size_t>(n);
  }
  const std::uint64_t answer = got;
  return write(fd, &answer, sizeof answer) == sizeof answer;
}

}  // namespace

int main(int argc, char** argv) {
  sockaddr_un first{}, own{};
  if (argc < 4 || !AddressOf(argv[1], &first) || !AddressOf(argv[3], &own)) return 2;
  std::vector<char> in(static_cast<std::size_t>(std::strtoull(argv[2], nullptr, 10)));
  const int listener = socket(AF_UNIX, SOCK_STREAM, 0);
  if (listener < 0 || bind(listener, reinterpret_cast<const sockaddr*>(&own), sizeof own) != 0 ||
      listen(listener, 8) != 0) {
    return 1;
  }
  const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
  if (fd < 0 || connect(fd, reinterpret_cast<const sockaddr*>(&first), sizeof first) != 0) return 1;
  for (;;) {
    pollfd ready[2] = {{fd, POLLIN, 0}, {listener, POLLIN, 0}};
    if (poll(ready, 2, -1) < 0) return 1;
    if (ready[0].revents != 0 && !ServeFrame(fd, in)) break;
    if (ready[1].revents != 0) {
      const int connection = accept(listener, nullptr, nullptr);
      if (connection < 0) return 1;
      ServeFrame(connection, in);
      close(connection);
    }
  }
  unlink(own.sun_path);
  return 0;
}
