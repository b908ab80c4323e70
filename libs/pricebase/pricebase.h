// Price-history files: one file per issue under the price folder, three rings of bars (day, week,
// month) and a control record. Every call returns a signed 16-bit code, 0 for success.
//
// A handle keeps the whole file in memory while it is open; writes through it change that copy,
// and closing writes the file whole, safely (temporary file renamed over the old one), when
// anything was written. A failed write leaves the previous file as it was. A write handle holds
// the file's write lock until it is closed: a second write handle of this process is refused
// (-22), another process's writer waits for it.
#pragma once

#include <string>

#include "libs/pricebase/price_records.h"
#include "platform/win/types.h"

using PBS_HANDLE = int;
constexpr PBS_HANDLE PBS_INVALID_HANDLE = 0;

// Open modes.
constexpr int PBS_MODE_READ = 1;
constexpr int PBS_MODE_WRITE = 2;  // read-write, as PBS_MODE_READWRITE
constexpr int PBS_MODE_READWRITE = 3;

// Result codes.
constexpr SHORT PBS_OK = 0;
constexpr SHORT PBS_ERR_PARAM = -20;       // argument out of range (slot, ring, mode, market, count)
constexpr SHORT PBS_ERR_HANDLE = -21;      // not an open handle
constexpr SHORT PBS_ERR_OPEN = -22;        // the file exists but cannot be read
constexpr SHORT PBS_ERR_READ = -23;        // reading failed
constexpr SHORT PBS_ERR_DISK_FULL = -24;   // no space left for the file
constexpr SHORT PBS_ERR_WRITE = -25;       // writing failed for another reason
constexpr SHORT PBS_ERR_READ_ONLY = -26;   // a write through a handle opened for reading
constexpr SHORT PBS_ERR_NO_FILE = -27;     // the issue has no price file
constexpr SHORT PBS_ERR_DAMAGED = -28;     // wrong file size, or a control record out of its ring
constexpr SHORT PBS_ERR_EMPTY = -31;       // the slot or the ring is empty
constexpr SHORT PBS_ERR_UNUSUAL = -32;     // a block whose bars cannot be used
constexpr SHORT PBS_ERR_TOO_OLD = -40;     // older than the oldest bar of a full block

// Opens the file: 0 and a handle; -27 when it does not exist, -28 when it is damaged,
// -20 for a mode other than 1, 2 or 3; -22 for a write mode while the file has a write handle in
// this process, or one of another process that is not closed within 10 s.
SHORT PBS_OpenBrandDataFile(const char* folder, const BrandId* id, PBS_HANDLE* handle, int mode);
// Writes the handle's file when it was changed and closes the handle: 0, or the write's code
// (the handle is closed either way).
SHORT PBS_CloseFile(PBS_HANDLE handle);

// Opens a write handle on an issue that has no file yet, every ring empty. The file is made only
// when the handle closes, whole, so a writer that dies first leaves no file rather than an empty
// one. 0 and a handle, or -20 for a bad argument.
SHORT PBS_OpenNewBrandDataFile(const char* folder, BrandId id, PBS_HANDLE* handle);

// Creates (or replaces) the file with every ring empty, creating its sub-folder; -22
// while the file has a write handle, as for a write open.
SHORT PBS_CreateEnptyFile(const char* folder, BrandId id);
// The path of the price file under folder, as a message names the file.
std::string PBS_FilePathOf(const char* folder, BrandId id);

// Reads one bar (slots 1-570): -31 for slot 0 or a slot that holds no bar, -20 out of range.
SHORT PBS_ReadDataRecord(PBS_HANDLE handle, PriceRecord* record, int slot);
// Reads the control record (slot 571 only).
SHORT PBS_ReadDataRecord(PBS_HANDLE handle, PriceFileControl* control, int slot);
// Stores one bar (slots 1-570); -26 through a read handle.
SHORT PBS_WriteDataRecord(PBS_HANDLE handle, const PriceRecord* record, int slot);
// Stores the control record (slot 571 only); -20 for a control whose slots leave their rings.
SHORT PBS_WriteDataRecord(PBS_HANDLE handle, const PriceFileControl* control, int slot);

// Reads the ring that starts at slot 1, 191 or 381 in date order: -31 when it is empty, -28 when
// the control is damaged. On any failure the block's count is 0.
SHORT PBS_ReadAppointData(PBS_HANDLE handle, PriceBlock* block, int firstSlot);
// Stores the block's records linearly in slots first to first + count - 1 (the control is the
// caller's); -20 for a count above 190.
SHORT PBS_WriteAppointData(PBS_HANDLE handle, const PriceBlock* block, int firstSlot);

// In memory: puts the bar in date order, replacing a bar of the same date; a full block drops its
// oldest bar. -40 when the block is full and the bar older than its oldest; -20 for a count above
// 190.
SHORT PBS_InsertBrandData(const PriceRecord* record, PriceBlock* block);
// 0 when the block can be used; -32 for a count above 190, a date that is not a date, dates not
// strictly ascending, a negative price, a negative or non-finite volume, or a rights-off factor
// that is not a finite number above 0.
SHORT PBS_CheckDataUnusual(const PriceBlock* block);

// Open, read or write the whole ring, close.
SHORT PBS_ReadBrandDataSel(const char* folder, BrandId id, PriceBlock* block, int firstSlot);
SHORT PBS_WriteBrandDataSel(const char* folder, BrandId id, const PriceBlock* block, int firstSlot);

// The control record by issue; -27 when the file is missing.
SHORT PBS_ReadBrandPoint(const char* folder, BrandId id, PriceFileControl* control);
SHORT PBS_WriteBrandPoint(const char* folder, BrandId id, const PriceFileControl* control);
