// The connections that rest with a window's thread: the thread reads them itself, in its waits and
// before its queue is looked at, so a message sent to a window whose thread waits is served and
// answered there, without passing through a reader thread.
#pragma once

#include <memory>

#include "platform/win/ipc_connections.h"
#include "platform/win/types.h"

// Hands a resting connection to the thread of the window its last frame went to; false (the
// connection stays where it was) when that thread reads no connections: it has neither waited
// in the layer's loop nor installed a loop that watches descriptors.
bool RestWithWindowThread(HWND hwnd, std::unique_ptr<ServedConnection>& c);

// Hands the calling thread's connections on which something has come to reader threads, which
// serve it and bring them back to rest here: for a thread that cannot read them now (its write to
// a peer has stalled, and the peer may be writing to it meanwhile).
void HandReadyHomeConnectionsToReaders();

// Serves what has come on the calling thread's connections, without waiting for more.
void ServeHomeConnections();
// The same for those of them a wait has found readable (descriptors from
// HomeConnectionDescriptors).
void ServeReadyHomeConnections(const int* fds, int count);

// Puts the descriptors of the calling thread's connections that a wait should watch into fds
// (at most capacity); their count.
int HomeConnectionDescriptors(int* fds, int capacity);
