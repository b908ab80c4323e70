// The yardstick's peer of the window-message benchmarks, a process of its own as the window's
// peer is: connects to the Unix-domain socket its first argument names, then reads frames of the
// size its second argument gives, each whole into its own buffer, and answers each with its
// count (8 bytes), until the socket closes.
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

int main(int argc, char** argv) {
  if (argc < 3) return 2;
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  if (std::strlen(argv[1]) >= sizeof addr.sun_path) return 2;
  std::strcpy(addr.sun_path, argv[1]);
  const auto size = static_cast<std::size_t>(std::strtoull(argv[2], nullptr, 10));
  const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
  if (fd < 0 || connect(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) != 0) return 1;
  std::vector<char> in(size);
  for (;;) {
    std::size_t got = 0;
    while (got < size) {
      const ssize_t n = read(fd, in.data() + got, size - got);
      if (n <= 0) return 0;
      got += static_cast<std::size_t>(n);
    }
    const std::uint64_t answer = got;
    if (write(fd, &answer, sizeof answer) != sizeof answer) return 0;
  }
}
