// The construction of an allocator whose sizing leaves new elements unset, so that a read fills
// them where they stay without zeroing them first (a value given is still copied in).
#pragma once

#include <new>
#include <utility>

struct LeavesNewElementsUnset {
  template <typename U>
  void construct(U* p) noexcept {
    ::new (static_cast<void*>(p)) U;
  }
  template <typename U, typename... Args>
  void construct(U* p, Args&&... args) {
    ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
  }
};
