#include "platform/win/message_crossing.h"

#include "platform/win/messages.h"

namespace {

struct PointerMessage {
  UINT message;
  Crossing crossing;
};

// Every message of the system's range whose parameters point at something in the sender; each of
// these is dereferenced by the frameworks' handlers.
constexpr PointerMessage kPointerMessages[] = {
    {WM_CREATE, Crossing::kRefused},            // CREATESTRUCT
    {WM_SETTEXT, Crossing::kTextIn},            // the text
    {WM_GETTEXT, Crossing::kTextOut},           // the buffer
    {WM_ERASEBKGND, Crossing::kRefused},        // the device context
    {WM_GETMINMAXINFO, Crossing::kRefused},     // MINMAXINFO
    {WM_DRAWITEM, Crossing::kRefused},          // DRAWITEMSTRUCT
    {WM_WINDOWPOSCHANGED, Crossing::kRefused},  // WINDOWPOS
    {WM_COPYDATA, Crossing::kCopyData},         // COPYDATASTRUCT
    {WM_NOTIFY, Crossing::kRefused},            // NMHDR and the record it heads
    {WM_INITMENUPOPUP, Crossing::kRefused},     // the menu
    {WM_CTLCOLORBTN, Crossing::kRefused},       // the device context
    {WM_SIZING, Crossing::kRefused},            // the dragged rectangle
    {WM_MOVING, Crossing::kRefused},            // the dragged rectangle
};

}  // namespace

Crossing CrossingOf(UINT message) {
  for (const PointerMessage& p : kPointerMessages) {
    if (p.message == message) return p.crossing;
  }
  return Crossing::kNumbers;
}
