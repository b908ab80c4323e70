// Reading and writing the frames of window messages on the sockets between the user's processes.
#pragma once

#include <sys/types.h>
#include <sys/un.h>

#include <cstddef>
#include <cstdint>

#include "platform/win/ipc_frame.h"

// What became of a frame's write.
enum class FrameWrite {
  kWhole,
  kFailed,    // the peer has gone
  kTimedOut,  // the deadline passed with part of the frame unwritten: the connection is spoilt
};
// Writes the header and then its dataSize bytes from data (from byte offset of the whole on, for
// the rest of a frame begun by WriteFrameNow), in as few calls as the socket allows. On a socket
// with a send time limit (SO_SNDTIMEO) the write looks up whenever the limit passes before the
// frame is through: past the deadline (on RealTickCount64's scale) it gives up, otherwise it calls
// stalled if nothing was taken and goes on. Without that limit it waits for the peer.
FrameWrite WriteFrame(int fd, const FrameHeader& header, const void* data, std::size_t offset = 0,
                      void (*stalled)() = nullptr, std::uint64_t deadline = UINT64_MAX);
// Writes what the socket takes of the frame now, without waiting; the count of bytes written.
std::size_t WriteFrameNow(int fd, const FrameHeader& header, const void* data);

// Reads exactly size bytes, waiting at most waitMs (-1: without limit) for each part to come;
// false when the peer closed, failed or let the time pass.
bool ReadWithin(int fd, void* data, std::size_t size, int waitMs);

// The address of a process's socket in the runtime folder; false with the last error when the
// folder cannot be used or the path does not fit.
bool SocketAddress(pid_t pid, sockaddr_un* addr);
