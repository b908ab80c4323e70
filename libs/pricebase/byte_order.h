// Little-endian loads and stores of the 16- and 32-bit fields of stored records.
#pragma once

#include <bit>
#include <cstring>

#include "platform/win/types.h"

// Values move one byte at a time, lowest first, so neither the machine's byte order nor the
// pointer's alignment matters; signed and float forms go through the DWORD pair.
inline WORD LoadLe16(const BYTE* p) { return static_cast<WORD>(p[0] | (p[1] << 8)); }

inline DWORD LoadLe32(const BYTE* p) {
  // Widened before the shift: as an int, a top byte of 0x80 or more would reach the sign bit.
  return static_cast<DWORD>(p[0]) | (static_cast<DWORD>(p[1]) << 8) | (static_cast<DWORD>(p[2]) << 16) |
         (static_cast<DWORD>(p[3]) << 24);
}

inline LONG LoadLeI32(const BYTE* p) { return static_cast<LONG>(LoadLe32(p)); }

inline float LoadLeF32(const BYTE* p) { return std::bit_cast<float>(LoadLe32(p)); }

inline void StoreLe16(BYTE* p, WORD v) {
  p[0] = static_cast<BYTE>(v);
  p[1] = static_cast<BYTE>(v >> 8);
}

inline void StoreLe32(BYTE* p, DWORD v) {
  p[0] = static_cast<BYTE>(v);
  p[1] = static_cast<BYTE>(v >> 8);
  p[2] = static_cast<BYTE>(v >> 16);
  p[3] = static_cast<BYTE>(v >> 24);
}

inline void StoreLeI32(BYTE* p, LONG v) { StoreLe32(p, static_cast<DWORD>(v)); }

// Stores the bit pattern, without numeric conversion: 1.0f becomes the bytes 00 00 80 3F.
inline void StoreLeF32(BYTE* p, float v) { StoreLe32(p, std::bit_cast<DWORD>(v)); }
