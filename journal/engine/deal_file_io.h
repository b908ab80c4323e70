// Whole-file reads, reads in parts and safe writes of the journal's files, with the file wrapper's
// error numbers and texts (what message 20 shows).
#pragma once

#include <cstddef>
#include <vector>

#include "platform/win/types.h"

// A file open for reading, closed when it goes; a trade file is read straight into the journal's
// slots through it.
class DealFileReader {
 public:
  DealFileReader() = default;
  ~DealFileReader();
  DealFileReader(const DealFileReader&) = delete;
  DealFileReader& operator=(const DealFileReader&) = delete;

  // 0 or the file wrapper's error number.
  int Open(const char* path);
  // Reads up to size bytes from offset on, fewer only where the file ends; got is what was read.
  // 0 or the file wrapper's error number.
  int Read(size_t offset, void* out, size_t size, size_t& got);
  // Reads the file's head and what follows it into body, in one call unless the head comes short:
  // up to bodySize bytes, fewer where the file ends or the system gave fewer; got counts both.
  // 0 or the file wrapper's error number.
  int ReadHeadAndBody(void* head, size_t headSize, void* body, size_t bodySize, size_t& got);
  // The whole file; 0 or the file wrapper's error number (out is then empty).
  int ReadAll(std::vector<BYTE>& out);

 private:
  int m_fd = -1;
};

// Reads the whole file; 0 or the file wrapper's error number.
int LoadFileBytes(const char* path, std::vector<BYTE>& out);
// 1 when the bytes begin with the magic text, compared over its length without its NUL.
bool CheckMagic(const BYTE* data, std::size_t size, const char* magic);
inline bool CheckMagic(const std::vector<BYTE>& bytes, const char* magic) {
  return CheckMagic(bytes.data(), bytes.size(), magic);
}
// Writes the whole file safely (a temporary renamed over the old file after a flush to disk), so a
// failed write leaves the previous file as it was; 0 or the file wrapper's error number.
int SaveFileBytes(const char* path, const void* data, std::size_t size);
