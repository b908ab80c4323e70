/*
 * The longer CString operations, working on the one std::string member; searching and replacing
 * take null text as empty.
 */
#include "platform/afx/cstring.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "platform/afx/resources.h"

int CString::Find(char c, int start) const {
  auto pos = s_.find(c, Clamp(start));
  return pos == std::string::npos ? -1 : static_cast<int>(pos);
}

int CString::Find(const char* sub, int start) const {
  auto pos = s_.find(sub ? sub : "", Clamp(start));
  return pos == std::string::npos ? -1 : static_cast<int>(pos);
}

int CString::Replace(const char* from, const char* to) {
  std::string f = from ? from : "";
  std::string t = to ? to : "";
  if (f.empty()) return 0;
  int count = 0;
  // The search resumes after the inserted text, so replacing "a" by "aa" ends: "aba" becomes
  // "aabaa", count 2.
  for (std::size_t pos = s_.find(f); pos != std::string::npos; pos = s_.find(f, pos + t.size())) {
    s_.replace(pos, f.size(), t);
    ++count;
  }
  return count;
}

void CString::Format(const char* format, ...) {
  va_list args;
  va_start(args, format);
  // The measuring pass uses up its argument list, so it gets a copy.
  va_list copy;
  va_copy(copy, args);
  int n = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  // The old text is overwritten before the second pass, so no argument may point into this string.
  s_.assign(n > 0 ? static_cast<std::size_t>(n) : 0, '\0');
  if (n > 0) std::vsnprintf(s_.data(), s_.size() + 1, format, args);
  va_end(args);
}

BOOL CString::LoadString(UINT id) {
  const char* text = FindStringResource(id);
  s_ = text ? text : "";
  return text ? TRUE : FALSE;
}
