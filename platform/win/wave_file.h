// The PCM content of a WAV file, checked before anything is played from it.
#pragma once

#include <cstddef>
#include <string_view>

// Where the samples of a WAV file lie and how they are laid out. data points into the parsed bytes.
struct WaveData {
  unsigned channels = 0;
  unsigned sampleRate = 0;
  unsigned bitsPerSample = 0;  // 8 (unsigned), 16, 24 or 32 (signed little-endian)
  const unsigned char* data = nullptr;
  std::size_t dataBytes = 0;  // whole frames only
};

// Parses a RIFF/WAVE file of PCM samples. A data chunk that runs past the end of a cut-off file
// keeps the frames that are there. Returns false for anything else: no RIFF/WAVE header, no or a
// short format chunk, a format other than PCM, 0 or more than 8 channels, a rate outside 1 Hz to
// 384 kHz, a sample size other than 8/16/24/32 bits, a block size that does not match, no samples.
bool ParseWave(std::string_view bytes, WaveData& out);
