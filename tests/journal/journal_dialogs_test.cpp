// The journal's tax-rate, form-name and password dialogs, answered by the test script.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "journal/deal_password_dlg.h"
#include "journal/engine/deal_book.h"
#include "journal/form_name_dlg.h"
#include "journal/tax_rate_dlg.h"
#include "platform/afx/controls.h"
#include "platform/win/test_hooks.h"
#include "platform/win/text.h"
#include "resources/journal_dialog_resources.h"
#include "tests/support/x_input.h"
#include "widgets/ime_ctrl.h"

namespace {

// Enters value into the field and presses OK inside the dialog's loop: the message of a refusal
// is recorded and the dialog stays open (then it is cancelled).
struct Entry {
  // Control id of the edit that receives value.
  int field;
  std::string value;
};
// The outer callback runs while DoModal has the dialog open, and it queues a second one for a
// possible refusal box before pressing OK. Both write to locals of this function by reference,
// which is sound because DoModal returns before they go out of scope. The result is the refusal's
// text, or empty if the entry was accepted.
std::string Enter(CDialog& dlg, const Entry& entry, INT_PTR* result) {
  std::string refusal;
  testhooks::QueueCallback([&](const testhooks::Shown& shown) {
    auto* d = static_cast<CDialog*>(CWnd::FromHandle(shown.window));
    d->SetDlgItemText(entry.field, entry.value.c_str());
    testhooks::QueueCallback([&](const testhooks::Shown& box) {
      refusal = box.text;
      return IDOK;
    });
    // SendMessage returns after the OK handler has finished, including any refusal box, so refusal
    // and the dialog's visibility are settled on the next line.
    d->SendMessage(WM_COMMAND, IDOK, 0);
    if (!d->IsWindowVisible()) return 0;
    // Still open: nobody answered the refusal queued above when none came.
    return IDCANCEL;
  });
  *result = dlg.DoModal();
  // A refusal box that never came leaves its answer queued.
  if (testhooks::PendingAnswers() > 0) testhooks::Reset();
  return refusal;
}

TEST(JournalDialogsTest, TaxRatesShowAndTakeBackTheRatesWithinTheirRange) {
  struct Case {
    std::string typed;
    bool accepted;
    std::string message;
  } cases[] = {
      {"99.999", true, ""},
      {"0", true, ""},
      {" 5.25 ", true, ""},
      {"100", false, "0 から 99.999 までの数値を入力してください。"},
      {"-0.5", false, "0 から 99.999 までの数値を入力してください。"},
      {"1e9", false, "0 から 99.999 までの数値を入力してください。"},
      {"abc", false, "数値を入力してください。"},
      {"", false, "数値を入力してください。"},
      {"nan", false, "数値を入力してください。"},
  };
  // " 5.25 " shows that blanks around a number are allowed. "1e9" is read as a number and fails on
  // the range, while "nan" is refused as no number at all, before any range check could let it
  // through.
  for (const Case& c : cases) {
    CTaxRateDlg dlg;
    // Gives the six rates distinct values, 0.5 to 5.5, so a value stored in the wrong place would
    // show.
    for (int i = 0; i < 6; ++i) dlg.m_rate[i] = i + 0.5;
    INT_PTR result = 0;
    const std::string message = Enter(dlg, {IDC_TAX_RESIDENT, c.typed}, &result);
    EXPECT_EQ(result, c.accepted ? IDOK : IDCANCEL) << c.typed;
    EXPECT_EQ(message, c.message) << c.typed;
    if (c.accepted) {
      // The resident tax is the sixth rate, index 5. std::stod skips the leading blank and stops
      // at the trailing one, so it also gives 5.25 for " 5.25 ".
      EXPECT_DOUBLE_EQ(dlg.m_rate[5], std::stod(c.typed)) << c.typed;
    }
    EXPECT_DOUBLE_EQ(dlg.m_rate[0], 0.5);
  }
}

TEST(JournalDialogsTest, TaxRatesAreShownInTheirEdits) {
  CTaxRateDlg dlg;
  dlg.m_rate[0] = 5;
  dlg.m_rate[1] = 0.1;
  dlg.m_rate[2] = 15.315;
  std::string shown[3];
  testhooks::QueueCallback([&](const testhooks::Shown& s) {
    auto* d = static_cast<CDialog*>(CWnd::FromHandle(s.window));
    // Relies on the ids of the first three rate edits being consecutive, in the order of m_rate.
    for (int i = 0; i < 3; ++i) {
      CString text;
      d->GetDlgItemText(IDC_TAX_CONSUMPTION + i, text);
      shown[i] = text.GetString();
    }
    EXPECT_EQ(s.caption, "税率ﾒﾝﾃﾅﾝｽ");
    return IDCANCEL;
  });
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  // Rates appear without padding zeros, and 15.315 keeps its three decimals.
  EXPECT_EQ(shown[0], "5");
  EXPECT_EQ(shown[1], "0.1");
  EXPECT_EQ(shown[2], "15.315");
}

TEST(JournalDialogsTest, FormNameTakesAtMost48Bytes) {
  struct Case {
    std::string typed;
    bool accepted;
  } cases[] = {{std::string(48, 'a'), true}, {std::string(49, 'a'), false}, {"", true},
               {std::string(24 * 2, 'x').replace(0, 2, "手"), true}};
  // The limit counts bytes, not characters. The last entry swaps two of its 48 letters for 手,
  // which takes two bytes in code page 932, so it still has 48 bytes and is accepted. An empty
  // name is allowed too.
  for (const Case& c : cases) {
    CFormNameDlg dlg;
    INT_PTR result = 0;
    const std::string message = Enter(dlg, {IDC_FORM_NAME, c.typed}, &result);
    EXPECT_EQ(result, c.accepted ? IDOK : IDCANCEL) << c.typed;
    EXPECT_EQ(message, c.accepted ? "" : "48 文字以内で入力してください。");
    if (c.accepted) {
      EXPECT_EQ(std::string(dlg.m_name.GetString()), c.typed);
    }
  }
}

TEST(JournalDialogsTest, FormNameFieldOpensTheInputMethodWithTheFocus) {
  CFormNameDlg dlg;
  // Both start opposite to what is expected, so the test fails if the callback never runs.
  BOOL before = TRUE, after = FALSE;
  testhooks::QueueCallback([&](const testhooks::Shown& shown) {
    CWnd* d = CWnd::FromHandle(shown.window);
    before = CImeCtrl::GetOpenStatus(d->GetSafeHwnd());
    // Sends the notification that the edit gives its parent on gaining the focus, so the handler
    // runs without moving the real focus.
    d->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_FORM_NAME, EN_SETFOCUS),
                   static_cast<LPARAM>(d->GetDlgItem(IDC_FORM_NAME)->GetSafeHwnd()));
    after = CImeCtrl::GetOpenStatus(d->GetSafeHwnd());
    return IDCANCEL;
  });
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_FALSE(before);
  EXPECT_TRUE(after);
}

