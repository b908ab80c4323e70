// The store file's content: a first line "UrlData 1", then one line "<code>\t<address>" per code in
// ascending code order, CP932, each ending in "\n".
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/win/types.h"

using UrlTable = std::map<WORD, std::string>;

// The table held in a file's bytes: false for another first line. Lines that do not parse whole
// (a code outside 0-65534, an empty or over-long address, a control character) are skipped.
bool ParseUrlStore(const std::vector<BYTE>& bytes, UrlTable& table);
// The file's bytes for a table.
std::vector<BYTE> FormatUrlStore(const UrlTable& table);
// True for an address the store keeps: 1 to 255 bytes without control characters.
bool IsStorableUrl(const std::string& url);
