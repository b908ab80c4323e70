/*
 * Turns a frame header into its 32 wire bytes and back; decoding also judges, from the header
 * alone, whether kind, message and data size fit together.
 */
#include "platform/win/ipc_frame.h"

#include <cstring>

#include "platform/win/le_bytes.h"
#include "platform/win/message_crossing.h"

void EncodeFrame(const FrameHeader& h, unsigned char (&out)[sizeof(FrameHeader)]) {
  StoreLe32(out + offsetof(FrameHeader, kind), h.kind);
  StoreLe32(out + offsetof(FrameHeader, hwnd), h.hwnd);
  StoreLe32(out + offsetof(FrameHeader, message), h.message);
  StoreLe32(out + offsetof(FrameHeader, dataSize), h.dataSize);
  StoreLe64(out + offsetof(FrameHeader, wParam), h.wParam);
  StoreLe64(out + offsetof(FrameHeader, lParam), h.lParam);
}

// The fields are filled in before they are judged, so after false h holds the refused values.
bool DecodeFrame(const unsigned char (&in)[sizeof(FrameHeader)], FrameHeader* h) {
  h->kind = LoadLe32(in + offsetof(FrameHeader, kind));
  h->hwnd = LoadLe32(in + offsetof(FrameHeader, hwnd));
  h->message = LoadLe32(in + offsetof(FrameHeader, message));
  h->dataSize = LoadLe32(in + offsetof(FrameHeader, dataSize));
  h->wParam = LoadLe64(in + offsetof(FrameHeader, wParam));
  h->lParam = LoadLe64(in + offsetof(FrameHeader, lParam));
  switch (static_cast<FrameKind>(h->kind)) {
    case FrameKind::kPost:
      return h->dataSize == 0 && CrossingOf(h->message) == Crossing::kNumbers;
    case FrameKind::kSend:
      switch (CrossingOf(h->message)) {
        case Crossing::kCopyData:
        case Crossing::kTextIn:
          // The limit itself passes: 67108864 bytes are taken, 67108865 refused.
          return h->dataSize <= kMaxFrameData;
        case Crossing::kNumbers:
        // The text travels in the reply, so the request carries no data.
        case Crossing::kTextOut:
          return h->dataSize == 0;
        case Crossing::kRefused:
          return false;
      }
      return false;
    // Here message is a flag, so no crossing is looked up.
    case FrameKind::kReply:
      return h->dataSize <= kMaxRemoteTextSize;
  }
  // A kind that matches no case, such as 7, ends here.
  return false;
}
