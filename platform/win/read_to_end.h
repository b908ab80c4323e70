// Reading an open descriptor to its end, for the readers that own the descriptor.
#pragma once

#include <unistd.h>

#include <cerrno>

// Appends everything from fd to out; returns 0, or the errno of the failed read (out then holds
// what came before). Reads to the end rather than to a size seen: the file may grow or shrink.
template <class Bytes>
int ReadToEnd(int fd, Bytes& out) {
  using Byte = typename Bytes::value_type;
  char buffer[65536];
  for (;;) {
    ssize_t n = read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    if (n == 0) return 0;
    const Byte* first = reinterpret_cast<const Byte*>(buffer);
    out.insert(out.end(), first, first + n);
  }
}
