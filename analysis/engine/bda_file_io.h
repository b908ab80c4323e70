// Whole-file reads and safe writes with the analysis files' result codes.
#pragma once

#include "platform/win/types.h"

#include <cstddef>
#include <vector>

// The file result codes of the analysis: 0 done, 1 not opened or created, 2 disk full,
// 3 end of file, 4 bad seek, 5 any other file error.
enum BDAFileResult : WORD {
  kBDAFileDone = 0,
  kBDAFileOpenFailed = 1,
  kBDAFileDiskFull = 2,
  kBDAFileEnd = 3,
  kBDAFileBadSeek = 4,
  kBDAFileOther = 5,
};

// Reads the file at a CP932 path into out; a file larger than maxBytes is damaged: 0, 1 or 5.
WORD ReadBDAFile(const char* path, std::size_t maxBytes, std::vector<BYTE>& out);
// Reads the first maxBytes of the file (all of a shorter one) into out; the rest is not read:
// 0, 1 or 5.
WORD ReadBDAFileStart(const char* path, std::size_t maxBytes, std::vector<BYTE>& out);
// Replaces the file at a CP932 path with the bytes, through a temporary file, flushed to disk
// first when flush is set; a failure leaves the previous file: 0, 1, 2 or 5.
WORD WriteBDAFile(const char* path, const void* data, std::size_t size, bool flush);
