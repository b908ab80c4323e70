// Window messages between the user's processes: each process serves one Unix-domain socket in
// the runtime folder, through which other processes post and send to its windows.
#pragma once

#include <sys/types.h>

#include <string>

#include "platform/win/types.h"

// Serves this process's socket in the current runtime folder and installs the link that
// PostMessage, SendMessage and IsWindow use for the windows of other processes. When the runtime
// folder has changed since the last start, the socket moves there. Sockets that ended processes
// left in the folder are removed. FALSE with the last error when the runtime folder or the socket
// cannot be used.
BOOL StartWindowMessaging();

// The path of a process's socket; false when the runtime folder cannot be used.
bool MessageSocketPath(pid_t pid, std::string& path);
// Removes the socket a process that no longer runs left behind.
void RemoveStaleMessageSocket(pid_t pid);
// Removes this process's own socket from the runtime folder, for a process about to end without
// its exit handlers; nothing reaches its windows from other processes after that.
void StopServingMessages();

// How long a SendMessage to another process waits for the peer to take its frame and answer it
// before it gives up with 0 and ERROR_TIMEOUT, and a PostMessage for room on a peer's full socket
// before it fails with ERROR_TIMEOUT: 30 s unless a test sets another.
constexpr DWORD kRemoteSendTimeoutMs = 30000;
void SetRemoteSendTimeout(DWORD timeoutMs);

// The receiving side serves at most this many connections, and this many of one process; more
// of one process are closed at once. When all the places are taken, the connection that has
// rested longest between frames is closed to make room, so a new peer (a restarted companion)
// always gets through. Each sending thread of a peer keeps one (and one more per nested send).
constexpr DWORD kMaxMessageConnections = 64;
constexpr DWORD kMaxPeerConnections = 16;
// A connection that rests between frames for this long is closed (60 s unless a test sets
// another). A sender connects afresh once its connection has rested half as long, so neither
// close meets a frame of ours on its way.
constexpr DWORD kIdleConnectionTimeoutMs = 60000;
void SetIdleConnectionTimeout(DWORD timeoutMs);
DWORD IdleConnectionTimeout();
// A connection whose frame stops arriving half-way for this long is closed (5 s unless a test
// sets another).
constexpr DWORD kFrameStallTimeoutMs = 5000;
void SetFrameStallTimeout(DWORD timeoutMs);
