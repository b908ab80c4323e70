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
// Why bytes that arrived from outside cannot be a store file as FormatUrlStore writes it (another
// first line, a line that does not parse whole, codes out of ascending order or twice, more
// than maxLines lines), or null when they can.
const char* UrlStoreDamage(const std::vector<BYTE>& bytes, std::size_t maxLines);
// The file's bytes for a table.
std::vector<BYTE> FormatUrlStore(const UrlTable& table);
// True for an address the store keeps: 1 to 255 bytes without control characters.
bool IsStorableUrl(const std::string& url);
