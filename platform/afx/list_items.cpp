/*
 * Orders and matches item texts by folding ASCII letters to upper case and comparing the bytes as
 * unsigned values.
 */
#include "platform/afx/list_items.h"

#include <algorithm>

namespace {

// Letters fold to upper case; the trail byte of a double-byte character is never folded.
std::string Folded(const std::string& s) {
  std::string out = s;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const auto c = static_cast<unsigned char>(out[i]);
    // These ranges are CP932 lead bytes. The extra step passes over the trail byte, which can look
    // like a letter: 0x83 0x61 stays, while a lone 0x61 becomes 0x41.
    if ((c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC)) {
      ++i;
    } else if (c >= 'a' && c <= 'z') {
      out[i] = static_cast<char>(c - 'a' + 'A');
    }
  }
  return out;
}

}  // namespace

int CompareItemText(const std::string& a, const std::string& b) {
  const std::string fa = Folded(a);
  const std::string fb = Folded(b);
  const bool less = std::lexicographical_compare(fa.begin(), fa.end(), fb.begin(), fb.end(), [](char x, char y) {
    return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
  });
  if (less) return -1;
  return fa == fb ? 0 : 1;
}

bool ItemTextStartsWith(const std::string& text, const std::string& prefix) {
  if (prefix.size() > text.size()) return false;
  return Folded(text.substr(0, prefix.size())) == Folded(prefix);
}
