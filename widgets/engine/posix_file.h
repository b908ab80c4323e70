// The descriptor file wrapper of the journal's files: every call returns 0 or an error number and
// keeps the last error with its Japanese text for the caller's message.
#pragma once

#include <string>

class CPosixFile {
 public:
  // Opens path (CP932) in mode 2 write, 3 read and write, 6 write created and truncated, any other
  // read only; new files are readable and writable by the owner. *fd is -1 on failure.
  int Open(const char* path, int* fd, unsigned short mode);
  int Close(int fd);
  // origin 0 start, 1 current, 2 end; *position (optional) receives the new offset.
  int Seek(int fd, long offset, int origin, long* position = nullptr);
  // A short read at the end of the file is no error; *done (optional) receives the bytes read.
  int Read(int fd, void* buffer, unsigned count, unsigned* done = nullptr);
  // The same from an offset, in one call, the file's position left where it was.
  int ReadAt(int fd, long offset, void* buffer, unsigned count, unsigned* done = nullptr);
  // The same into two buffers, the second taking what follows the first.
  int ReadAt(int fd, long offset, void* first, unsigned firstCount, void* second, unsigned secondCount,
             unsigned* done);
  int Write(int fd, const void* buffer, unsigned count, unsigned* done = nullptr);
  // Sets the error text of an error number of the table (others give the undefined-error text).
  void SetErrorText(int err);
  // The error number of the last call (0 after a success) and the text of the last failure.
  int LastError() const { return m_lastError; }
  const char* ErrorText() const { return m_errorText; }
  // The table's number for an errno of this system (numbered as the texts of the table are).
  static int ErrorNumberFromErrno(int err);
  // Keeps an error of the system services (Win32 numbering) as the table's number with its text;
  // returns the number (0 for no error).
  int SetSystemError(unsigned long win32Error);
  // The file-system path (UTF-8) of a path of the program (CP932), matched case-insensitively
  // when the exact spelling does not exist.
  static std::string SystemPath(const char* path);
  virtual ~CPosixFile() = default;

 private:
  int Result(int rc);

  int m_lastError = 0;
  char m_errorText[64] = "";
};

extern CPosixFile g_PosixFile;
