/*
 * Scans C++ source once from front to back, copying it to the output and changing only bytes of
 * 0x80 and above in narrow literals. Run picks the token kind from the next character or two, and
 * the method for that kind appends the token and moves the shared position i_ past it. Comments
 * and numbers are told apart so that quotes inside them do not open a literal. The first failure
 * ends the scan with a reason in the error text and partial output.
 */
#include "tools/literal-rewrite/literal_rewrite.h"

#include <iconv.h>

#include <cstdio>

namespace {

bool IsIdentChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The UTF-8 bytes of run as CP932 bytes; false when iconv refuses them.
bool ToCp932(std::string_view run, std::string& out) {
  iconv_t cd = iconv_open("CP932", "UTF-8");
  if (cd == reinterpret_cast<iconv_t>(-1)) return false;
  std::string in(run);
  // A CP932 character takes at most two bytes, so this is room enough; the resize below cuts off
  // what iconv left unused.
  out.assign(in.size() * 2 + 4, '\0');
  char* src = in.data();
  std::size_t srcLeft = in.size();
  char* dst = out.data();
  std::size_t dstLeft = out.size();
  const bool ok = iconv(cd, &src, &srcLeft, &dst, &dstLeft) != static_cast<std::size_t>(-1) && srcLeft == 0;
  iconv_close(cd);
  out.resize(out.size() - dstLeft);
  return ok;
}

// Keeps a view of the source and references to the caller's strings, so they must outlive it; out
// must not be the storage the source views, because Run clears it first.
class Rewriter {
 public:
  Rewriter(std::string_view s, std::string& out, std::string& error) : s_(s), out_(out), error_(error) {}

  bool Run() {
    out_.clear();
    while (i_ < s_.size()) {
      const char c = s_[i_];
      if (c == '/' && Peek(1) == '/') {
        CopyUntil("\n");
      } else if (c == '/' && Peek(1) == '*') {
        CopyUntil("*/");
      } else if (IsDigit(c) || (c == '.' && IsDigit(Peek(1)))) {
        // Digits also pass IsIdentChar, so this test must stay ahead of the identifier one;
        // otherwise the quote in 1'000 would open a literal.
        CopyNumber();
      } else if (IsIdentChar(c)) {
        if (!Identifier()) return false;
      } else if (c == '"' || c == '\'') {
        if (!Literal(true)) return false;
      } else {
        out_ += c;
        ++i_;
      }
    }
    return true;
  }

 private:
  char Peek(std::size_t ahead) const { return i_ + ahead < s_.size() ? s_[i_ + ahead] : '\0'; }

  void CopyUntil(std::string_view end) {
    const std::size_t at = s_.find(end, i_ + 2);
    const std::size_t stop = at == std::string_view::npos ? s_.size() : at + end.size();
    out_.append(s_.substr(i_, stop - i_));
    i_ = stop;
  }

  // A number with digit separators (1'000) and exponent signs is one token, never a literal.
  void CopyNumber() {
    const std::size_t start = i_++;
    while (i_ < s_.size()) {
      const char c = s_[i_];
      const char prev = s_[i_ - 1];
      if (IsIdentChar(c) || c == '.' || (c == '\'' && IsIdentChar(Peek(1))) ||
          ((c == '+' || c == '-') && (prev == 'e' || prev == 'E' || prev == 'p' || prev == 'P'))) {
        ++i_;
      } else {
        break;
      }
    }
    out_.append(s_.substr(start, i_ - start));
  }

  // An identifier, or the prefix of the literal right after it.
  bool Identifier() {
    const std::size_t start = i_;
    while (i_ < s_.size() && IsIdentChar(s_[i_])) ++i_;
    const std::string_view word = s_.substr(start, i_ - start);
    out_.append(word);
    if (i_ >= s_.size() || (s_[i_] != '"' && s_[i_] != '\'')) return true;
    // For u8R the prefix left is u8, which is not narrow; for R alone it is empty, which is.
    const bool raw = !word.empty() && word.back() == 'R' && s_[i_] == '"';
    const std::string_view prefix = raw ? word.substr(0, word.size() - 1) : word;
    const bool narrow = prefix.empty();
    if (raw) return RawLiteral(narrow);
    if (prefix == "u8" || prefix == "u" || prefix == "U" || prefix == "L") return Literal(false);
    return true;  // an identifier followed by a quote of its own (a literal's suffix comes after)
  }

  // An ordinary literal at i_ (its opening quote); rewritten when narrow.
  bool Literal(bool narrow) {
    const char quote = s_[i_];
    out_ += quote;
    ++i_;
    while (i_ < s_.size() && s_[i_] != quote && s_[i_] != '\n') {
      const unsigned char c = static_cast<unsigned char>(s_[i_]);
      if (c == '\\') {
        // Both characters go over together, so an escaped quote does not end the literal and a
        // backslash before a newline carries it on.
        out_.append(s_.substr(i_, 2));
        i_ += 2;
      } else if (c >= 0x80 && narrow) {
        if (!NonAsciiRun()) return false;
      } else {
        out_ += s_[i_++];
      }
    }
    if (i_ < s_.size()) out_ += s_[i_++];
    return true;
  }

  bool NonAsciiRun() {
    const std::size_t start = i_;
    while (i_ < s_.size() && static_cast<unsigned char>(s_[i_]) >= 0x80) ++i_;
    std::string bytes;
    if (!ToCp932(s_.substr(start, i_ - start), bytes)) {
      error_ = "not convertible to CP932 at byte " + std::to_string(start);
      return false;
    }
    for (const char b : bytes) {
      char escape[5];
      // U+8868 is E8 A1 A8 in UTF-8 and 95 5C in CP932, so it becomes \225\134; as an escape, the
      // 5C cannot be read as a backslash. The buffer holds the backslash, three digits and the
      // NUL.
      std::snprintf(escape, sizeof escape, "\\%03o", static_cast<unsigned char>(b));
      out_ += escape;
    }
    return true;
  }

  // R"delim(...)delim": copied whole; a narrow one cannot hold escapes, so non-ASCII in it fails.
  bool RawLiteral(bool narrow) {
    const std::size_t open = s_.find('(', i_);
    if (open == std::string_view::npos) {
      error_ = "unterminated raw literal at byte " + std::to_string(i_);
      return false;
    }
    // For R"x(a)x" this is )x", so a plain )" inside the body does not end the literal.
    const std::string close = ")" + std::string(s_.substr(i_ + 1, open - i_ - 1)) + "\"";
    const std::size_t end = s_.find(close, open);
    const std::size_t stop = end == std::string_view::npos ? s_.size() : end + close.size();
    const std::string_view body = s_.substr(i_, stop - i_);
    for (const char c : body) {
      if (narrow && static_cast<unsigned char>(c) >= 0x80) {
        error_ = "non-ASCII text in a narrow raw literal at byte " + std::to_string(i_);
        return false;
      }
    }
    out_.append(body);
    i_ = stop;
    return true;
  }

  std::string_view s_;
  std::string& out_;
  std::string& error_;
  std::size_t i_ = 0;
};

}  // namespace

bool RewriteNarrowLiterals(std::string_view source, std::string& out, std::string& error) {
  return Rewriter(source, out, error).Run();
}
