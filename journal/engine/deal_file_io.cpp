#include "journal/engine/deal_file_io.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "platform/win/error.h"

#include "widgets/engine/posix_file.h"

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
  const std::string temp = std::string(path) + ".tmp~";
  int fd = -1;
  if (int rc = g_PosixFile.Open(temp.c_str(), &fd, 6)) return rc;
  unsigned done = 0;
  int rc = g_PosixFile.Write(fd, data, static_cast<unsigned>(size), &done);
  if (rc == 0 && done != size) rc = g_PosixFile.SetSystemError(ERROR_DISK_FULL);
  if (rc == 0 && ::fsync(fd) != 0) rc = g_PosixFile.SetSystemError(ERROR_WRITE_FAULT);
  const int closeRc = g_PosixFile.Close(fd);
  if (rc == 0) rc = closeRc;
  const std::string fsTemp = CPosixFile::SystemPath(temp.c_str());
  if (rc == 0 && std::rename(fsTemp.c_str(), CPosixFile::SystemPath(path).c_str()) != 0)
    rc = g_PosixFile.SetSystemError(ErrorFromErrno(errno));
  if (rc) std::remove(fsTemp.c_str());
  return rc;
}
