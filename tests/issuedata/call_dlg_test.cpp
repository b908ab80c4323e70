// The look-up dialog driven through its controls: typed texts list hits, one hit is preselected,
// OK and a double click return the chosen entry, a fifth digit clears the text.
#include "issuedata/call_dlg.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/afx/controls.h"
#include "platform/afx/ime.h"
#include "platform/afx/list_controls.h"
#include "platform/win/test_hooks.h"
#include "resources/issue_call_resources.h"
#include "tests/issuedata/engine/issue_table_fixture.h"
#include "tests/support/picture_folder.h"
#include "tests/support/saved_picture.h"

namespace {

// The three issues land at table indices 0, 1 and 2, and those indices are what GetSelected
// returns in the tests: 1 stands for 7203 and 2 for 7267, whatever row of the hit list they were
// chosen from.
class CallDlgTest : public IssueTableTest {
 protected:
  void SetUp() override {
    const struct {
      WORD code;
      const char* name;
      const char* reading;
    } issues[] = {{1301, "極洋", "ｷｮｸﾖｳ"}, {7203, "トヨタ自動車", "ﾄﾖﾀ"}, {7267, "本田技研", "ﾎﾝﾀﾞ"}};
    for (const auto& n : issues) {
      // Fill appends one entry per call, so the entry just made sits at IssueCount - 1 and can
      // take its name and reading there.
      Fill({{n.code, 0, 0}});
      IssueEntry& e = *IssueEntryTable[theIssueTable.IssueCount - 1];
      std::strcpy(e.name, n.name);
      std::strcpy(e.reading, n.reading);
    }
    theIssueTable.CodedIssueCount = theIssueTable.IssueCount;
  }
  void TearDown() override {
    testhooks::Reset();
    theIssueTable.CodedIssueCount = 0;
    IssueTableTest::TearDown();
  }
};

struct Listed {
  std::string edit, count;
  int lines = 0;
  // Starts at -2 because GetCurSel reports -1 for no selection, so a value that was never read
  // can't pass for an empty one.
  int selected = -2;
};

// Replaces the whole text and reads the dialog's reaction straight afterwards, so the search has
// to finish inside SetDlgItemText. The edit is read back as well because the dialog may change it:
// after "72034" it is empty.
Listed Type(CDialog* d, const char* text) {
  d->SetDlgItemText(IDC_CALL_TEXT, text);
  Listed listed;
  CString value;
  d->GetDlgItemText(IDC_CALL_TEXT, value);
  listed.edit = value.GetString();
  d->GetDlgItemText(IDC_CALL_COUNT, value);
  listed.count = value.GetString();
  auto* list = static_cast<CListBox*>(d->GetDlgItem(IDC_CALL_LIST));
  listed.lines = list->GetCount();
  listed.selected = list->GetCurSel();
  return listed;
}

CDialog* CallDialogOf(const testhooks::Shown& shown) { return static_cast<CDialog*>(CWnd::FromHandle(shown.window)); }

// "7" matches 7203 and 7267, so nothing is preselected, while "720" leaves only 7203 and selects
// row 0. The last text, "7203", restores the single hit after the fifth digit cleared everything,
// so that OK has a selection to return.
TEST_F(CallDlgTest, TypedDigitsListHitsAndOkReturnsThePreselectedOne) {
  std::string prompt;
  Listed seven, one, fifth;
  testhooks::QueueCallback([&](const testhooks::Shown& shown) {
    CDialog* d = CallDialogOf(shown);
    CString text;
    d->GetDlgItemText(IDC_CALL_PROMPT, text);
    prompt = text.GetString();
    seven = Type(d, "7");
    EXPECT_EQ(UnshownInSavedPicture(d, PictureFolder() + "issue-call.png"), "");
    one = Type(d, "720");
    fifth = Type(d, "72034");
    Type(d, "7203");
    return IDOK;
  });
  CCallDlg dlg(0, kCallSourceIssues, nullptr);
  EXPECT_EQ(dlg.GetSelected(), 1);
  EXPECT_EQ(prompt, "コード番号を入力してください。");
  EXPECT_EQ(seven.lines, 2);
  EXPECT_EQ(seven.count, "2");
  EXPECT_EQ(seven.selected, -1);
  EXPECT_EQ(one.lines, 1);
  EXPECT_EQ(one.selected, 0);
  EXPECT_EQ(fifth.edit, "");
  EXPECT_EQ(fifth.lines, 0);
  EXPECT_EQ(fifth.count, "0");
}

TEST_F(CallDlgTest, OkWithoutASelectionSaysSoAndStaysOpen) {
  std::string refusal;
  bool stillOpen = false;
  testhooks::QueueCallback([&](const testhooks::Shown& shown) {
    CDialog* d = CallDialogOf(shown);
    Type(d, "7");  // two hits, none selected
    // Queued before OK is sent, because the message box opens and closes inside that SendMessage.
    testhooks::QueueCallback([&](const testhooks::Shown& box) {
      refusal = box.caption + ": " + box.text;
      return IDOK;
    });
    d->SendMessage(WM_COMMAND, IDOK, 0);
    stillOpen = d->IsWindowVisible() != FALSE;
    return IDCANCEL;
  });
  CCallDlg dlg(0, kCallSourceIssues, nullptr);
  EXPECT_EQ(dlg.GetSelected(), -1);
  EXPECT_EQ(refusal, "エラー: 銘柄を選択してください。");
  EXPECT_TRUE(stillOpen);
}

// "自動" is found in the middle of トヨタ自動車 and "ﾎ" at the start of the reading ﾎﾝﾀﾞ, so both the name
// and the reading are searched.
TEST_F(CallDlgTest, ANameSearchOpensTheInputMethodAndADoubleClickChoosesTheHit) {
  BOOL imeWhileOpen = FALSE;
  HWND wnd = 0;
  testhooks::QueueCallback([&](const testhooks::Shown& shown) {
    CDialog* d = CallDialogOf(shown);
    wnd = d->GetSafeHwnd();
    const HIMC context = ImmGetContext(wnd);
    imeWhileOpen = ImmGetOpenStatus(context);
    ImmReleaseContext(wnd, context);
    EXPECT_EQ(Type(d, "自動").lines, 1);
    EXPECT_EQ(Type(d, "ﾎ").lines, 1);
    auto* list = static_cast<CListBox*>(d->GetDlgItem(IDC_CALL_LIST));
    CString line;
    list->GetText(0, line);
    EXPECT_EQ(std::string(line.GetString()), "東１  7267  本田技研     ﾎﾝﾀﾞ");
    d->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_CALL_LIST, LBN_DBLCLK), static_cast<LPARAM>(list->GetSafeHwnd()));
    // The double click should already have closed the dialog, and then no button is left to press.
    // If it is still open, cancelling ends the modal loop and the test fails on the result instead
    // of hanging.
    return d->IsWindowVisible() ? IDCANCEL : 0;
  });
  CCallDlg dlg(1, kCallSourceIssues, nullptr);
  EXPECT_EQ(dlg.GetSelected(), 2);
  EXPECT_TRUE(imeWhileOpen);
}

}  // namespace
