#include "platform/win/ipc_frame.h"

#include <cstring>

#include "platform/win/le_bytes.h"
#include "platform/win/messages.h"

void EncodeFrame(const FrameHeader& h, unsigned char (&out)[sizeof(FrameHeader)]) {
  StoreLe32(out + offsetof(FrameHeader, kind), h.kind);
  StoreLe32(out + offsetof(FrameHeader, hwnd), h.hwnd);
  StoreLe32(out + offsetof(FrameHeader, message), h.message);
  StoreLe32(out + offsetof(FrameHeader, dataSize), h.dataSize);
  StoreLe64(out + offsetof(FrameHeader, wParam), h.wParam);
  StoreLe64(out + offsetof(FrameHeader, lParam), h.lParam);
}

bool DecodeFrame(const unsigned char (&in)[sizeof(FrameHeader)], FrameHeader* h) {
  h->kind = LoadLe32(in + offsetof(FrameHeader, kind));
  h->hwnd = LoadLe32(in + offsetof(FrameHeader, hwnd));
  h->message = LoadLe32(in + offsetof(FrameHeader, message));
  h->dataSize = LoadLe32(in + offsetof(FrameHeader, dataSize));
  h->wParam = LoadLe64(in + offsetof(FrameHeader, wParam));
  h->lParam = LoadLe64(in + offsetof(FrameHeader, lParam));
  const auto kind = static_cast<FrameKind>(h->kind);
  if (kind != FrameKind::kPost && kind != FrameKind::kSend && kind != FrameKind::kReply) return false;
  if (h->dataSize > kMaxFrameData) return false;
  return h->dataSize == 0 || (kind == FrameKind::kSend && h->message == WM_COPYDATA);
}
