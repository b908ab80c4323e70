#include "libs/textrow/textrow.h"

#include <cstring>

int TxrJudgeEqualStr(const char* s1, const char* s2, int n) {
  if (n <= 0) return std::strcmp(s1, s2) == 0 ? 1 : 0;
  return std::strncmp(s1, s2, static_cast<size_t>(n)) == 0 ? 1 : 0;
}

int TxrDelOfSP(char* text, int length) {
  int out = 0;
  int in = 0;
  for (; in < length && text[in] != '\0'; ++in) {
    if (text[in] != ' ') text[out++] = text[in];
  }
  // Terminate only when something was removed, or where the text ended anyway, so a full
  // buffer without a terminator is never written past.
  if (out < in || (in < length && text[in] == '\0')) text[out] = '\0';
  return out;
}