TEST(JournalDialogsTest, PasswordDialogAsksForTheJournalWithItsPrompt) {
  CDealBook book;
  InstallDealPasswordDialog(book);
  std::string prompt;
  UINT limit = 0;
  bool masked = false;
  // Reads the prompt, the length limit and the style while the dialog is open, since its controls
  // are gone once DoModal returns. The values are checked afterwards.
  testhooks::QueueCallback([&](const testhooks::Shown& s) {
    auto* d = static_cast<CDialog*>(CWnd::FromHandle(s.window));
    CString text;
    d->GetDlgItemText(IDC_DEAL_PASSWORD_PROMPT, text);
    prompt = text.GetString();
    auto* edit = static_cast<CEdit*>(d->GetDlgItem(IDC_DEAL_PASSWORD));
    limit = edit->GetLimitText();  // a ninth character cannot be typed
    masked = (edit->GetStyle() & ES_PASSWORD) != 0;
    d->SetDlgItemText(IDC_DEAL_PASSWORD, "secret12");
    return IDOK;
  });
  std::string entered;
  EXPECT_TRUE(book.AskPassword(1, entered));
  EXPECT_EQ(entered, "secret12");
  EXPECT_EQ(prompt, CDealBook::PasswordPromptText(1));
  EXPECT_EQ(limit, 8u);
  EXPECT_TRUE(masked);
  ASSERT_EQ(testhooks::ShownSoFar().size(), 1u);
  EXPECT_EQ(testhooks::ShownSoFar()[0].caption, "パスワードの確認");
  EXPECT_EQ(testhooks::ShownSoFar()[0].dialogId, static_cast<int>(IDD_DEAL_PASSWORD));
  // Cancelled: nothing is entered.
  testhooks::QueueAnswer({.button = IDCANCEL, .fields = {{IDC_DEAL_PASSWORD, "abc"}}});
  EXPECT_FALSE(book.AskPassword(3, entered));
  // The earlier "secret12" is gone: cancelling empties the caller's string and ignores the "abc"
  // in the field.
  EXPECT_EQ(entered, "");
  // A ninth byte set by a program is refused when the dialog closes.
  CDealPasswordDlg dlg;
  INT_PTR result = 0;
  EXPECT_EQ(Enter(dlg, {IDC_DEAL_PASSWORD, "123456789"}, &result), "8 文字以内で入力してください。");
  EXPECT_EQ(result, IDCANCEL);
}

