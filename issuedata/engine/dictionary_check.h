// The checks a dictionary file's format allows, and what the start tells of the files that fail
// them: such a file is never read as issues, and a copy of it is kept for the user.
#pragma once

#include <string>
#include <vector>

#include "platform/win/types.h"

// Why the bytes of market's file cannot be a dictionary its writer made (a size that is no whole
// number of 30-byte records, more records than the table holds, a code outside 1-9999, a record
// of another market, a code twice), or null when they can. The writer's probe text alone is an empty market.
const char* DictionaryDamage(const std::vector<BYTE>& bytes, WORD market);

struct DamagedDictionary {
  std::string path;
  const char* reason;
};

// The damaged files the last dictionary load met, in market order.
std::vector<DamagedDictionary>& DamagedDictionaries();

// Keeps a copy of each damaged file beside it ("<name>.damaged") and tells in one box which files
// were not read and why, where the copies are, and what to do; nothing when there were none.
void ReportDamagedDictionaries();
