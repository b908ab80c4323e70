// The data service's maintenance notices, "MaintInf.dat" in the system folder: a 34-byte magic
// text, a u16 little-endian count and that many 64-byte notice records.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/win/types.h"

constexpr char kMaintNoticesName[] = "MaintInf.dat";
constexpr int kMaxMaintNotices = 40;

// One notice, kept and written back byte for byte; the dictionary maintenance reads its fields.
struct MaintInfoRecord {
  BYTE head[4];
  SHORT code;
  char name[13];     // the name; for a name change the old one
  char text[25];     // for a name change the new name, for a market change the new market
  char reading[16];
  BYTE market;       // the market bits before a change: 1 東証１部, 2 東証２部, 4 大証, 8 and 16 further
  BYTE kind;         // 0x01 new listing, 0x02 market change, 0x04 name change, 0x08 delisting
  BYTE tail[2];
};
static_assert(sizeof(MaintInfoRecord) == 64);
static_assert(offsetof(MaintInfoRecord, code) == 4);
static_assert(offsetof(MaintInfoRecord, name) == 6);
static_assert(offsetof(MaintInfoRecord, text) == 19);
static_assert(offsetof(MaintInfoRecord, reading) == 44);
static_assert(offsetof(MaintInfoRecord, market) == 60);
static_assert(offsetof(MaintInfoRecord, kind) == 61);

enum class NoticeRead {
  Ok,       // every notice of the count, at most 40
  Missing,  // the file cannot be opened: no notices
  Foreign,  // another magic, or a file shorter than it: no notices
  Damaged,  // a read failure, a count above 40 or a file shorter than its count: the whole
            // records before the damage, at most 40
};

// The notices file of the system folder ("%s%s").
std::string MaintNoticesPath(const char* systemFolder);

// Reads the notices of path into out (replacing what it held).
NoticeRead ReadMaintNotices(const std::string& path, std::vector<MaintInfoRecord>& out);

// Writes the notices (at most the first 40) safely, flushed to disk: TRUE, or FALSE with the last
// error; the previous file then stays as it was.
BOOL WriteMaintNotices(const std::string& path, const std::vector<MaintInfoRecord>& notices);
