// The trend-line store: one file (normally "TLine.dat" in the system folder) holding a record of
// lines per issue key and bar kind (0 daily, 1 weekly, 2 monthly). Every call reads the whole
// file; a write replaces it safely (temporary file flushed, then renamed over the old one), so a
// failed write leaves the previous lines in place.
#pragma once

#include "libs/slantbook/tline_records.h"
#include "platform/win/types.h"

constexpr int SB_OK = 0;
constexpr int SB_NO_FILE = 2;       // the file does not exist
constexpr int SB_NO_RECORD = -1;    // the file holds no record for the key and bar kind
constexpr int SB_ERR_PARAM = -10;   // null argument, bar kind above 2, a key with bits 8-15, a count above 100
constexpr int SB_ERR_READ = -11;    // the file exists but cannot be read
constexpr int SB_ERR_DAMAGED = -12; // not a trend-line file, or a record of more than 100 lines
constexpr int SB_ERR_WRITE = -13;   // the file could not be written (the old one is kept)

// Reads the record of the key and bar kind into rec: 0, 2, -1 (rec zeroed then) or an error.
int SB_OpenAndReadData(const char* folder, const char* fileName, DWORD key, int barKind, TLineFileRec* rec);
// Stores rec as the record of the key and bar kind, replacing an earlier one: 0, 2 when there is
// no file yet (SB_CreateEmptyFile makes one), or an error. The lines beyond the count are stored
// as zero.
int SB_OpenAndWriteData(const char* folder, const char* fileName, DWORD key, int barKind, const TLineFileRec* rec);
// Removes every record (all bar kinds) of the key: 0, 2 when there is no file, -1 when it holds
// none of the key (the file then unchanged), or an error.
int SB_OpenAndDeleteBrand(const char* folder, const char* fileName, DWORD key);
// Gives the records of the key the key of the same code in newMarket, replacing records that the
// new key held for the same bar kinds: 0, 2 when there is no file, -1 when it holds none of the
// key, or an error (SB_ERR_PARAM also for a market above 255).
int SB_OpenAndChangeMarket(const char* folder, const char* fileName, DWORD key, int newMarket);
// Creates a file without records: 0. The file grows as records are written, so the number of
// records to make room for (at least 1) needs no space ahead. An existing file is kept as it is
// (0 when it is a trend-line file, else an error), so its lines are never lost.
int SB_CreateEmptyFile(const char* folder, const char* fileName, int records);
