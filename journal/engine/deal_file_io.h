// Whole-file reads and safe writes of the journal's files, with the file wrapper's error numbers and
// texts (what message 20 shows).
#pragma once

#include <cstddef>
#include <vector>

#include "platform/win/types.h"

// Reads the whole file; 0 or the file wrapper's error number.
int LoadFileBytes(const char* path, std::vector<BYTE>& out);
// 1 when the bytes begin with the magic text, compared over its length without its NUL.
bool CheckMagic(const std::vector<BYTE>& bytes, const char* magic);
// Writes the whole file safely (a temporary renamed over the old file after a flush to disk), so a
// failed write leaves the previous file as it was; 0 or the file wrapper's error number.
int SaveFileBytes(const char* path, const void* data, std::size_t size);
