#include "platform/afx/clipboard.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>

#include "platform/win/process.h"
#include "platform/win/text.h"
#include "test_windows.h"

namespace {

TEST(ClipboardTest, TextGoesToTheDesktopInUnicodeAndComesBackInCp932) {
  ASSERT_TRUE(OpenClipboard(7));
  EXPECT_EQ(GetOpenClipboardWindow(), 7u);
  ASSERT_TRUE(EmptyClipboard());
  EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));
  const std::string text = Utf8ToCp932("銘柄\t株価\r\n7203\t1,234");
  ASSERT_TRUE(SetClipboardData(CF_TEXT, text.c_str()));
  ASSERT_TRUE(CloseClipboard());
  EXPECT_EQ(GetOpenClipboardWindow(), 0u);

  EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromUtf8("銘柄\t株価\n7203\t1,234"));
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));

  // Another program's text with bare line feeds reads back with Win32's breaks.
  QGuiApplication::clipboard()->setText(QString::fromUtf8("一行目\n二行目\r\n三行目"));
  std::string back;
  ASSERT_TRUE(OpenClipboard(0));
  ASSERT_TRUE(GetClipboardData(CF_TEXT, &back));
  EXPECT_EQ(back, Utf8ToCp932("一行目\r\n二行目\r\n三行目"));
  CloseClipboard();
}

TEST(ClipboardTest, CallsNeedTheClipboardOpenOnceAndTextOnly) {
  std::string text;
  EXPECT_FALSE(EmptyClipboard());
  EXPECT_FALSE(SetClipboardData(CF_TEXT, "x"));
  EXPECT_FALSE(GetClipboardData(CF_TEXT, &text));
  EXPECT_FALSE(CloseClipboard());

  ASSERT_TRUE(OpenClipboard(1));
  EXPECT_FALSE(OpenClipboard(2));
  EXPECT_FALSE(SetClipboardData(2, "bitmap?"));
  EXPECT_FALSE(SetClipboardData(CF_TEXT, nullptr));
  EmptyClipboard();
  EXPECT_FALSE(GetClipboardData(CF_TEXT, &text));
  CloseClipboard();
}

// Runs the other program on the clipboard (UTF-8 arguments) while this process serves its own
// clipboard; its exit code, -1 when it did not end in time.
int RunProbe(ChildProcess& probe, const std::vector<std::string>& args) {
  std::vector<std::string> cp932;
  for (const std::string& arg : args) cp932.push_back(Utf8ToCp932(arg));
  if (!probe.Start(TESVANE_CLIPBOARD_PROBE, cp932, "", SW_SHOWNORMAL)) return -1;
  if (!RunUntil([&] { return !probe.IsRunning(); }, 30000)) {
    probe.Terminate(0);
    return -1;
  }
  DWORD code = 0;
  probe.GetExitCode(&code);
  return static_cast<int>(code);
}

// On X the clipboard belongs to the desktop: another program pastes what this one copied while it
// runs, and this one pastes what the other holds. Offscreen the clipboard is the process's own.
TEST(ClipboardTest, TextCrossesToAndFromAnotherProgramOnX) {
  if (QGuiApplication::platformName() != QStringLiteral("xcb")) GTEST_SKIP() << "the offscreen clipboard is private";
  ASSERT_TRUE(OpenClipboard(0));
  EmptyClipboard();
  ASSERT_TRUE(SetClipboardData(CF_TEXT, Utf8ToCp932("銘柄\t終値\r\n7203\t2,345").c_str()));
  CloseClipboard();
  ChildProcess reader;
  EXPECT_EQ(RunProbe(reader, {"expect", "銘柄\t終値\n7203\t2,345"}), 0);

  ChildProcess holder;
  const std::vector<std::string> args{"hold", Utf8ToCp932("他の\nプログラム")};
  ASSERT_TRUE(holder.Start(TESVANE_CLIPBOARD_PROBE, args, "", SW_SHOWNORMAL));
  std::string pasted;
  EXPECT_TRUE(RunUntil(
      [&] {
        pasted.clear();
        if (!OpenClipboard(0)) return false;
        GetClipboardData(CF_TEXT, &pasted);
        CloseClipboard();
        return pasted == Utf8ToCp932("他の\r\nプログラム");
      },
      10000))
      << Cp932ToUtf8(pasted);
  // Copying again takes the clipboard back from the program that still holds it.
  ASSERT_TRUE(OpenClipboard(0));
  SetClipboardData(CF_TEXT, "mine");
  CloseClipboard();
  ChildProcess again;
  EXPECT_EQ(RunProbe(again, {"expect", "mine"}), 0);
  holder.Terminate(0);
}

}  // namespace
