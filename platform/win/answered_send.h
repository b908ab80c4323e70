// A send to a window of another thread whose answer is also handed over on the window's own
// thread the moment it is known, before the sending thread wakes: the receiving side of the
// sockets writes its reply from there, so the other process need not wait for the reader too.
#pragma once

#include <functional>

#include "platform/win/types.h"

// SendMessage to a window of this process, with answered(result) called once its procedure has
// returned, on the thread that ran it (with 0 when that thread ended first). Not called for a
// window that is not (or no longer) this process's.
LRESULT SendMessageAnswered(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                            const std::function<void(LRESULT)>& answered);
