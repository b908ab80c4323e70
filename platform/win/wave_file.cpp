/*
 * Locates the PCM samples in a WAV file held in memory, without copying them. The parser walks the
 * chunks from offset 12, takes the layout from the format chunk and the position from the data
 * chunk, which must come later, and then checks the layout as a whole. out is written only on
 * success.
 */
#include "platform/win/wave_file.h"

#include <cstdint>
#include <cstring>

namespace {

std::uint32_t U32(const unsigned char* p) {
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

std::uint16_t U16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

}  // namespace

bool ParseWave(std::string_view bytes, WaveData& out) {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const std::size_t size = bytes.size();
  if (size < 12 || std::memcmp(p, "RIFF", 4) != 0 || std::memcmp(p + 8, "WAVE", 4) != 0) return false;
  WaveData w;
  bool haveFormat = false;
  std::size_t blockAlign = 0;
  // Chunks are walked by offset against the real size; no size field is trusted to stay inside.
  for (std::size_t pos = 12; size - pos >= 8;) {
    const unsigned char* chunk = p + pos;
    const std::size_t body = pos + 8;
    const std::size_t length = U32(chunk + 4);
    // The bytes really there: in a 100-byte file, a body at 44 that claims 200 bytes has 56
    // present.
    const std::size_t present = size - body < length ? size - body : length;
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      if (present < 16) return false;
      const std::uint16_t format = U16(p + body);
      // The extensible form names its sub-format in its first two bytes at offset 24.
      const bool pcm = format == kFormatPcm ||
                       (format == kFormatExtensible && present >= 26 && U16(p + body + 24) == kFormatPcm);
      if (!pcm) return false;
      w.channels = U16(p + body + 2);
      w.sampleRate = U32(p + body + 4);
      blockAlign = U16(p + body + 12);
      w.bitsPerSample = U16(p + body + 14);
      haveFormat = true;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      if (!haveFormat) return false;
      w.data = p + body;
      w.dataBytes = present;
      break;
    }
    if (length > size - body) break;
    pos = body + length + (length & 1);  // chunks are padded to an even size
    // A missing pad byte at the end puts pos one past size, and size - pos would then wrap to a
    // huge value.
    if (pos > size) break;
  }
  if (!haveFormat || w.data == nullptr) return false;
  if (w.channels == 0 || w.channels > 8 || w.sampleRate == 0 || w.sampleRate > 384000) return false;
  if (w.bitsPerSample != 8 && w.bitsPerSample != 16 && w.bitsPerSample != 24 && w.bitsPerSample != 32) {
    return false;
  }
  // 16-bit stereo needs 2 * (16 / 8) = 4. Both factors are above 0 by now, so a match also rules
  // out a division by zero below.
  if (blockAlign != w.channels * (w.bitsPerSample / 8)) return false;
  w.dataBytes -= w.dataBytes % blockAlign;
  if (w.dataBytes == 0) return false;
  out = w;
  return true;
}
