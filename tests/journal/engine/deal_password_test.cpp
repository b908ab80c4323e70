/*
 * Drives a password change on a deal book with scripted message-box buttons and scripted typing. A
 * test queues the buttons, fills typed with the entries to come and calls ChangePassword. The
 * asker takes entries from the front of typed and logs the prompt codes in prompts. The outcome is
 * then read from the return value, CheckPassword and the modified flag. A last test looks up
 * message texts and styles by code.
 */
#include <gtest/gtest.h>

#include <deque>

#include "journal/engine/deal_messages.h"
#include "platform/win/test_hooks.h"
#include "platform/win/user.h"
#include "tests/journal/engine/deal_fixtures.h"

namespace {

class DealPassword : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(book.SetPassword("old"));
    // Cleared so that the flag afterwards tells what ChangePassword did, not the setup.
    book.modified = false;
    book.SetPasswordAsker([this](int prompt, std::string& entered) {
      prompts.push_back(prompt);
      if (typed.empty()) return false;  // cancelled
      entered = typed.front();
      typed.pop_front();
      return true;
    });
  }
  CDealBook book;
  std::deque<std::string> typed;
  std::vector<int> prompts;
};

TEST_F(DealPassword, DifferentEntriesKeepTheOldPassword) {
  testhooks::QueueButton(IDYES);  // message 30
  testhooks::QueueButton(IDOK);   // message 31
  typed = {"old", "new1", "new2"};
  EXPECT_FALSE(book.ChangePassword());
  // Prompt 2 took "old", 3 took "new1" and 4 took "new2"; the last two differ, so nothing changes.
  EXPECT_EQ(prompts, (std::vector<int>{2, 3, 4}));
  EXPECT_TRUE(book.CheckPassword("old"));
  EXPECT_FALSE(book.modified);
  const auto shown = testhooks::ShownSoFar();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].caption, "株式資産管理");
  EXPECT_EQ(shown[0].buttons, MB_YESNOCANCEL);
  EXPECT_EQ(shown[1].text, "入力されたパスワードは、間違っています。\n\nパスワードをの変更は失敗しました。");
}

TEST_F(DealPassword, WrongCurrentPasswordOrNoStops) {
  testhooks::QueueButton(IDNO);
  EXPECT_FALSE(book.ChangePassword());
  EXPECT_TRUE(prompts.empty());

  testhooks::QueueButton(IDYES);
  testhooks::QueueButton(IDOK);
  // Differs from "old" in case alone, and is refused before prompt 3 is reached.
  typed = {"olD"};
  EXPECT_FALSE(book.ChangePassword());
  EXPECT_EQ(prompts, (std::vector<int>{2}));
  EXPECT_TRUE(book.CheckPassword("old"));
}

TEST_F(DealPassword, EqualEntriesSetItAndMarkTheJournalModified) {
  testhooks::QueueButton(IDYES);
  typed = {"old", "neu", "neu"};
  EXPECT_TRUE(book.ChangePassword());
  EXPECT_TRUE(book.CheckPassword("neu"));
  EXPECT_FALSE(book.CheckPassword("old"));
  EXPECT_TRUE(book.modified);

  // An empty entry removes it; no question is asked for a journal without one.
  testhooks::QueueButton(IDYES);
  typed = {"neu", "", ""};
  prompts.clear();
  // This asker never cancels, so typed must hold an entry for each prompt: front() of an empty
  // deque is undefined.
  book.SetPasswordAsker([this](int prompt, std::string& entered) {
    prompts.push_back(prompt);
    entered = typed.front();
    typed.pop_front();
    return true;
  });
  EXPECT_TRUE(book.ChangePassword());
  EXPECT_FALSE(book.HasPassword());
  // Two entries are enough, since there is no current password to ask for.
  typed = {"a", "a"};
  EXPECT_TRUE(book.ChangePassword());
  // These are the Yes/No questions of the first two changes; a successful change shows no other
  // box.
  EXPECT_EQ(testhooks::ShownSoFar().size(), 2u);
}

TEST(DealMessages, CodesHaveTheirTextsAndButtons) {
  EXPECT_EQ(DealMessageOf(50).style, MB_YESNO | MB_ICONQUESTION);
  EXPECT_STREQ(DealMessageOf(51).text, "売買データファイルを選択してください。");
  EXPECT_EQ(DealMessageOf(52).style, MB_OK | MB_ICONEXCLAMATION);
  EXPECT_STREQ(DealMessageOf(99).text, "?");
  g_dealBook.lastError = CDealBook::kNotOurFile;
  EXPECT_STRNE(DealMessageOf(20).text, "");
  // The book is global, so the error that words message 20 must not reach later tests.
  g_dealBook.lastError = 0;
}

}  // namespace
