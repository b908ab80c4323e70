// The receiving side of window messages between processes: the connections other processes of
// the user make to this process's socket.
#pragma once

#include <memory>

#include "platform/win/ipc_connections.h"

// Accepts connections on listener until it is shut down, then closes it. Each connection is served
// by a reader thread of its own, within the caps of ipc_link.h.
void ServeMessageSocket(int listener);

// Serves the connection on a reader thread until it can rest with the thread of the window its
// frame went to again (or it ends).
void ServeOnReader(std::unique_ptr<ServedConnection> c);
