/*
 * Pins the Win32 bit layouts: red is a color's lowest byte, MAKELONG takes the low word first, and
 * two structures have fixed sizes.
 */
#include "platform/win/types.h"

#include <gtest/gtest.h>

TEST(Types, ColorsAreBlueGreenRed) {
  EXPECT_EQ(RGB(0x12, 0x34, 0x56), 0x00563412u);
  EXPECT_EQ(GetRValue(0x00808000), 0x00);
  EXPECT_EQ(GetGValue(0x00808000), 0x80);
  EXPECT_EQ(GetBValue(0x00808000), 0x80);
}

TEST(Types, WordsSplitAndJoin) {
  EXPECT_EQ(MAKELONG(0x1234, 0xABCD), 0xABCD1234u);
  EXPECT_EQ(LOWORD(0xABCD1234u), 0x1234);
  EXPECT_EQ(HIWORD(0xABCD1234u), 0xABCD);
  EXPECT_EQ(sizeof(RECT), 16u);
  EXPECT_EQ(sizeof(SYSTEMTIME), 16u);
}
