/*
 * Checks that a deal book's copy reaches the clipboard with Windows line ends, by comparing it
 * with the text that a capturing writer received first.
 */
#include "journal/deal_clipboard.h"

#include <gtest/gtest.h>

#include "journal/engine/deal_book.h"
#include "platform/afx/clipboard.h"

namespace {

std::string ClipboardText() {
  std::string text;
  if (OpenClipboard(0)) {
    GetClipboardData(CF_TEXT, &text);
    CloseClipboard();
  }
  return text;
}

TEST(DealClipboardTest, TheJournalsCopyLandsOnTheClipboard) {
  CDealBook book;
  book.SetDefaultColumns();
  book.BuildColumnOrder();
  std::string exported;
  book.SetClipboardWriter([&](HWND, const std::string& t) {
    exported = t;
    return true;
  });
  ASSERT_EQ(book.CopyToClipboard(0), 1);
  ASSERT_FALSE(exported.empty());

  // From here the copy goes to the clipboard instead of the capturing writer, so exported keeps
  // the first text.
  ConnectDealClipboard(book);
  ASSERT_EQ(book.CopyToClipboard(0), 1);
  std::string withCrLf;
  for (char c : exported) withCrLf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  EXPECT_EQ(ClipboardText(), withCrLf);
}

TEST(DealClipboardTest, ABusyClipboardRefusesTheCopy) {
  // While the clipboard is held open here, the write has to fail; once closed, the same write
  // succeeds.
  ASSERT_TRUE(OpenClipboard(5));
  EXPECT_FALSE(WriteDealClipboard(0, "x"));
  CloseClipboard();
  EXPECT_TRUE(WriteDealClipboard(0, "x"));
  EXPECT_EQ(ClipboardText(), "x");
}

}  // namespace
