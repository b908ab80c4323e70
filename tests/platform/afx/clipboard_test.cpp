#include "platform/afx/clipboard.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>

#include "platform/win/text.h"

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

}  // namespace
