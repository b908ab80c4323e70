// The courier to the companion: every message to it leaves from one thread of the link's own, in
// the order it was handed over, so the window thread never waits for a companion that is slow to
// answer (it blocks for each transfer) or has stopped. A send there waits for the answer as before.
#pragma once

#include <vector>

#include "platform/win/messages.h"
#include "platform/win/types.h"

// Posts a message to the companion behind everything handed over before; returns at once.
void PostToCompanion(HWND companion, UINT message, WPARAM wParam, LPARAM lParam);
// Sends the bytes (a copy of a record) to the companion as a WM_COPYDATA of the kind, with the
// main frame's window as the sender, behind everything handed over before; returns at once.
void SendBytesToCompanion(HWND companion, ULONG_PTR kind, std::vector<unsigned char> bytes);
// Waits until everything handed over has been delivered (or found undeliverable).
void WaitForCompanionCourier();

template <class Record>
void SendCopyData(HWND companion, ULONG_PTR kind, const Record& record) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(&record);
  SendBytesToCompanion(companion, kind, std::vector<unsigned char>(bytes, bytes + sizeof(Record)));
}
