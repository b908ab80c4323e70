// The frame tests' fixture: a main frame on a scratch profile (see FrameProfile), made for each
// test and destroyed after it.
#pragma once

#include <gtest/gtest.h>

#include "frame_profile.h"

class FrameFixture : public testing::Test, public FrameProfile {
 protected:
  void SetUp() override { Prepare(); }
  void TearDown() override { Release(); }

  CVtr_Frame* OpenFrame() {
    EXPECT_TRUE(CreateFrame(new CVtr_Frame));
    return frame_;
  }
};
