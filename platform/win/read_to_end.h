// Reading an open descriptor to its end, for the readers that own the descriptor.
#pragma once

#include <unistd.h>

#include <cerrno>
#include <cstddef>

// Appends everything from fd to out; returns 0, or the errno of the failed read (out then holds
// what came before). Reads to the end rather than to a size seen: the file may grow or shrink.
// The reads go straight into out, the first one a byte more than `expected` (the size the file
// had), so a file of that size takes that read and a small one that finds its end.
template <class Bytes>
int ReadToEnd(int fd, Bytes& out, std::size_t expected = 0) {
  using Byte = typename Bytes::value_type;
  constexpr std::size_t kChunk = 65536;
  std::size_t chunk = expected > 0 ? expected + 1 : kChunk;
  for (;;) {
    const std::size_t at = out.size();
    out.resize(at + chunk);
    ssize_t n = read(fd, reinterpret_cast<char*>(out.data()) + at, chunk);
    int err = errno;
    out.resize(at + (n > 0 ? static_cast<std::size_t>(n) : 0));
    if (n < 0 && err == EINTR) continue;
    if (n < 0) return err;
    if (n == 0) return 0;
    if (static_cast<std::size_t>(n) == chunk) {
      chunk = kChunk;
      continue;
    }
    // A short read most often met the end: the read that tells needs no room in out.
    char probe[512];
    do {
      n = read(fd, probe, sizeof probe);
      err = errno;
    } while (n < 0 && err == EINTR);
    if (n <= 0) return n < 0 ? err : 0;
    const Byte* first = reinterpret_cast<const Byte*>(probe);
    out.insert(out.end(), first, first + n);
    chunk = kChunk;
  }
}
