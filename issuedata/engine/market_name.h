// The names of the markets and of the bar kinds, as every list, status line, message and printed
// sheet shows them.
#pragma once

#include "platform/win/types.h"

// The short name of market 0-5 ("東１", "東２", "大証", "東Ｍ", "ＨＣ", "ＪＱ"); nullptr for
// any other.
const char* ShortMarketName(int market);

// Writes the short name of the market in the low three bits of `flags`, zero-terminated, at most
// 5 bytes; markets 6 and 7 leave `out` as it was.
void FormatMarketName(char* out, BYTE flags);

// The full name of market 0-5 that heads an issue on a printed sheet ("東証１部", "東証２部",
// "大証", "東Ｍ", "ＨＣ", "ＪＱ"); two full-width blanks for any other.
const char* FullMarketName(int market);

// The heading of bar kind 0-2 ("＜日足＞", "＜週足＞", "＜月足＞"); two full-width blanks for any
// other.
const char* BarKindHeading(int kind);
