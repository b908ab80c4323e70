// The short names of the markets, as every list, status line and message shows them.
#pragma once

#include "platform/win/types.h"

// Writes the short name of the market in the low three bits of `flags` ("東１", "東２", "大証",
// "東Ｍ", "ＨＣ", "ＪＱ"), zero-terminated, at most 5 bytes; markets 6 and 7 leave `out` as it was.
void FormatMarketName(char* out, BYTE flags);
