/*
 * Runs the page range dialog once for each row of typed texts, with limits of 3 pages across and 2
 * down, and compares the result with the row. Accepted rows end with OK. A refused row must show
 * the error box and stay open, so the callback itself ends it with Cancel.
 */
#include "analysis/bda_print_page_dlg.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/win/test_hooks.h"

namespace {

TEST(PrintPageDlgTest, RangesCountFromOneAndStayWithinTheHighestPages) {
  struct Case {
    const char* acrossFrom;
    const char* acrossTo;
    const char* downFrom;
    const char* downTo;
    bool accepted;
  } cases[] = {
      {"2", "2", "1", "1", true},  {"1", "3", "1", "2", true},   {"0", "1", "1", "1", false},
      {"1", "1", "0", "2", false}, {"1", "4", "1", "1", false},  {"1", "1", "1", "3", false},
      {"2", "1", "1", "1", false}, {"a", "1", "1", "1", false},  {"1", "1", "1", "", false},
  };
  for (const Case& c : cases) {
    testhooks::Reset();
    CBDAPrintPageDlg dialog(nullptr);
    dialog.m_maxAcross = 3;
    dialog.m_maxDown = 2;
    testhooks::Answer answer;
    answer.fields = {{2972, c.acrossFrom}, {2973, c.acrossTo}, {2974, c.downFrom}, {2975, c.downTo}};
    answer.callback = [&](const testhooks::Shown& shown) {
      if (c.accepted) return IDOK;
      // The box opens during the SendMessage below, so its answer has to be queued first. For "1"
      // to "4" across, 4 exceeds 3 and the box is expected.
      testhooks::QueueButton(IDOK);
      CWnd::FromHandle(shown.window)->SendMessage(WM_COMMAND, IDOK);
      EXPECT_EQ(testhooks::ShownSoFar().back().text, "ページの指定が異常です。");
      return IDCANCEL;
    };
    testhooks::QueueAnswer(answer);
    const INT_PTR result = dialog.DoModal();
    EXPECT_EQ(result, c.accepted ? IDOK : IDCANCEL) << c.acrossFrom << c.acrossTo << c.downFrom << c.downTo;
    if (c.accepted) {
      EXPECT_EQ(dialog.m_acrossTo, std::atoi(c.acrossTo));
    }
  }
}

}  // namespace
