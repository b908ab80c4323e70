/*
 * Calls the decisions made at program start with plain values and compares the text or mode that
 * comes back, so a refusal can be tested without the Windows version, screen or folder that causes
 * it. A refusal comes back as the text to show, and an empty text means there is no objection. The
 * automatic start is decided in two steps: the command line has to ask for it, and then the stored
 * settings have to allow it.
 */
#include "app/engine/start_decisions.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "platform/win/text.h"
#include "tests/support/cp932_printer.h"

namespace {

// The refused codes do not form one range: 8 is refused although 6, 7 and 9 are accepted, so a
// simple "older than" test would fail here.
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
    // An accepted code expects the empty text; code 5, for example, expects the sentence with
    // (WindowsNT) in the middle.
    std::string expected = c.name ? std::string("お使いのOS") + c.name + "では起動できません。" : "";
    EXPECT_EQ(Cp932Text(OsRefusalText(c.code)), Cp932Text(expected));
  }
}

// A display scale above 1 is said to be why, with the screen's own size; unscaled the text is the
// plain refusal.
TEST(StartDecisionsTest, ScreenBelow800x600IsRefusedWithItsSizeAndTheScaleThatMadeIt) {
  const std::string refusal = "本ソフトは表示解像度が800x600ピクセル以上でないと起動できません。\n";
  // Exactly 800x600 with a first argument of 1 passes, and a scale of 2.0 alone is no reason to
  // refuse.
  EXPECT_EQ(ScreenRefusalText(1, 800, 600, 2.0), "");
  EXPECT_EQ(Cp932Text(ScreenRefusalText(0, 799, 600)), Cp932Text(refusal + "(現解像度は799 x 600)"));
  EXPECT_EQ(Cp932Text(ScreenRefusalText(0, 799, 600, 1.0)), Cp932Text(refusal + "(現解像度は799 x 600)"));
  // The width of 960 would do, but the height of 540 is below 600. The real size is the seen size
  // times the scale: 960 x 2.0 = 1920 and 540 x 2.0 = 1080.
  EXPECT_EQ(Cp932Text(ScreenRefusalText(0, 960, 540, 2.0)),
            Cp932Text(refusal + "(現解像度は960 x 540)\n表示の拡大率(200%)のため、1920x1080の画面が960x540として扱われています。"));
  EXPECT_EQ(Cp932Text(ScreenRefusalText(0, 1024, 576, 1.25)),
            Cp932Text(refusal + "(現解像度は1024 x 576)\n表示の拡大率(125%)のため、1280x720の画面が1024x576として扱われています。"));
}

TEST(StartDecisionsTest, AnUnusableRuntimeFolderIsNamedWithWhy) {
  using F = RuntimeFolderFault;
  struct Case {
    RuntimeFolderCheck check;
    const char* why;
  };
  // ENOSPC has no wording of its own, so it stands for the other errors and shows its number, 28.
  const Case cases[] = {
      {{"/run/x", F::kOpenToOthers, 0, 0755}, "ほかのユーザーにも開かれています。(アクセス権 0755、0700 が必要です)"},
      {{"/run/x", F::kOtherOwner}, "ほかのユーザーのフォルダです。"},
      {{"/run/x", F::kNotAFolder}, "フォルダではありません。"},
      {{"/run/x", F::kNotCreated, EACCES}, "フォルダを作成する権限がありません。"},
      {{"/run/x", F::kNotCreated, EROFS}, "読み取り専用の場所のため、フォルダを作成できません。"},
      {{"/run/x", F::kNotCreated, ENOTDIR}, "途中にフォルダでないものがあるため、フォルダを作成できません。"},
      {{"/run/x", F::kNotCreated, ENOSPC}, "フォルダを作成できません。(エラー番号 28)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    const std::string text = "作業用フォルダ「/run/x」を使用できないため、起動できません。\n" + std::string(c.why);
    EXPECT_EQ(Cp932Text(RuntimeFolderRefusalText(c.check)), Cp932Text(text));
    std::string line = text;
    // The one-line form has a space where the dialog text breaks the line, and it is UTF-8 instead
    // of code page 932.
    line[line.find('\n')] = ' ';
    EXPECT_EQ(RuntimeFolderRefusalLine(c.check), Cp932ToUtf8(line));
  }
  EXPECT_EQ(RuntimeFolderRefusalText({"/run/x", F::kNone}), "");
}

TEST(StartDecisionsTest, AutoAnywhereInAnyCaseAsksForTheAutomaticStart) {
  for (const char* line : {"auto", "AUTO", "-Auto now", "autorun", "x AuTo"}) {
    EXPECT_TRUE(CommandLineAsksAutoStart(line)) << line;
  }
  // The four letters must be adjacent, so a space or a line break between them spoils the match.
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
  // Modes 1 and 2 pass through when the line asks for the automatic start and autoReceive is
  // exactly 1. Any other combination here gives 4, even autoReceive 2.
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
