// CString: a growable narrow (CP932) string with the operations window code
// uses.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>

#include "platform/win/types.h"

class CString {
 public:
  CString() = default;
  CString(const char* s) : s_(s ? s : "") {}
  CString(const char* s, int length) : s_(s, static_cast<std::size_t>(length)) {}
  CString(std::string s) : s_(std::move(s)) {}
  CString(char c, int repeat) : s_(static_cast<std::size_t>(repeat), c) {}

  int GetLength() const { return static_cast<int>(s_.size()); }
  bool IsEmpty() const { return s_.empty(); }
  void Empty() { s_.clear(); }
  operator const char*() const { return s_.c_str(); }
  const char* GetString() const { return s_.c_str(); }
  const std::string& str() const { return s_; }
  char GetAt(int i) const { return s_[static_cast<std::size_t>(i)]; }
  void SetAt(int i, char c) { s_[static_cast<std::size_t>(i)] = c; }

  CString& operator=(const char* s) {
    s_ = s ? s : "";
    return *this;
  }
  CString& operator+=(const CString& o) {
    s_ += o.s_;
    return *this;
  }
  CString& operator+=(const char* s) {
    s_ += s ? s : "";
    return *this;
  }
  CString& operator+=(char c) {
    s_ += c;
    return *this;
  }
  friend CString operator+(const CString& a, const CString& b) { return CString(a.s_ + b.s_); }
  friend CString operator+(const CString& a, const char* b) { return CString(a.s_ + (b ? b : "")); }
  friend CString operator+(const char* a, const CString& b) { return CString((a ? a : "") + b.s_); }
  friend bool operator==(const CString& a, const CString& b) { return a.s_ == b.s_; }
  friend bool operator==(const CString& a, const char* b) { return a.s_ == (b ? b : ""); }
  friend bool operator!=(const CString& a, const CString& b) { return a.s_ != b.s_; }
  friend bool operator!=(const CString& a, const char* b) { return !(a == b); }
  friend bool operator<(const CString& a, const CString& b) { return a.s_ < b.s_; }

  // Byte-wise comparison, 0 when equal; the NoCase form folds ASCII letters
  // only.
  int Compare(const char* o) const { return s_.compare(o ? o : ""); }

  CString Left(int n) const { return CString(s_.substr(0, Clamp(n))); }
  CString Right(int n) const { return CString(s_.substr(s_.size() - Clamp(n))); }
  CString Mid(int first) const { return CString(s_.substr(Clamp(first))); }
  CString Mid(int first, int n) const {
    return CString(s_.substr(Clamp(first), static_cast<std::size_t>(n < 0 ? 0 : n)));
  }
  // Byte index of the first occurrence at or after start, -1 when none.
  int Find(char c, int start = 0) const;
  int Find(const char* sub, int start = 0) const;
  // Number of replacements made.
  int Replace(const char* from, const char* to);

  // printf-style formatting into this string.
  void Format(const char* format, ...) __attribute__((format(printf, 2, 3)));
  // The string resource id of the resources in use; FALSE (string emptied) when
  // there is none.
  BOOL LoadString(UINT id);

 private:
  std::size_t Clamp(int n) const { return n < 0 ? 0 : std::min(static_cast<std::size_t>(n), s_.size()); }
  std::string s_;
};
