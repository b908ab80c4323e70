// The per-thread message queues and the table of the process's windows.
//
// Every thread that owns windows (or calls PeekMessage/GetMessage) has one
// queue. Order of retrieval is Win32's: messages sent from other threads are
// served first, then posted messages in order, then WM_PAINT for a window that
// needs it, then WM_TIMER.
#pragma once

#include <functional>

#include "platform/win/messages.h"
#include "platform/win/types.h"

// The procedure that receives a window's messages; context is what
// RegisterWindow was given.
using WindowProcedure = LRESULT (*)(void* context, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// Registers a window owned by the calling thread; returns its new handle, 0
// when none could be allocated.
HWND RegisterWindow(WindowProcedure procedure, void* context);
// Removes a window: later messages to it are dropped, its timers are killed.
void UnregisterWindow(HWND hwnd);
// TRUE for a window of this process that is still registered.
bool IsLocalWindow(HWND hwnd);
// TRUE for a live window of this process or, through the remote hooks, of
// another process.
BOOL IsWindow(HWND hwnd);
// The thread id that owns a local window, 0 for none.
DWORD GetWindowThreadId(HWND hwnd);

// The kernel's id of the calling thread.
DWORD GetCurrentThreadId();

// Queues a message for the window's thread; FALSE (ERROR_INVALID_WINDOW_HANDLE)
// for no window. hwnd 0 posts to the calling thread's queue.
BOOL PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// Queues a message for a thread's queue (hwnd 0); FALSE when the thread has
// none.
BOOL PostThreadMessage(DWORD threadId, UINT message, WPARAM wParam, LPARAM lParam);
// Calls the window's procedure on its own thread and returns its result: at
// once on the calling thread, else marshalled to the owner, waiting (and
// serving messages sent to this thread) until it is handled. 0 for no window.
LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// Looks for a message for hwnd (0: any) in [filterMin, filterMax] (0, 0: all);
// with PM_REMOVE takes it out. Serves sent messages first. FALSE when there is
// none.
BOOL PeekMessage(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT removeFlags);
// Waits for a message and removes it; FALSE for WM_QUIT.
BOOL GetMessage(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax);
// Waits up to timeoutMs (0xFFFFFFFF: no limit) until the calling thread's queue
// has something; TRUE when it has.
BOOL WaitForQueue(DWORD timeoutMs);
// Calls the procedure of msg->hwnd and returns its result; 0 when the window is
// gone.
LRESULT DispatchMessage(const MSG* msg);
// Posts WM_QUIT to the calling thread's queue.
void PostQuitMessage(int exitCode);

// What a thread's loop does with a descriptor it watches for the layer.
enum class DescriptorWatch { kStart, kPause, kResume, kStop };

// Hooks of the window layer, for the calling thread's queue.
struct ThreadQueueHooks {
  // Called (from any thread) whenever something arrives, so the thread's event
  // loop drains.
  std::function<void()> wake;
  // Finds a window of this thread that needs WM_PAINT (within the filter);
  // fills msg.
  std::function<bool(HWND filter, MSG* msg)> nextPaint;
  // Dispatches what the queue holds the way the thread's loop does
  // (pre-translation included).
  std::function<void()> drain;
  // Watches a descriptor in the thread's own loop, which then looks at the
  // queue (PeekMessage) whenever it is readable; see WatchDescriptor.
  std::function<void(int fd, DescriptorWatch watch)> watch;
};
void SetThreadQueueHooks(ThreadQueueHooks hooks);

// Dispatches everything the calling thread's queue holds now, through the drain
// hook when one is installed, else with PeekMessage and DispatchMessage.
void DrainThreadQueue();

// Wakes the thread's queue as if a message had arrived (the timers use it).
void WakeThreadQueue(DWORD threadId);

// A descriptor of the calling thread's queue (made at the first call, closed with the queue) that
// becomes readable whenever another thread sends to this one, so a thread that waits on something
// else (a socket) wakes to serve the send. The waiter reads it before it serves.
int SentMessageDescriptor();

// Whether a thread reads descriptors for the layer itself: it waits in the
// layer's loop (GetMessage, WaitForQueue) or its own loop watches them (the
// watch hook). Connections from other processes then rest with that thread.
bool ThreadReadsConnections(DWORD threadId);
// Tells a thread that the remote link has new descriptors for it: its wait
// ends, and the next one watches them.
void HandDescriptors(DWORD threadId);
// Starts, pauses, resumes or stops the watch of a descriptor by the calling
// thread's loop, when it has a watch hook; its waits in the layer look at the
// remote link's descriptors themselves.
void WatchDescriptor(int fd, DescriptorWatch watch);

// The link to windows of other processes, installed by the inter-process layer.
struct RemoteWindowLink {
  virtual ~RemoteWindowLink() = default;
  virtual bool Exists(HWND hwnd) = 0;
  // Queues the message for the window; false with the last error set when it cannot.
  virtual bool Post(const MSG& msg) = 0;
  // Sends and waits for the answer; false when the peer is gone. A send that reached the peer
  // but failed (refused, timed out) is true with its result 0 and the last error set.
  virtual bool Send(const MSG& msg, LRESULT* result) = 0;
  // Reads what has arrived into the queues (EnqueueReceivedMessage) and serves
  // what was sent to the calling thread's windows; called before a queue looks.
  virtual void Poll() = 0;
  // The descriptors a wait of the calling thread watches besides its queue (at
  // most capacity, into fds); their count. Serve serves those a wait found
  // readable.
  virtual int WaitDescriptors(int* fds, int capacity) = 0;
  virtual void Serve(const int* fds, int count) = 0;
};
void SetRemoteWindowLink(RemoteWindowLink* link);
// Puts a message that came from another process into its window's thread queue,
// in arrival order; false when the window is not (or no longer) local.
bool EnqueueReceivedMessage(const MSG& msg);
