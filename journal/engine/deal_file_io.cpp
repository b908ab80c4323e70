/*
 * Reads and writes whole files and file parts through g_PosixFile, whose error numbers are passed
 * up with 0 for success. A reader has to be opened first; the descriptor Open stores serves the
 * later reads and is closed by the destructor. LoadFileBytes chains Open and ReadAll, while saving
 * bypasses the reader and goes through WriteFileSafely.
 */
#include "journal/engine/deal_file_io.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "platform/win/error.h"
#include "platform/win/safe_write.h"
#include "widgets/engine/posix_file.h"

DealFileReader::~DealFileReader() {
  if (m_fd >= 0) g_PosixFile.Close(m_fd);
}

int DealFileReader::Open(const char* path) { return g_PosixFile.Open(path, &m_fd, 1); }

int DealFileReader::Read(size_t offset, void* out, size_t size, size_t& got) {
  got = 0;
  BYTE* to = static_cast<BYTE*>(out);
  while (got < size) {
    unsigned n = 0;
    const unsigned count = static_cast<unsigned>(std::min<size_t>(size - got, UINT_MAX));
    if (int rc = g_PosixFile.ReadAt(m_fd, static_cast<long>(offset + got), to + got, count, &n)) return rc;
    // A read of zero bytes means the end of the file, which is not an error: the caller sees it as
    // got below size.
    if (n == 0) break;
    got += n;
  }
  return 0;
}

int DealFileReader::ReadHeadAndBody(void* head, size_t headSize, void* body, size_t bodySize, size_t& got) {
  got = 0;
  BYTE* to = static_cast<BYTE*>(head);
  // What one call reads, head and body, is counted in an unsigned.
  const unsigned bodyCount = static_cast<unsigned>(std::min<size_t>(bodySize, UINT_MAX - headSize));
  // Body is refilled from its start on each pass, which is right because no byte reaches it before
  // the head is full. With a 16-byte head and 10 bytes read, the next call asks for the 6 missing
  // ones and the body again.
  while (got < headSize) {
    unsigned n = 0;
    const unsigned headCount = static_cast<unsigned>(headSize - got);
    if (int rc = g_PosixFile.ReadAt(m_fd, static_cast<long>(got), to + got, headCount, body, bodyCount, &n)) return rc;
    if (n == 0) break;
    got += n;
  }
  return 0;
}

int DealFileReader::ReadAll(std::vector<BYTE>& out) {
  out.clear();
  long size = 0;
  int rc = g_PosixFile.Seek(m_fd, 0, 2, &size);
  if (rc == 0) {
    out.resize(static_cast<size_t>(size));
    size_t got = 0;
    rc = Read(0, out.data(), out.size(), got);
    // Drops the unread tail if the file ended before the size found by the seek.
    out.resize(got);
  }
  if (rc) out.clear();
  return rc;
}

int LoadFileBytes(const char* path, std::vector<BYTE>& out) {
  out.clear();
  DealFileReader file;
  if (int rc = file.Open(path)) return rc;
  return file.ReadAll(out);
}

int SaveFileBytes(const char* path, const void* data, std::size_t size) {
  if (WriteFileSafely(path, data, size, true)) return 0;
  return g_PosixFile.SetSystemError(GetLastError());
}

bool CheckMagic(const BYTE* data, std::size_t size, const char* magic) {
  const std::size_t length = std::strlen(magic);
  return size >= length && std::memcmp(data, magic, length) == 0;
}
