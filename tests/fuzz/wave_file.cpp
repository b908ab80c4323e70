// An alarm's WAV file as the sound layer takes it: parsed from a buffer of exactly its size, the
// samples it finds lie inside the file and are whole frames of the layout it reports; then the
// file is played, to the end, on a device that plays into nothing.
#include <cstdlib>
#include <vector>

#include "platform/win/sound.h"
#include "platform/win/wave_file.h"
#include "tests/fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool silent = setenv(kSoundDeviceVariable, "null", 1) == 0;
  (void)silent;
  fuzz::StartInput();
  const std::vector<char> bytes(data, data + size);
  WaveData wave;
  if (ParseWave({bytes.data(), bytes.size()}, wave)) {
    const auto* begin = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t frame = wave.channels * (wave.bitsPerSample / 8);
    if (wave.channels < 1 || wave.channels > 8 || frame == 0 || wave.dataBytes == 0 ||
        wave.dataBytes % frame != 0 || wave.data < begin ||
        wave.data + wave.dataBytes > begin + bytes.size()) {
      std::abort();
    }
  }
  PlaySound(fuzz::PutFile("alarm.wav", fuzz::Bytes(data, size)).c_str(), nullptr, SND_FILENAME | SND_SYNC);
  return 0;
}
