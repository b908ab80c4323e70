/*
 * Sounds an alarm and returns at once, as SND_ASYNC leaves the wave playing behind.
 */
#include "issuedata/engine/alarm_sound.h"

#include "platform/win/sound.h"
#include "platform/win/user.h"

LONG PlayAlarmSound(const char* waveFile) {
  const BOOL played = PlaySound(waveFile, nullptr, SND_FILENAME | SND_ALIAS | SND_ASYNC);
  if (played != TRUE) MessageBeep(MB_ICONQUESTION);
  return played;
}
