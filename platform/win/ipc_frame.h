// The frames that carry window messages between the user's processes over their sockets.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/win/types.h"

enum class FrameKind : std::uint32_t {
  kPost = 1,   // a posted message; no answer
  kSend = 2,   // a sent message; the receiver answers with kReply
  kReply = 3,  // message: 1 when a window handled it, 0 when there was none; lParam: the result
};

// One frame as sent, little-endian; its dataSize bytes follow the header. A WM_COPYDATA send
// carries the block's kind (dwData) in lParam and the block as data; a WM_SETTEXT send the text
// (without its NUL); a WM_GETTEXT send the caller's buffer size in wParam, and its reply the text.
struct FrameHeader {
  std::uint32_t kind;
  std::uint32_t hwnd;
  std::uint32_t message;
  std::uint32_t dataSize;
  std::uint64_t wParam;
  std::uint64_t lParam;
};
static_assert(sizeof(FrameHeader) == 32);
static_assert(offsetof(FrameHeader, hwnd) == 4);
static_assert(offsetof(FrameHeader, message) == 8);
static_assert(offsetof(FrameHeader, dataSize) == 12);
static_assert(offsetof(FrameHeader, wParam) == 16);
static_assert(offsetof(FrameHeader, lParam) == 24);

// The largest block a frame may carry; a larger count is a damaged or hostile frame.
constexpr std::uint32_t kMaxFrameData = 64u << 20;

void EncodeFrame(const FrameHeader& header, unsigned char (&out)[sizeof(FrameHeader)]);
// False for a frame no sender of ours makes: an unknown kind, a message that cannot cross in that
// kind of frame (message_crossing.h), data where its crossing carries none, or more data than
// kMaxFrameData (kMaxRemoteTextSize on a reply).
bool DecodeFrame(const unsigned char (&in)[sizeof(FrameHeader)], FrameHeader* header);
