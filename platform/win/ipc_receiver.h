// The receiving side of window messages between processes: the connections other processes of
// the user make to this process's socket.
#pragma once

// Accepts connections on listener until it is shut down, then closes it. Each connection is served
// by a reader thread of its own, within the caps of ipc_link.h.
void ServeMessageSocket(int listener);
