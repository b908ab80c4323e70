#include "platform/win/sound.h"

#include <alsa/asoundlib.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <thread>
#include <utility>

#include "platform/win/error.h"
#include "platform/win/files.h"
#include "platform/win/safe_write.h"
#include "platform/win/wave_file.h"

namespace {

std::atomic<SoundRecorder*> g_recorder{nullptr};

// Alarm sounds are short; a larger file is a wrong setting, not something to load whole.
constexpr ULONGLONG kMaxSoundFile = 64ull << 20;

// One sound being played: its samples, the open device and the request to stop.
struct Playback {
  std::shared_ptr<const std::vector<BYTE>> samples;
  WaveData wave;
  snd_pcm_t* pcm = nullptr;
  std::atomic<bool> stop{false};
  ~Playback() {
    if (pcm != nullptr) snd_pcm_close(pcm);
  }
};

void SilentAlsa(const char*, int, const char*, int, const char*, ...) {}

snd_pcm_format_t AlsaFormat(unsigned bits) {
  switch (bits) {
    case 8: return SND_PCM_FORMAT_U8;
    case 16: return SND_PCM_FORMAT_S16_LE;
    case 24: return SND_PCM_FORMAT_S24_3LE;
    default: return SND_PCM_FORMAT_S32_LE;
  }
}

// Opens the device for the wave's format; false when there is none (no hardware, no server).
bool OpenDevice(Playback& p) {
  static std::once_flag quiet;
  // ALSA reports a missing device on stderr; a machine without sound is not an error here.
  std::call_once(quiet, [] { snd_lib_error_set_handler(SilentAlsa); });
  const char* device = std::getenv(kSoundDeviceVariable);
  if (device == nullptr || *device == '\0') device = "default";
  // Opened without blocking so a device held elsewhere fails at once instead of hanging the caller.
  if (snd_pcm_open(&p.pcm, device, SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK) < 0) {
    p.pcm = nullptr;
    return false;
  }
  return snd_pcm_nonblock(p.pcm, 0) == 0 &&
         snd_pcm_set_params(p.pcm, AlsaFormat(p.wave.bitsPerSample), SND_PCM_ACCESS_RW_INTERLEAVED,
                            p.wave.channels, p.wave.sampleRate, 1, 100000) == 0;
}

void Run(const std::shared_ptr<Playback>& p) {
  const std::size_t frameBytes = p->wave.channels * (p->wave.bitsPerSample / 8);
  const std::size_t totalFrames = p->wave.dataBytes / frameBytes;
  // Small chunks, so a stop is heard within a few hundredths of a second.
  const std::size_t chunk = p->wave.sampleRate / 50 + 1;
  std::size_t done = 0;
  while (done < totalFrames && !p->stop.load()) {
    std::size_t n = std::min(chunk, totalFrames - done);
    snd_pcm_sframes_t written = snd_pcm_writei(p->pcm, p->wave.data + done * frameBytes, n);
    if (written < 0) {
      if (snd_pcm_recover(p->pcm, static_cast<int>(written), 1) < 0) return;
      continue;
    }
    done += static_cast<std::size_t>(written);
  }
  if (p->stop.load()) {
    snd_pcm_drop(p->pcm);
  } else {
    snd_pcm_drain(p->pcm);
  }
}

// One sound at a time: a new one stops the one before.
class Player {
 public:
  ~Player() {
    std::lock_guard<std::mutex> lock(mutex_);
    StopLocked();
  }

  void Stop() {
    std::lock_guard<std::mutex> lock(mutex_);
    StopLocked();
  }

  BOOL Play(std::shared_ptr<const std::vector<BYTE>> samples, const WaveData& wave, bool async) {
    auto p = std::make_shared<Playback>();
    p->samples = std::move(samples);
    p->wave = wave;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      StopLocked();  // the device is free again before it is opened anew
      if (!OpenDevice(*p)) return FALSE;
      current_ = p;
      if (async) {
        thread_ = std::thread([p] { Run(p); });
        return TRUE;
      }
    }
    Run(p);
    return TRUE;
  }

 private:
  void StopLocked() {
    if (current_) current_->stop.store(true);
    if (thread_.joinable()) thread_.join();
    current_.reset();
  }

  std::mutex mutex_;
  std::thread thread_;
  std::shared_ptr<Playback> current_;
};

Player& ThePlayer() {
  static Player player;
  return player;
}

// The beep: a tenth of a second of 880 Hz, faded in and out so it does not click.
std::shared_ptr<const std::vector<BYTE>> BeepSamples(WaveData& wave) {
  constexpr unsigned kRate = 22050;
  constexpr std::size_t kFrames = kRate / 10;
  static const auto samples = [] {
    auto s = std::make_shared<std::vector<BYTE>>(kFrames * 2);
    for (std::size_t i = 0; i < kFrames; ++i) {
      double fade = std::min(1.0, std::min(i, kFrames - i) / 200.0);
      auto v = static_cast<std::int16_t>(8000 * fade * std::sin(2 * M_PI * 880.0 * i / kRate));
      (*s)[2 * i] = static_cast<BYTE>(v & 0xFF);
      (*s)[2 * i + 1] = static_cast<BYTE>((v >> 8) & 0xFF);
    }
    return std::shared_ptr<const std::vector<BYTE>>(s);
  }();
  wave = WaveData{1, kRate, 16, samples->data(), samples->size()};
  return samples;
}

}  // namespace

BOOL PlaySound(LPCSTR sound, LPVOID, DWORD flags) {
  const bool stop = sound == nullptr || (flags & SND_PURGE) != 0;
  if (SoundRecorder* r = g_recorder.load()) {
    return r->Record({stop ? SoundRecorder::Call::What::Stop : SoundRecorder::Call::What::Play,
                      stop ? std::string() : std::string(sound), flags, 0});
  }
  if (stop) {
    ThePlayer().Stop();
    return TRUE;
  }
  ULONGLONG size = 0;
  if (!GetFileSizeOf(sound, size)) return FALSE;
  auto bytes = std::make_shared<std::vector<BYTE>>();
  if (size > kMaxSoundFile || !ReadWholeFile(sound, *bytes)) return FALSE;
  WaveData wave;
  if (!ParseWave(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()), wave)) {
    SetLastError(ERROR_INVALID_DATA);
    return FALSE;
  }
  return ThePlayer().Play(std::move(bytes), wave, (flags & SND_ASYNC) != 0);
}

BOOL MessageBeep(UINT type) {
  if (SoundRecorder* r = g_recorder.load()) {
    return r->Record({SoundRecorder::Call::What::Beep, std::string(), 0, type});
  }
  WaveData wave;
  auto samples = BeepSamples(wave);
  return ThePlayer().Play(std::move(samples), wave, true);
}

SoundRecorder::SoundRecorder() { g_recorder.store(this); }

SoundRecorder::~SoundRecorder() { g_recorder.store(nullptr); }

void SoundRecorder::SetPlayResult(BOOL result) {
  std::lock_guard<std::mutex> lock(mutex_);
  playResult_ = result;
}

std::vector<SoundRecorder::Call> SoundRecorder::Calls() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return calls_;
}

BOOL SoundRecorder::Record(Call call) {
  std::lock_guard<std::mutex> lock(mutex_);
  const bool play = call.what == Call::What::Play;
  calls_.push_back(std::move(call));
  return play ? playResult_ : TRUE;
}
