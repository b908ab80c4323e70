// Sound: WAV files played through ALSA, and the message beep. With no sound device both do
// nothing, silently. Tests install a SoundRecorder, which records the calls instead of playing.
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "platform/win/types.h"

constexpr DWORD SND_SYNC = 0x0000;
constexpr DWORD SND_ASYNC = 0x0001;
constexpr DWORD SND_NODEFAULT = 0x0002;
constexpr DWORD SND_PURGE = 0x0040;
constexpr DWORD SND_ALIAS = 0x00010000;
constexpr DWORD SND_FILENAME = 0x00020000;

// Environment variable naming the ALSA device to play on ("default" when unset); "null" lets a
// machine without sound hardware run the whole playing path.
constexpr const char kSoundDeviceVariable[] = "TESVANE_SOUND_DEVICE";

// Plays the WAV file named by sound (a CP932 path), stopping whatever plays; with SND_ASYNC it
// returns once playing has begun, else when the sound has ended. A null sound or SND_PURGE stops
// what plays and returns TRUE. FALSE when the file is missing or no playable PCM WAV, or no sound
// device can be opened. module is not used.
BOOL PlaySound(LPCSTR sound, LPVOID module, DWORD flags);

// Sounds the short system beep (type is an MB_ICON* value or 0xFFFFFFFF), asynchronously, stopping
// whatever plays. FALSE when no sound device can be opened.
BOOL MessageBeep(UINT type);

// Records PlaySound and MessageBeep calls instead of playing while it exists (one at a time).
class SoundRecorder {
 public:
  struct Call {
    enum class What { Play, Stop, Beep };
    What what;
    std::string sound;  // CP932 name played
    DWORD flags = 0;    // PlaySound's flags
    UINT beepType = 0;  // MessageBeep's type
  };

  SoundRecorder();
  ~SoundRecorder();
  SoundRecorder(const SoundRecorder&) = delete;
  SoundRecorder& operator=(const SoundRecorder&) = delete;

  // What PlaySound of a sound returns while recording (TRUE unless set).
  void SetPlayResult(BOOL result);
  std::vector<Call> Calls() const;

  // For the sound service: records one call and returns its result.
  BOOL Record(Call call);

 private:
  mutable std::mutex mutex_;
  std::vector<Call> calls_;
  BOOL playResult_ = TRUE;
};
