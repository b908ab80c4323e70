// A record handed to the companion by WM_COPYDATA: sent (the companion copies it before the call
// returns) with the main frame's window as the sender.
#pragma once

#include "platform/win/message_queue.h"
#include "platform/win/messages.h"
#include "realtime/norrow_link.h"

template <class Record>
void SendCopyData(HWND companion, ULONG_PTR kind, const Record& record) {
  COPYDATASTRUCT block{kind, static_cast<DWORD>(sizeof(Record)), const_cast<Record*>(&record)};
  ::SendMessage(companion, WM_COPYDATA, g_hMainWnd, reinterpret_cast<LPARAM>(&block));
}
