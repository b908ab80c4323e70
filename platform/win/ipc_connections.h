// The connections this process serves on its socket, and the serving of one frame on one of
// them: shared by the reader threads and by the threads that read their own resting connections.
#pragma once

#include <sys/types.h>

#include <cstddef>

#include "platform/win/ipc_frame.h"
#include "platform/win/types.h"

// One served connection: its descriptor and what one read took past the frame it served (a read
// takes a small frame whole, and a burst of posts many at a time). A frame's data lies in a buffer
// that the frame holds while it is served, and the buffer outlives the connection.
struct ServedConnection {
  int fd = -1;
  unsigned char ahead[4096];
  std::size_t aheadBegin = 0, aheadEnd = 0;
  // Frames that have come are waiting here, where no look at the socket sees them.
  bool HasAhead() const { return aheadBegin != aheadEnd; }
};

// The places of served connections (ipc_link.h gives the caps): false when the peer's process
// holds all of its own, or when every place is taken by a connection in the middle of a frame; a
// full table makes room by shutting down the connection that has rested longest.
bool TakeConnectionPlace(int fd, pid_t peer);
// Called before the connection's descriptor is closed.
void GiveConnectionPlace(int fd);
// Shuts down the connections that have rested past the idle limit, which wakes whoever reads
// them to close them; the milliseconds until the next look is due.
int CloseLongRestingConnections();

// What serving a connection came to.
enum class Served {
  kFrame,    // a frame was served; frameWindow is its window, frameWasPost whether it was a post
  kNothing,  // nothing had come (only when the first part is not awaited)
  kEnded,    // the peer closed, or the frame was refused or stalled: close the connection
};
// Reads one frame and serves it: a post goes into its window's thread queue, a send is sent to its
// window (on the window's thread) and answered. With awaitFrame the first part is awaited without
// limit; stallMs bounds each later part. With replyMayWait false, a reply the socket does not
// take at once (a peer that reads no replies) ends the connection instead of waiting.
Served ServeOneFrame(ServedConnection& c, bool awaitFrame, int stallMs, bool replyMayWait, HWND* frameWindow,
                     bool* frameWasPost = nullptr);

// The stall limit of frames (SetFrameStallTimeout).
int FrameStallMs();