// On X: a person's typing reaches each dialog's first field and Enter or Escape ends it; a refused
// rate brings the framework's box, which Enter closes, over the dialog that stays open.
TEST(JournalDialogsOnX, TypedValuesAndEnterOrEscapeEndTheDialogs) {
  if (std::getenv("TESVANE_TEST_ON_X") == nullptr) GTEST_SKIP() << "real input needs the X display";
  WithoutScript real;
  // X names the full stop's key "period"; the letters and digits used here are their own key
  // names.
  auto type = [](XInput& x, const std::string& text) {
    for (char c : text) x.Key(c == '.' ? "period" : std::string(1, c));
  };
  // The literals are in code page 932, while the window titles read from X are UTF-8, so captions
  // are converted before comparing.
  const std::string taxCaption = Cp932ToUtf8("税率ﾒﾝﾃﾅﾝｽ");
  {
    CTaxRateDlg dlg;
    for (int i = 0; i < 6; ++i) dlg.m_rate[i] = i + 0.5;
    XDriver driver([&](XInput& x) {
      ASSERT_TRUE(x.WaitForFocus(taxCaption));
      type(x, "12.5");
      x.Key("Return");
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    driver.Join();
    // The typing replaces the 0.5 shown in the field instead of being added to it, and the second
    // rate keeps its 1.5.
    EXPECT_DOUBLE_EQ(dlg.m_rate[0], 12.5);
    EXPECT_DOUBLE_EQ(dlg.m_rate[1], 1.5);
  }
  {
    CTaxRateDlg dlg;
    // The driver refers to locals of this block, so Join has to come before the block ends, as in
    // the others.
    dlg.m_rate[0] = 5;
    XDriver driver([&](XInput& x) {
      ASSERT_TRUE(x.WaitForFocus(taxCaption));
      type(x, "100");
      x.Key("Return");
      // The refusal takes the focus from the dialog.
      ASSERT_TRUE(x.WaitUntil([&] { return x.FocusTitle() != taxCaption; }));
      ASSERT_NE(x.FocusTitle(), taxCaption);
      x.Key("Return");
      ASSERT_TRUE(x.WaitForFocus(taxCaption));
      x.Key("Escape");
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    driver.Join();
  }
  {
    CFormNameDlg dlg;
    XDriver driver([&](XInput& x) {
      ASSERT_TRUE(x.WaitForFocus(Cp932ToUtf8("手数料ﾌｫｰﾑ名入力")));
      type(x, "abc");
      x.Key("Return");
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    driver.Join();
    EXPECT_STREQ(dlg.m_name, "abc");
  }
  // The password's edit takes eight characters of the nine typed.
  CDealBook book;
  InstallDealPasswordDialog(book);
  const std::string passwordCaption = Cp932ToUtf8("パスワードの確認");
  // The same nine keys are typed twice. Return hands over the first eight, "secret12", and Escape
  // makes AskPassword return false with an empty string.
  for (const char* end : {"Return", "Escape"}) {
    XDriver driver([&](XInput& x) {
      ASSERT_TRUE(x.WaitForFocus(passwordCaption));
      type(x, "secret123");
      x.Key(end);
    });
    std::string entered;
    EXPECT_EQ(book.AskPassword(1, entered), std::string(end) == "Return") << end;
    driver.Join();
    EXPECT_EQ(entered, std::string(end) == "Return" ? "secret12" : "") << end;
  }
}

}  // namespace
