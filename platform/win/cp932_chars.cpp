#include "platform/win/cp932_chars.h"

#include "platform/win/text.h"

namespace {

bool IsLead(char c) { return IsDbcsLeadByte(static_cast<BYTE>(c)); }

bool IsTrail(char c) {
  const auto b = static_cast<BYTE>(c);
  return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFC);
}

}  // namespace

bool IsOneDbcsChar(std::string_view text) { return text.size() == 2 && IsLead(text[0]) && IsTrail(text[1]); }

bool HasHalfWidthOrFullBlank(std::string_view text) {
  for (std::size_t i = 0; i < text.size(); i += 2) {
    if (!IsLead(text[i]) || i + 1 == text.size()) return true;
    if (text[i] == '\x81' && text[i + 1] == '\x40') return true;
  }
  return false;
}

bool IsCharBoundary(std::string_view text, std::size_t pos) {
  std::size_t i = 0;
  // A lead byte at the very end stands alone, as the cuts of fixed fields read it.
  while (i < pos) i += IsLead(text[i]) && i + 1 < text.size() ? 2 : 1;
  return i == pos && pos < text.size();
}
