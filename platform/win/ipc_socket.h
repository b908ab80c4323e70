// Reading and writing the frames of window messages on the sockets between the user's processes.
#pragma once

#include <sys/types.h>
#include <sys/un.h>

#include <cstddef>
#include <cstdint>

#include "platform/win/ipc_frame.h"

// Writes the header and then its dataSize bytes from data (from byte offset of the whole on, for
// the rest of a frame begun by WriteFrameNow), in as few calls as the socket allows; false when
// the peer has gone. On a socket with a send time limit (SO_SNDTIMEO), stalled is called whenever
// the limit passes with nothing taken, and the write goes on.
bool WriteFrame(int fd, const FrameHeader& header, const void* data, std::size_t offset = 0,
                void (*stalled)() = nullptr);
// Writes what the socket takes of the frame now, without waiting; the count of bytes written.
std::size_t WriteFrameNow(int fd, const FrameHeader& header, const void* data);

// Reads exactly size bytes, waiting at most waitMs (-1: without limit) for each part to come;
// false when the peer closed, failed or let the time pass.
bool ReadWithin(int fd, void* data, std::size_t size, int waitMs);

// The address of a process's socket in the runtime folder; false with the last error when the
// folder cannot be used or the path does not fit.
bool SocketAddress(pid_t pid, sockaddr_un* addr);
