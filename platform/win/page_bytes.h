// Bytes that a large file is read into, starting at the start of a memory page. The kernel copies
// a file from its pages into a buffer that starts a few bytes into a page (as the C library's
// large blocks do: 16 bytes in) at a third of its speed; into one that starts a page, at full speed.
#pragma once

#include <cstddef>
#include <new>
#include <vector>

#include "platform/win/types.h"
#include "platform/win/unset_elements.h"

// Page-aligned storage whose sizing leaves new elements unset: a read fills them.
template <typename T>
struct PageAllocator : LeavesNewElementsUnset {
  using value_type = T;
  static constexpr std::align_val_t kPage{4096};

  PageAllocator() = default;
  template <typename U>
  PageAllocator(const PageAllocator<U>&) noexcept {}

  T* allocate(std::size_t n) { return static_cast<T*>(::operator new(n * sizeof(T), kPage)); }
  void deallocate(T* p, std::size_t) noexcept { ::operator delete(p, kPage); }
  template <typename U>
  bool operator==(const PageAllocator<U>&) const noexcept {
    return true;
  }
};

using PageBytes = std::vector<BYTE, PageAllocator<BYTE>>;

// The zero bytes a read into page bytes leaves after the file's: a reader of a number may look at
// the byte after the file's last without a test of the end.
inline constexpr std::size_t kPageBytesPadding = 1;
