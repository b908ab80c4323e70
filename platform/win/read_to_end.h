// Reading an open descriptor to its end, for the readers that own the descriptor.
#pragma once

#include <unistd.h>

#include <cerrno>
#include <cstddef>

// Appends everything from fd to out; returns 0, or the errno of the failed read (out then holds
// what came before). Reads to the end rather than to a size seen: the file may grow or shrink.
// The reads go straight into out, the first one a byte more than `expected` (the size the file
// had), so a file of that size takes one read and the read that finds its end.
template <class Bytes>
int ReadToEnd(int fd, Bytes& out, std::size_t expected = 0) {
  constexpr std::size_t kChunk = 65536;
  std::size_t chunk = expected + 1 > kChunk ? expected + 1 : kChunk;
  for (;;) {
    const std::size_t at = out.size();
    out.resize(at + chunk);
    const ssize_t n = read(fd, reinterpret_cast<char*>(out.data()) + at, chunk);
    const int err = errno;
    out.resize(at + (n > 0 ? static_cast<std::size_t>(n) : 0));
    if (n < 0 && err == EINTR) continue;
    if (n < 0) return err;
    if (n == 0) return 0;
    chunk = kChunk;
  }
}
