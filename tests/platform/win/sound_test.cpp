/*
 * Checks wave file parsing, the recorder that stands in for sound output, and playing through
 * ALSA. Wave builds RIFF files in memory from a WaveSpec, so a case states only the field in which
 * it differs from a good file. The parser gets these bytes directly, while the device tests write
 * them to a scratch folder and play them by path, with the device picked through an environment
 * variable.
 */
#include "platform/win/sound.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <thread>

#include "platform/win/error.h"
#include "platform/win/user.h"
#include "platform/win/wave_file.h"
#include "scoped_env.h"
#include "tests/support/scratch_folder.h"

namespace {

// RIFF numbers are little-endian: 8000, or 0x1F40, becomes the bytes 40 1F 00 00.
void Put32(std::string& s, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
}
void Put16(std::string& s, std::uint16_t v) {
  s += static_cast<char>(v & 0xFF);
  s += static_cast<char>(v >> 8);
}

// The defaults describe a valid file: 16 bytes of 16-bit mono are 8 frames of 2 bytes.
struct WaveSpec {
  std::uint16_t format = 1, channels = 1;
  std::uint32_t rate = 8000;
  std::uint16_t bits = 16;
  std::uint32_t dataBytes = 16;
  int blockAlign = -1;            // -1: the right one
  std::string before;             // chunks put between "fmt " and "data"
  std::size_t dataPresent = SIZE_MAX;  // bytes of samples actually written
};

std::string Wave(const WaveSpec& w) {
  std::string fmt;
  Put16(fmt, w.format);
  Put16(fmt, w.channels);
  Put32(fmt, w.rate);
  // Bytes per second: 8000 * 1 * 16 / 8 = 16000 for the defaults.
  Put32(fmt, w.rate * w.channels * w.bits / 8);
  Put16(fmt, static_cast<std::uint16_t>(w.blockAlign >= 0 ? w.blockAlign : w.channels * w.bits / 8));
  Put16(fmt, w.bits);
  std::string body = "WAVEfmt ";
  Put32(body, static_cast<std::uint32_t>(fmt.size()));
  body += fmt + w.before + "data";
  // The header carries the declared size even when fewer bytes follow, which is how a cut-off file
  // is made.
  Put32(body, w.dataBytes);
  body += std::string(std::min<std::size_t>(w.dataBytes, w.dataPresent), '\0');
  std::string file = "RIFF";
  // Taken from the bytes really written, so in a cut-off file only the data chunk's size is too
  // large.
  Put32(file, static_cast<std::uint32_t>(body.size()));
  return file + body;
}

TEST(WaveFile, AcceptsPcmAndRefusesTheRest) {
  WaveSpec stereo;
  stereo.channels = 2;
  stereo.rate = 44100;
  WaveSpec withList;
  // The length is given because the text holds zero bytes: 4 for the name, 4 for the size 3, 3 of
  // content and 1 of padding. A parser that skips only 3 bytes of content would miss the next
  // chunk.
  withList.before = std::string("LIST\x03\0\0\0abc\0", 12);  // odd size, padded
  WaveSpec cut;
  cut.dataBytes = 1000;
  // Of the 101 bytes present, 100 make 50 whole frames of 2 bytes; the odd byte is dropped.
  cut.dataPresent = 101;  // a cut-off file keeps its whole frames
  WaveSpec bytes8;
  bytes8.bits = 8;
  // The bad block case claims 3 bytes a frame where 16-bit mono has 2. The header-only case stops
  // at byte 30, inside the format fields, which run from byte 20 to 36.
  struct Case {
    const char* name;
    std::string file;
    bool ok;
    std::size_t dataBytes;
  } cases[] = {
      {"mono 16", Wave({}), true, 16},
      {"stereo", Wave(stereo), true, 16},
      {"8 bit", Wave(bytes8), true, 16},
      {"list chunk first", Wave(withList), true, 16},
      {"cut off", Wave(cut), true, 100},
      {"not riff", "RIFX" + Wave({}).substr(4), false, 0},
      {"float", Wave({.format = 3}), false, 0},
      {"no channels", Wave({.channels = 0}), false, 0},
      {"12 bit", Wave({.bits = 12}), false, 0},
      {"bad block", Wave({.blockAlign = 3}), false, 0},
      {"no samples", Wave({.dataBytes = 0}), false, 0},
      {"header only", Wave({}).substr(0, 30), false, 0},
  };
  for (const Case& c : cases) {
    WaveData w;
    EXPECT_EQ(ParseWave(c.file, w), c.ok) << c.name;
    if (c.ok) {
      EXPECT_EQ(w.dataBytes, c.dataBytes) << c.name;
    }
  }
}

TEST(SoundRecorder, RecordsPlaysStopsAndBeepsInsteadOfSounding) {
  SoundRecorder rec;
  EXPECT_TRUE(PlaySound("警報.wav", nullptr, SND_FILENAME | SND_ALIAS | SND_ASYNC));
  // Affects plays only: the stop below still returns TRUE. The failed play is recorded as well.
  rec.SetPlayResult(FALSE);
  EXPECT_FALSE(PlaySound("missing.wav", nullptr, SND_FILENAME | SND_ASYNC));
  EXPECT_TRUE(PlaySound(nullptr, nullptr, 0));
  // The beep comes from another thread, which is joined before the calls are read, so its place as
  // the last record is certain.
  std::thread([] { MessageBeep(MB_ICONQUESTION); }).join();
  auto calls = rec.Calls();
  ASSERT_EQ(calls.size(), 4u);
  EXPECT_EQ(calls[0].what, SoundRecorder::Call::What::Play);
  EXPECT_EQ(calls[0].sound, "警報.wav");
  // SND_FILENAME 0x20000, SND_ALIAS 0x10000 and SND_ASYNC 0x1 together.
  EXPECT_EQ(calls[0].flags, 0x30001u);
  EXPECT_EQ(calls[1].sound, "missing.wav");
  EXPECT_EQ(calls[2].what, SoundRecorder::Call::What::Stop);
  EXPECT_EQ(calls[3].what, SoundRecorder::Call::What::Beep);
  EXPECT_EQ(calls[3].beepType, MB_ICONQUESTION);
}

class SoundDevice : public testing::Test {
 protected:
  ScratchFolder dir;
};

TEST_F(SoundDevice, BadFilesAreRefused) {
  // The null device can be opened, so the refusals below come from the files and not from the
  // device.
  ScopedEnv device(kSoundDeviceVariable, std::string("null"));
  dir.Put("text.wav", "not a wave file");
  EXPECT_FALSE(PlaySound((dir + "missing.wav").c_str(), nullptr, SND_FILENAME | SND_ASYNC));
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
  EXPECT_FALSE(PlaySound((dir + "text.wav").c_str(), nullptr, SND_FILENAME | SND_ASYNC));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_DATA);
}

