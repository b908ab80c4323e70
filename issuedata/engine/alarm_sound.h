// The sound of a price alarm.
#pragma once

#include "platform/win/types.h"

// Plays the WAV file asynchronously; when that fails, sounds the question beep instead. Returns
// the play result (1 played).
LONG PlayAlarmSound(const char* waveFile);
