/*
 * Plays one file that succeeds and one that is made to fail, then checks the recorded platform
 * calls in order: the question beep comes only after the failed play, so two sounds give three
 * calls.
 */
#include "issuedata/engine/alarm_sound.h"

#include <gtest/gtest.h>

#include "platform/win/sound.h"
#include "platform/win/user.h"

TEST(PlayAlarmSound, PlaysTheFileAsynchronouslyAndBeepsWhenItCannot) {
  SoundRecorder recorder;
  EXPECT_EQ(PlayAlarmSound("alarm.wav"), TRUE);
  recorder.SetPlayResult(FALSE);
  EXPECT_EQ(PlayAlarmSound("missing.wav"), FALSE);

  const auto calls = recorder.Calls();
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[0].what, SoundRecorder::Call::What::Play);
  EXPECT_EQ(calls[0].sound, "alarm.wav");
  EXPECT_EQ(calls[0].flags, 0x30001u);
  EXPECT_EQ(calls[1].sound, "missing.wav");
  EXPECT_EQ(calls[2].what, SoundRecorder::Call::What::Beep);
  EXPECT_EQ(calls[2].beepType, MB_ICONQUESTION);
}