TEST_F(SoundDevice, NoDeviceIsSilentlyNothing) {
  ScopedEnv device(kSoundDeviceVariable, std::string("tesvane_no_such_device"));
  dir.Put("a.wav", Wave({}));
  testing::internal::CaptureStderr();
  BOOL played = PlaySound((dir + "a.wav").c_str(), nullptr, SND_FILENAME | SND_ASYNC);
  BOOL beeped = MessageBeep(MB_ICONEXCLAMATION);
  std::string said = testing::internal::GetCapturedStderr();
  EXPECT_FALSE(played);
  EXPECT_FALSE(beeped);
  EXPECT_EQ(said, "");
}

// ALSA's null device takes samples without pacing them, so this runs every path of playing (start,
// replace, beep, wait, stop) without hardware, under the sanitizers; what is heard is not checked.
TEST_F(SoundDevice, PlaysReplacesWaitsAndStops) {
  ScopedEnv device(kSoundDeviceVariable, std::string("null"));
  // One second of sound: 44100 frames of 2 channels with 2 bytes each. The mono file below is also
  // one second, 8000 frames of 1 byte.
  dir.Put("stereo.wav", Wave({.channels = 2, .rate = 44100, .dataBytes = 44100 * 4}));
  dir.Put("mono8.wav", Wave({.bits = 8, .dataBytes = 8000}));
  EXPECT_TRUE(PlaySound((dir + "stereo.wav").c_str(), nullptr, SND_FILENAME | SND_ALIAS | SND_ASYNC));
  EXPECT_TRUE(MessageBeep(0xFFFFFFFF));
  // Without SND_ASYNC this call takes the waiting path; the next one starts a sound that the null
  // name then stops.
  EXPECT_TRUE(PlaySound((dir + "mono8.wav").c_str(), nullptr, SND_FILENAME));
  EXPECT_TRUE(PlaySound((dir + "stereo.wav").c_str(), nullptr, SND_FILENAME | SND_ASYNC));
  EXPECT_TRUE(PlaySound(nullptr, nullptr, 0));
  EXPECT_TRUE(PlaySound(nullptr, nullptr, SND_PURGE));
}

}  // namespace
