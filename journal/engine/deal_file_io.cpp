#include "journal/engine/deal_file_io.h"

#include "platform/win/error.h"
#include "platform/win/safe_write.h"
#include "widgets/engine/posix_file.h"

#include <cstring>

int LoadFileBytes(const char* path, std::vector<BYTE>& out) {
  out.clear();
  int fd = -1;
  if (int rc = g_PosixFile.Open(path, &fd, 1)) return rc;
  long size = 0;
  int rc = g_PosixFile.Seek(fd, 0, 2, &size);
  if (rc == 0) rc = g_PosixFile.Seek(fd, 0, 0);
  if (rc == 0) {
    out.resize(static_cast<size_t>(size));
    size_t got = 0;
    while (rc == 0 && got < out.size()) {
      unsigned n = 0;
      rc = g_PosixFile.Read(fd, out.data() + got, static_cast<unsigned>(out.size() - got), &n);
      if (n == 0) break;
      got += n;
    }
    out.resize(got);
  }
  g_PosixFile.Close(fd);
  if (rc) out.clear();
  return rc;
}

int SaveFileBytes(const char* path, const void* data, std::size_t size) {
  if (WriteFileSafely(path, data, size, true)) return 0;
  return g_PosixFile.SetSystemError(GetLastError());
}

bool CheckMagic(const std::vector<BYTE>& bytes, const char* magic) {
  const std::size_t size = std::strlen(magic);
  return bytes.size() >= size && std::memcmp(bytes.data(), magic, size) == 0;
}
