#include "app/engine/start_decisions.h"

#include <gtest/gtest.h>

#include "tests/support/cp932_printer.h"

namespace {

TEST(StartDecisionsTest, VersionCodesAreRefusedByTheirFamilyName) {
  struct Case {
    DWORD code;
    const char* name;  // nullptr: accepted
  };
  const Case cases[] = {
      {0, "(Windows95)"},  {1, "(Windows95)"},         {2, "(Windows98)"},  {3, "(Windows98)"},
      {4, "(WindowsMe)"},  {5, "(WindowsNT)"},         {6, nullptr},        {7, nullptr},
      {8, "(WindowsServer2003)"}, {9, nullptr},       {10, nullptr},       {11, nullptr},
      {12, nullptr},       {13, "(旧Windows)"},        {14, "(旧Windows)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    std::string expected = c.name ? std::string("お使いのOS") + c.name + "では起動できません。" : "";
    EXPECT_EQ(Cp932Text(OsRefusalText(c.code)), Cp932Text(expected));
  }
}

TEST(StartDecisionsTest, ScreenBelow800x600IsRefusedWithItsSize) {
  EXPECT_EQ(ScreenRefusalText(1, 800, 600), "");
  EXPECT_EQ(Cp932Text(ScreenRefusalText(0, 799, 600)),
            Cp932Text("本ソフトは表示解像度が800x600ピクセル以上でないと起動できません。\n(現解像度は799 x 600)"));
}

TEST(StartDecisionsTest, AutoAnywhereInAnyCaseAsksForTheAutomaticStart) {
  for (const char* line : {"auto", "AUTO", "-Auto now", "autorun", "x AuTo"}) {
    EXPECT_TRUE(CommandLineAsksAutoStart(line)) << line;
  }
  for (const char* line : {"", "aut o", "-a", "au\nto"}) {
    EXPECT_FALSE(CommandLineAsksAutoStart(line)) << line;
  }
  EXPECT_FALSE(CommandLineAsksAutoStart(nullptr));
  // 0x83 0x41 is "ア": its second byte is the code of 'A' but is no letter, so this is "アuto".
  EXPECT_FALSE(CommandLineAsksAutoStart("\x83\x41uto"));
  EXPECT_TRUE(CommandLineAsksAutoStart("\x83\x41 Auto"));
}

TEST(StartDecisionsTest, StartModeNeedsTheSettingsAsWellAsTheCommandLine) {
  struct Case {
    const char* line;
    DWORD autoReceive;
    SHORT mode;
    WORD expected;
  };
  const Case cases[] = {
      {"auto", 1, 1, 1}, {"AUTO", 1, 2, 2}, {"auto", 1, 0, 4}, {"auto", 1, 3, 4},
      {"auto", 0, 1, 4}, {"auto", 2, 1, 4}, {"", 1, 1, 4},     {"-Auto now", 1, 2, 2},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(StartModeFromCommandLine(c.line, c.autoReceive, c.mode), c.expected)
        << c.line << " " << c.autoReceive << " " << c.mode;
  }
}

}  // namespace
