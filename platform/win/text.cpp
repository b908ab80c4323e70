#include "platform/win/text.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {

bool IsTrailByte(BYTE b) { return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFC); }

// One converter per direction and thread: iconv descriptors keep state and are not shareable.
class Converter {
 public:
  Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
  ~Converter() {
    if (cd_ != reinterpret_cast<iconv_t>(-1)) iconv_close(cd_);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  // Converts in; at a sequence that cannot be converted, skip(rest) gives how many bytes to drop and
  // replacement is written in their place (strict: the conversion fails instead).
  template <typename Skip>
  bool Run(std::string_view in, std::string& out, std::string_view replacement, bool strict,
           Skip skip) {
    out.clear();
    if (cd_ == reinterpret_cast<iconv_t>(-1)) return false;
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    char* src = const_cast<char*>(in.data());
    std::size_t srcLeft = in.size();
    std::string buffer(in.size() * 3 / 2 + 16, '\0');
    std::size_t used = 0;
    while (srcLeft > 0) {
      char* dst = buffer.data() + used;
      std::size_t dstLeft = buffer.size() - used;
      std::size_t r = iconv(cd_, &src, &srcLeft, &dst, &dstLeft);
      used = buffer.size() - dstLeft;
      if (r != static_cast<std::size_t>(-1)) break;
      if (errno == E2BIG) {
        buffer.resize(buffer.size() * 2);
        continue;
      }
      if (strict) return false;
      // EILSEQ or EINVAL (a sequence cut short at the end): replace it and go on after it.
      std::size_t drop = std::min(srcLeft, skip(std::string_view(src, srcLeft)));
      src += drop;
      srcLeft -= drop;
      if (buffer.size() - used < replacement.size()) buffer.resize(buffer.size() * 2 + replacement.size());
      std::memcpy(buffer.data() + used, replacement.data(), replacement.size());
      used += replacement.size();
    }
    buffer.resize(used);
    out = std::move(buffer);
    return true;
  }

 private:
  iconv_t cd_;
};

Converter& FromCp932() {
  thread_local Converter c("UTF-8", "CP932");
  return c;
}

Converter& ToCp932() {
  thread_local Converter c("CP932", "UTF-8");
  return c;
}

// A bad CP932 character: a lead byte with a valid trail is dropped as a pair.
std::size_t SkipCp932(std::string_view rest) {
  BYTE b = static_cast<BYTE>(rest[0]);
  if (IsDbcsLeadByte(b) && rest.size() > 1 && IsTrailByte(static_cast<BYTE>(rest[1]))) return 2;
  return 1;
}

// A bad UTF-8 sequence: the lead byte and the continuation bytes that follow it.
std::size_t SkipUtf8(std::string_view rest) {
  BYTE b = static_cast<BYTE>(rest[0]);
  std::size_t want = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
  std::size_t n = 1;
  while (n < want && n < rest.size() && (static_cast<BYTE>(rest[n]) & 0xC0) == 0x80) ++n;
  return n;
}

BYTE FoldAscii(BYTE b) { return (b >= 'a' && b <= 'z') ? static_cast<BYTE>(b - 'a' + 'A') : b; }

}  // namespace

std::string Cp932ToUtf8(std::string_view cp932) {
  // Most texts drawn are digits and signs: below 0x80 CP932 is the same bytes as UTF-8.
  if (std::all_of(cp932.begin(), cp932.end(), [](char c) { return static_cast<BYTE>(c) < 0x80; })) {
    return std::string(cp932);
  }
  std::string out;
  FromCp932().Run(cp932, out, "\xEF\xBF\xBD", false, SkipCp932);
  return out;
}

std::string Utf8ToCp932(std::string_view utf8) {
  std::string out;
  ToCp932().Run(utf8, out, "?", false, SkipUtf8);
  return out;
}

bool TryUtf8ToCp932(std::string_view utf8, std::string& out) {
  return ToCp932().Run(utf8, out, "", true, SkipUtf8);
}

bool IsDbcsLeadByte(BYTE b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

std::size_t Cp932CutLength(std::string_view text, std::size_t maxBytes) {
  std::size_t i = 0;
  while (i < text.size()) {
    std::size_t len = (IsDbcsLeadByte(static_cast<BYTE>(text[i])) && i + 1 < text.size()) ? 2 : 1;
    if (i + len > maxBytes) break;
    i += len;
  }
  return i;
}

void CopyToZeroField(char* field, std::size_t fieldSize, std::string_view text) {
  if (fieldSize == 0) return;
  std::size_t n = Cp932CutLength(text, fieldSize - 1);
  std::memcpy(field, text.data(), n);
  std::memset(field + n, 0, fieldSize - n);
}

void CopyToBlankField(char* field, std::size_t fieldSize, std::string_view text) {
  std::size_t n = Cp932CutLength(text, fieldSize);
  std::memcpy(field, text.data(), n);
  std::memset(field + n, ' ', fieldSize - n);
}

int Cp932CompareNoCase(std::string_view a, std::string_view b) {
  std::size_t i = 0;
  while (i < a.size() && i < b.size()) {
    BYTE ca = static_cast<BYTE>(a[i]);
    BYTE cb = static_cast<BYTE>(b[i]);
    if (ca == cb && IsDbcsLeadByte(ca)) {
      // Same lead byte: the trail bytes compare as they stand.
      if (i + 1 >= a.size() || i + 1 >= b.size()) break;
      BYTE ta = static_cast<BYTE>(a[i + 1]);
      BYTE tb = static_cast<BYTE>(b[i + 1]);
      if (ta != tb) return ta < tb ? -1 : 1;
      i += 2;
      continue;
    }
    BYTE fa = FoldAscii(ca);
    BYTE fb = FoldAscii(cb);
    if (fa != fb) return fa < fb ? -1 : 1;
    ++i;
  }
  // One is a prefix of the other.
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

bool Utf8EqualNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (FoldAscii(static_cast<BYTE>(a[i])) != FoldAscii(static_cast<BYTE>(b[i]))) return false;
  }
  return true;
}
