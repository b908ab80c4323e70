// Window timers with Win32's rules, on the clock service.
//
// A timer is a window and an id. Setting an id again re-arms it with the new
// interval; an interval below 10 ms counts as 10 ms; at most one WM_TIMER of a
// timer is pending at a time (later expiries coalesce into it); WM_TIMER is
// retrieved only when nothing else is queued. Under a virtual clock the timers
// fire when the test steps the clock: each timer at each of its due times in
// the step, in time order, with the owner thread's posted messages drained
// between.
#pragma once

#include <cstdint>

#include "platform/win/messages.h"
#include "platform/win/types.h"

// Starts or re-arms timer id of a local window; returns id, 0 for no window (or
// id 0).
UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapseMs);
// Stops a timer and drops its pending WM_TIMER; FALSE when there was none.
BOOL KillTimer(HWND hwnd, UINT_PTR id);

// For the message queue: kills every timer of a window that goes away.
void KillWindowTimers(HWND hwnd);
// For the message queue: the pending WM_TIMER of the thread (within the filter)
// that expired first; with remove it stops being pending. On the real clock
// expired timers become pending here.
bool TakeTimerMessage(DWORD threadId, HWND filter, UINT filterMin, UINT filterMax, bool remove, MSG* msg);
// For the thread's event loop: the earliest due time of the thread's timers
// (GetTickCount64's scale); false when it has none.
bool NextTimerDue(DWORD threadId, std::uint64_t* tickMs);
