// The intraday data file's handle: positioned reads and writes that answer with the store's file
// codes (0 done; 2 disk full, 3 end of file, 4 bad seek, 5 not found, 6 hardware error, 10 any
// other failure). Movable, not copyable; it closes its file when it goes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

class RealTickFile {
 public:
  RealTickFile() = default;
  RealTickFile(RealTickFile&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
  RealTickFile& operator=(RealTickFile&& other) noexcept;
  RealTickFile(const RealTickFile&) = delete;
  RealTickFile& operator=(const RealTickFile&) = delete;
  ~RealTickFile() { Close(); }

  // Opens an existing file for reading and writing, or with create a new empty one (an old one
  // is truncated); 0 or the file code.
  int Open(std::string_view cp932Path, bool create);
  void Close();
  bool IsOpen() const { return fd_ >= 0; }

  // Reads size bytes at offset; a file that ends before them gives 3.
  int ReadAt(std::uint64_t offset, void* data, std::size_t size) const;
  // Writes size bytes at offset; 0 or the file code.
  int WriteAt(std::uint64_t offset, const void* data, std::size_t size) const;
  // The length of the file in bytes, or 0 when it cannot be read.
  std::uint64_t Size() const;

  // The store's code for an errno.
  static int CodeOfErrno(int err);

 private:
  int fd_ = -1;
};
