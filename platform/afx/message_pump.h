// The layer's message loop inside Qt's: every Qt event loop (the main one and
// nested ones of modal dialogs, message boxes and popup menus) drains the
// thread's message queue.
#pragma once

#include "platform/win/messages.h"

class CWnd;

// Hooks the calling thread's queue into Qt's loop; once per thread, after the
// QApplication exists.
void InstallMessagePump();
// Runs the pre-translation walk, then dispatches; what every loop does with one
// message.
void PumpMessage(MSG* msg);
// Offers a message to PreTranslateMessage of its window and each parent up to
// the top-level window; TRUE when one of them handled it.
BOOL WalkPreTranslateTree(MSG* msg);
// Dispatches everything queued now: sent and posted messages, then paints, then
// timers.
void PumpPendingMessages();
// Delivers an input message as Win32 orders it: what was posted before it is
// dispatched first, then the message goes through pre-translation to the
// window. TRUE when pre-translation took it (it was then not dispatched).
BOOL DeliverInput(CWnd* target, UINT message, WPARAM wParam, LPARAM lParam);
