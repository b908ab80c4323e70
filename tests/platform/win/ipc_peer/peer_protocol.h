// The messages the peer program of the window-message tests and benchmarks understands, and the
// window procedure that both the peer and the test's own window use.
#pragma once

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "platform/win/message_queue.h"
#include "platform/win/messages.h"
#include "platform/win/window_records.h"

namespace peer {

// Posted, wParam n: the n-th of a numbered series; any gap or swap is noted.
constexpr UINT kNumbered = WM_USER + 1;
// Sent: how many numbered messages came in order, -1 after any out of order.
constexpr UINT kNumberedCount = WM_USER + 2;
// Sent, wParam a window, lParam a size: sends that window a WM_COPYDATA block of the size and
// answers with the send's result.
constexpr UINT kSendBlockTo = WM_USER + 3;
// Posted, wParam a window, lParam n: sends it n small blocks, each followed by a numbered post,
// then posts kFloodDone with the number of blocks whose answer was right.
constexpr UINT kFlood = WM_USER + 4;
constexpr UINT kFloodDone = WM_USER + 5;
// Sent, lParam ms: answers kSlowAnswer after that long.
constexpr UINT kSlow = WM_USER + 6;
constexpr LRESULT kSlowAnswer = 111;
// Sent: retitles the window kNewTitle.
constexpr UINT kRetitle = WM_USER + 7;
constexpr char kNewTitle[] = "new title";
// Posted: removes the window and ends the program.
constexpr UINT kQuit = WM_USER + 8;
// Posted, wParam a window, lParam a size: sends it one block of the size, then posts kFloodDone
// with 1 when the answer was right.
constexpr UINT kBlockThenDone = WM_USER + 9;

// Blocks of this kind are answered with their size, unhashed (the benchmarks).
constexpr ULONG_PTR kSizeOnlyKind = 0x5A;
constexpr ULONG_PTR kBlockKind = 0x1601;

inline unsigned char PatternByte(std::size_t i) { return static_cast<unsigned char>(i * 7 + (i >> 12)); }

// FNV-1a over the kind, the size and the bytes: what a block's receiver answers.
inline LRESULT BlockHash(ULONG_PTR kind, DWORD size, const void* bytes) {
  std::uint64_t h = 1469598103934665603ull;
  auto mix = [&](unsigned char b) { h = (h ^ b) * 1099511628211ull; };
  for (int i = 0; i < 8; ++i) mix(static_cast<unsigned char>(static_cast<std::uint64_t>(kind) >> (8 * i)));
  for (int i = 0; i < 4; ++i) mix(static_cast<unsigned char>(size >> (8 * i)));
  const auto* p = static_cast<const unsigned char*>(bytes);
  for (DWORD i = 0; i < size; ++i) mix(p[i]);
  return static_cast<LRESULT>(h >> 1);
}

// What one window has received.
struct Window {
  HWND hwnd = 0;
  std::string className;
  long numbered = 0;
  bool outOfOrder = false;
  long blocks = 0;
  HWND lastSender = 0;
  DWORD lastSize = 0;
  long floodDone = -1;
  bool quit = false;
  std::string text;  // WM_SETTEXT's, which WM_GETTEXT gives back
  int pointed = 0;   // WM_NOTIFY reads an int through its lParam
};

inline std::string PatternBytes(DWORD size) {
  std::string bytes(size, '\0');
  for (DWORD i = 0; i < size; ++i) bytes[i] = static_cast<char>(PatternByte(i));
  return bytes;
}

// The answer to a block of size pattern bytes.
inline LRESULT PatternHash(ULONG_PTR kind, DWORD size) { return BlockHash(kind, size, PatternBytes(size).data()); }

// Sends a block of size pattern bytes from one window to another; returns the send's result.
inline LRESULT SendBlock(HWND from, HWND to, DWORD size, ULONG_PTR kind = kBlockKind) {
  std::string bytes = PatternBytes(size);
  COPYDATASTRUCT block{kind, size, bytes.data()};
  return SendMessage(to, WM_COPYDATA, from, reinterpret_cast<LPARAM>(&block));
}

inline LRESULT Procedure(void* context, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* w = static_cast<Window*>(context);
  switch (message) {
    case WM_COPYDATA: {
      const auto* block = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
      ++w->blocks;
      w->lastSender = static_cast<HWND>(wParam);
      w->lastSize = block->cbData;
      if (block->dwData == kSizeOnlyKind) return block->cbData;
      return BlockHash(block->dwData, block->cbData, block->lpData);
    }
    case kNumbered:
      if (static_cast<long>(wParam) != w->numbered) w->outOfOrder = true;
      ++w->numbered;
      return 0;
    case kNumberedCount:
      return w->outOfOrder ? -1 : w->numbered;
    case kSendBlockTo:
      return SendBlock(hwnd, static_cast<HWND>(wParam), static_cast<DWORD>(lParam));
    case kFlood: {
      const HWND to = static_cast<HWND>(wParam);
      const LRESULT expected = PatternHash(kBlockKind, 1000);
      long right = 0;
      for (long i = 0; i < lParam; ++i) {
        if (SendBlock(hwnd, to, 1000) == expected) ++right;
        PostMessage(to, kNumbered, static_cast<WPARAM>(i), 0);
      }
      PostMessage(to, kFloodDone, static_cast<WPARAM>(right), 0);
      return 0;
    }
    case kBlockThenDone: {
      const HWND to = static_cast<HWND>(wParam);
      const auto size = static_cast<DWORD>(lParam);
      const bool right = SendBlock(hwnd, to, size) == PatternHash(kBlockKind, size);
      PostMessage(to, kFloodDone, right ? 1 : 0, 0);
      return 0;
    }
    case kFloodDone:
      w->floodDone = static_cast<long>(wParam);
      return 0;
    case kSlow:
      usleep(static_cast<useconds_t>(lParam) * 1000);
      return kSlowAnswer;
    case kRetitle:
      return PublishWindowRecord(hwnd, w->className.c_str(), kNewTitle);
    case WM_SETTEXT:
      w->text = reinterpret_cast<const char*>(lParam);
      return TRUE;
    case WM_GETTEXT: {
      auto* buffer = reinterpret_cast<char*>(lParam);
      const std::size_t n = std::min(w->text.size(), static_cast<std::size_t>(wParam) - 1);
      std::memcpy(buffer, w->text.data(), n);
      buffer[n] = '\0';
      return static_cast<LRESULT>(n);
    }
    case WM_GETTEXTLENGTH:
      return static_cast<LRESULT>(w->text.size());
    case WM_NOTIFY:
      w->pointed = *reinterpret_cast<const int*>(lParam);
      return 1;
    case kQuit:
      RemoveWindowRecord(hwnd);
      UnregisterWindow(hwnd);
      w->quit = true;
      return 0;
  }
  return 0;
}

}  // namespace peer
