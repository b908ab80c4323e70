// Small helpers on Shift-JIS (CP932) texts.
#pragma once

// 1 when the first n bytes of s1 and s2 are equal (a text ending before n bytes must end at the
// same place in the other); with n = 0, 1 when the whole texts are equal. Else 0.
int TxrJudgeEqualStr(const char* s1, const char* s2, int n);

// Removes the half-width blanks from the first length bytes of text (or up to its terminator),
// in place, and terminates the shortened text. Returns the new length. A blank is never part of
// a double-byte character in CP932, so the bytes are examined one by one.
int TxrDelOfSP(char* text, int length);
