// The commission form dialog and its bracket rows: the list lines, the arrangement check, the
// edits' ranges, rows inserted and removed, forms added, renamed and deleted, and the master
// written by 終了 only.
#include <gtest/gtest.h>

#include "journal/commission_rows.h"
#include "platform/win/sound.h"
#include "resources/journal_dialog_resources.h"
#include "tests/support/picture_folder.h"
#include "tests/support/saved_picture.h"
#include "tests/journal/commission_test_support.h"

namespace {

constexpr const char* kConflict = "約定代金の範囲設定に矛盾があります。";

// The conflict is the zero-based row index after sorting, or -1 for none. In the gap case the
// first row ends at 1,000,000 and the next starts at 1,000,001, so row 1 is reported; an open
// upper bound on row 0 with another row after it reports row 0 itself.
TEST(CommissionRows, ArrangeSortsEmptyRowsLastAndFindsTheFirstConflict) {
  struct Case {
    const char* what;
    std::vector<CommissionBracket> rows;
    int conflict;
  } cases[] = {
      {"closed brackets joined, open above last", {{0, 1e6, 1, 0}, {1e6, 3e6, 0.5, 0}, {3e6, 0, 0.3, 0}}, -1},
      {"a gap before the second row", {{0, 1e6, 1, 0}, {1000001, 3e6, 0.5, 0}}, 1},
      {"unsorted with an empty row between", {{3e6, 0, 0.3, 0}, {}, {0, 1e6, 1, 0}, {1e6, 3e6, 0.5, 0}}, -1},
      {"open above but not last", {{1e6, 0, 1, 0}, {2e6, 3e6, 1, 0}}, 0},
      {"a last row that is no range", {{0, 1e6, 1, 0}, {1e6, 1e6, 1, 0}}, 1},
      {"bounds of 0 with a charge count as empty", {{0, 0, 1, 100}, {0, 1e6, 1, 0}}, -1},
  };
  for (const Case& c : cases) {
    // Zeroed first, so the rows a case does not fill count as empty and have to end up behind the
    // filled ones.
    CommissionForm form{};
    for (size_t r = 0; r < c.rows.size(); ++r) form.rows[r] = c.rows[r];
    EXPECT_EQ(ArrangeBrackets(form), c.conflict) << c.what;
    bool emptySeen = false;
    for (int r = 0; r < kBracketRows; ++r) {
      // Only the bounds decide emptiness. The row {0, 0, 1, 100} has a percentage and a charge,
      // yet it must sort behind {0, 1e6, 1, 0}, which then lands on row 0.
      const bool empty = form.rows[r].lower + form.rows[r].upper == 0;
      EXPECT_FALSE(emptySeen && !empty) << c.what << ": row " << r << " after an empty one";
      // Neighbours are compared only while no empty row has come up; r > 0 keeps the r - 1 below
      // inside the array.
      if (!empty && r > 0 && !emptySeen) {
        EXPECT_LE(form.rows[r - 1].lower, form.rows[r].lower) << c.what;
      }
      emptySeen = emptySeen || empty;
    }
  }
}

// The second argument is the zero-based row, printed one higher with two digits. An open bound is
// printed as blanks, with full-width spaces in place of the words after the number, so the columns
// that follow stay aligned.
TEST(CommissionRows, ListLinesKeepTheirColumnsWithOpenBounds) {
  const std::string closed = BracketLine({1000000, 3000000, 0.5, 5000}, 1);
  EXPECT_EQ(closed, "02:     1,000,000円を超え     3,000,000円以下   0.500％ ＋     5,000円");
  const std::string openBelow = BracketLine({0, 1000000, 1.15, 0}, 0);
  EXPECT_EQ(openBelow, "01:              　　　　     1,000,000円以下   1.150％ ＋         0円");
  const std::string openAbove = BracketLine({3000000, 0, 0.25, 12500}, 2);
  EXPECT_EQ(openAbove, "03:     3,000,000円を超え              　　　   0.250％ ＋    12,500円");
  // The sizes are byte counts, so each full-width space must take as many bytes as the character
  // it replaces.
  EXPECT_EQ(openBelow.size(), closed.size());
  EXPECT_EQ(openAbove.size(), closed.size());
  EXPECT_EQ(BracketLine({}, 19), "20:");
}

// Each case opens its own dialog on a fresh form whose first bracket runs from 0 to 1,000,000 at 1
// percent. A refused entry therefore shows those values again, while 12.3456 is taken and rounded
// to 12.346.
TEST(CommissionDlg, EditsTakeNumbersWithinTheirRangeAndKeepTheOldValueOtherwise) {
  struct Case {
    int id;
    const char* typed;
    double value;  // what the working copy holds afterwards
    const char* shown;
    // False also for the two "0" entries: they leave the contents unchanged, but they are not
    // refused with a sound.
    bool taken;
  } cases[] = {
      {IDC_COMM_LOWER, "1,500,000", 1500000, "1,500,000", true},
      {IDC_COMM_LOWER, "-5", 0, "0", false},
      {IDC_COMM_UPPER, "123,456,789,012", 1000000, "1,000,000", false},
      {IDC_COMM_PERCENT, "101", 1, "1.000", false},
      {IDC_COMM_PERCENT, "12.3456", 12.346, "12.346", true},
      {IDC_COMM_FIXED, "500円", 500, "500", true},
      {IDC_COMM_UPPER_LIMIT, "2,500", 2500, "2,500", true},
      {IDC_COMM_LOWER_LIMIT, "0", 0, "無し", false},
      {IDC_COMM_JQ_PERCENT, "50", 50, "50.000", true},
      {IDC_COMM_JQ_PERCENT, "0", 100, "100.000", false},
      {IDC_COMM_JQ_PERCENT, "-1", 100, "100.000", false},
  };
  for (const Case& c : cases) {
    CommissionForms forms{"標準"};
    SoundRecorder sounds;
    // No case expects -1, so a case whose steps never ran fails instead of passing by chance.
    double value = -1;
    bool changed = false;
    std::string shown, line;
    RunCommissionDlg([&](CCommissionDlg& dlg) {
      TypeInto(dlg, c.id, c.typed);
      const CommissionForm& w = dlg.WorkingCopy();
      // Indexed by the distance of the control id from IDC_COMM_LOWER, so the ids must stay
      // consecutive and in this order. The null entry holds the place of an id that no case may
      // use, since the next line dereferences the pointer.
      const double* fields[] = {&w.rows[0].lower, &w.rows[0].upper, &w.rows[0].percent, &w.rows[0].fixedYen,
                                nullptr,          &w.upperLimit,    &w.lowerLimit,      &w.jqPercent};
      value = *fields[c.id - IDC_COMM_LOWER];
      changed = dlg.ContentsChanged();
      shown = TextOf(dlg, c.id);
      CString first;
      // The list line is read as well, because an accepted bound has to reach the list and not
      // just the edit.
      static_cast<CListBox*>(dlg.GetDlgItem(IDC_COMM_ROWS))->GetText(0, first);
      line = first.GetString();
    });
    EXPECT_DOUBLE_EQ(value, c.value) << c.typed;
    EXPECT_EQ(shown, c.shown) << c.typed;
    EXPECT_EQ(changed, c.taken) << c.typed;
    if (c.id == IDC_COMM_LOWER && c.taken) {
      EXPECT_NE(line.find("1,500,000円を超え"), std::string::npos) << line;
    }
    // "-5" must give exactly one sound, whereas "0" in the lower limit or the JQ percentage gives
    // none. The recorder is created anew for each case, so the counts do not add up.
    const bool refused = !c.taken && std::string(c.typed) != "0";
    EXPECT_EQ(sounds.Calls().size(), refused ? 1u : 0u) << c.typed;
  }
}

TEST(CommissionDlg, ARowInsertedLosesRowTwentyAndARowRemovedPullsTheRestUp) {
  CommissionForms forms{"二十段"};
  CommissionForm& stored = *g_dealBook.Form(0);
  // Row r starts at r * 1000, so a lower bound tells which original row it came from after the
  // rows have moved.
  for (int r = 0; r < kBracketRows; ++r) stored.rows[r] = {r * 1000.0, (r + 1) * 1000.0, 1, 0};
  RunCommissionDlg([&](CCommissionDlg& dlg) {
    ChooseRow(dlg, 5);
    Press(dlg, IDC_COMM_INSERT_ROW);
    // A reference, not a copy: the checks after the later presses read the working copy as it is
    // by then.
    const CommissionForm& w = dlg.WorkingCopy();
    EXPECT_TRUE(dlg.ContentsChanged());
    EXPECT_EQ(dlg.CurrentRow(), 5);
    EXPECT_TRUE(IsBlankBracket(w.rows[5]));
    EXPECT_EQ(TextOf(dlg, IDC_COMM_LOWER), "0");
    // The old row 5 has moved down by one, and the blank row has taken its place as the current
    // one.
    EXPECT_DOUBLE_EQ(w.rows[6].lower, 5000);
    EXPECT_DOUBLE_EQ(w.rows[19].lower, 18000);  // the old row 20 is gone

    Press(dlg, IDC_COMM_DELETE_ROW);
    // Removing the blank row 5 undoes the shift for rows 0 to 18. Row 19 stays blank, because its
    // old content, starting at 19,000, was already lost by the insertion.
    for (int r = 0; r < kBracketRows - 1; ++r) EXPECT_DOUBLE_EQ(w.rows[r].lower, r * 1000.0) << r;
    EXPECT_TRUE(IsBlankBracket(w.rows[19]));

    ChooseRow(dlg, 19);
    Press(dlg, IDC_COMM_DELETE_ROW);
    EXPECT_EQ(dlg.CurrentRow(), 18);  // the last row went: the one above it is current
  });
  EXPECT_DOUBLE_EQ(stored.rows[19].lower, 19000);  // cancelled: the stored form is as it was
}

TEST(CommissionDlg, ArrangeShowsTheConflictOnTheRowThatBreaksTheChain) {
  CommissionForms forms{"矛盾"};
  CommissionForm& stored = *g_dealBook.Form(0);
  // Stored in the wrong order on purpose. Sorting moves this bracket to row 1, where its lower
  // bound of 1,000,001 misses the 1,000,000 that ends the row before.
  stored.rows[0] = {1000001, 3000000, 0.5, 0};
  stored.rows[1] = {0, 1000000, 1, 0};
  testhooks::Reset();
  RunCommissionDlg([&](CCommissionDlg& dlg) {
    // The answer has to be queued before the call, because ArrangeRows shows the conflict in a
    // message box and returns only after it is closed.
    testhooks::QueueButton(IDOK);
    EXPECT_EQ(dlg.ArrangeRows(), 1);
    EXPECT_EQ(dlg.CurrentRow(), 1);
    EXPECT_EQ(TextOf(dlg, IDC_COMM_LOWER), "1,000,001");  // sorted: the gap is before row 2
    // This edits row 1, which the conflict made current. Its lower bound now equals the upper
    // bound of row 0, so the chain is closed and the second call shows no message.
    TypeInto(dlg, IDC_COMM_LOWER, "1000000");
    EXPECT_EQ(dlg.ArrangeRows(), 0);
  });
  const auto shown = testhooks::ShownSoFar();
  ASSERT_EQ(shown.size(), 2u);  // the dialog and the one conflict
  EXPECT_EQ(shown[1].text, kConflict);
  EXPECT_EQ(shown[1].caption, "株券委託手数料ﾒﾝﾃﾅﾝｽ");
}

TEST(CommissionDlg, AZeroPercentageForTheNamedMarketsShowsAndIsSavedAs100) {
  CommissionForms forms{"ＪＱ"};
  // The test relies on a stored 0; with 100 already in the form, the checks below would prove
  // nothing.
  ASSERT_EQ(g_dealBook.Form(0)->jqPercent, 0);
  const INT_PTR result = RunCommissionDlg([&](CCommissionDlg& dlg) {
    EXPECT_EQ(TextOf(dlg, IDC_COMM_JQ_PERCENT), "100.000");
    EXPECT_FALSE(dlg.ContentsChanged());
    // The 100 shown in place of 0 does not count as a change, so a real edit is needed to bring up
    // the save question. Answering yes then stores the 100 along with the charge.
    TypeInto(dlg, IDC_COMM_FIXED, "100");
    testhooks::QueueButton(IDYES);  // the save question at 終了
    Press(dlg, IDC_COMM_EXIT);
  });
  EXPECT_EQ(result, IDOK);
  EXPECT_DOUBLE_EQ(g_dealBook.Form(0)->jqPercent, 100);
  EXPECT_DOUBLE_EQ(g_dealBook.Form(0)->rows[0].fixedYen, 100);
  const std::vector<BYTE> master = ReadBytes(forms.MasterPath());
  // A 25-byte header is followed by 720 bytes for each form, 745 in all here.
  ASSERT_EQ(master.size(), 25u + 720u);
  double jq = 0;
  // The percentage is the last 8 bytes of the form's record, at file offset 737. It is copied out
  // because that address need not be aligned for a double.
  std::memcpy(&jq, master.data() + 25 + 712, 8);
  EXPECT_DOUBLE_EQ(jq, 100);
}

TEST(CommissionDlg, TheMasterIsWrittenByExitAndNeverByEscape) {
  CommissionForms forms{"Ａ", "Ｂ"};
  g_dealBook.rememberedForm = 1;
  // Clears the record of shown windows once for both runs, so the count is 1 after the first and 3
  // at the end: two dialogs and the rename question.
  testhooks::Reset();
  EXPECT_EQ(RunCommissionDlg([&](CCommissionDlg& dlg) {
              EXPECT_EQ(dlg.CurrentForm(), 1);
              // The edit reaches the working copy only, so Esc must leave both the stored form and
              // the master untouched.
              TypeInto(dlg, IDC_COMM_LOWER_LIMIT, "300");
              dlg.SendMessage(WM_COMMAND, IDCANCEL, 0);  // Esc
            }),
            IDCANCEL);
  EXPECT_TRUE(ReadBytes(forms.MasterPath()).empty());
  EXPECT_EQ(g_dealBook.Form(1)->lowerLimit, 0);
  EXPECT_EQ(testhooks::ShownSoFar().size(), 1u);  // no save question

  EXPECT_EQ(RunCommissionDlg([&](CCommissionDlg& dlg) {
              // SetCurSel sends no notification by itself, so the selection change is sent by
              // hand.
              static_cast<CComboBox*>(dlg.GetDlgItem(IDC_COMM_FORM_NAME))->SetCurSel(0);
              Notify(dlg, IDC_COMM_FORM_NAME, CBN_SELCHANGE);
              // A name typed but not yet left is taken by 終了 (the rename question).
              dlg.GetDlgItem(IDC_COMM_FORM_NAME)->SetWindowText("Ａ２");
              // Unlike TypeName, no CBN_KILLFOCUS follows, which leaves the name pending when the
              // exit button is pressed.
              Notify(dlg, IDC_COMM_FORM_NAME, CBN_EDITCHANGE);
              testhooks::QueueButton(IDOK);
              Press(dlg, IDC_COMM_EXIT);  // the values did not change: no save question
            }),
            IDOK);
  EXPECT_EQ(g_dealBook.rememberedForm, 0);
  const std::vector<BYTE> master = ReadBytes(forms.MasterPath());
  ASSERT_EQ(master.size(), 25u + 2 * 720u);
  // The name starts 4 bytes into the first form's record, which follows the 25-byte header.
  EXPECT_STREQ(reinterpret_cast<const char*>(master.data() + 25 + 4), "Ａ２");
  EXPECT_EQ(testhooks::ShownSoFar().size(), 3u);
}

TEST(CommissionDlg, DeletingTheOnlyFormEmptiesTheFieldsAndLeavesOnlyAddAndExit) {
  CommissionForms forms{"唯一"};
  const INT_PTR result = RunCommissionDlg([&](CCommissionDlg& dlg) {
    // Leaves an unsaved change behind, so that the exit below shows it is dropped together with
    // its form.
    TypeInto(dlg, IDC_COMM_FIXED, "10");
    testhooks::QueueButton(IDYES);  // the delete question
    Press(dlg, IDC_COMM_DELETE_FORM);
    EXPECT_EQ(g_dealBook.formCount, 0);
    EXPECT_EQ(g_dealBook.Form(0), nullptr);
    for (int id : {IDC_COMM_FORM_NAME, IDC_COMM_LOWER, IDC_COMM_FIXED, IDC_COMM_JQ_PERCENT, IDC_COMM_UPPER_LIMIT}) {
      EXPECT_FALSE(dlg.GetDlgItem(id)->IsWindowEnabled()) << id;
      EXPECT_EQ(TextOf(dlg, id), "") << id;
    }
    for (int id : {IDC_COMM_ROWS, IDC_COMM_INSERT_ROW, IDC_COMM_ARRANGE, IDC_COMM_DELETE_FORM})
      EXPECT_FALSE(dlg.GetDlgItem(id)->IsWindowEnabled()) << id;
    EXPECT_EQ(static_cast<CListBox*>(dlg.GetDlgItem(IDC_COMM_ROWS))->GetCount(), 0);
    EXPECT_TRUE(dlg.GetDlgItem(IDC_COMM_ADD_FORM)->IsWindowEnabled());
    EXPECT_TRUE(dlg.GetDlgItem(IDC_COMM_EXIT)->IsWindowEnabled());
    Press(dlg, IDC_COMM_EXIT);  // no save question for a deleted form
  });
  EXPECT_EQ(result, IDOK);
  // Only the header remains: 25 bytes and no form records.
  EXPECT_EQ(ReadBytes(forms.MasterPath()).size(), 25u);  // the deletion is kept
}

TEST(CommissionDlg, ATypedNameSwitchesToThatFormOrRenamesTheCurrentOne) {
  CommissionForms forms{"Ａ社", "Ｂ社"};
  testhooks::Reset();
  RunCommissionDlg([&](CCommissionDlg& dlg) {
    TypeInto(dlg, IDC_COMM_FIXED, "77");
    // Typing the name of another form leaves the current one, so its unsaved 77 has to be settled
    // first; "No" discards it.
    testhooks::QueueButton(IDNO);  // the save question for Ａ社
    TypeName(dlg, "Ｂ社");
    EXPECT_EQ(dlg.CurrentForm(), 1);
    EXPECT_STREQ(dlg.WorkingCopy().name, "Ｂ社");
    EXPECT_FALSE(dlg.ContentsChanged());

    // Cancelling keeps the stored name, and the same name typed again brings the question back.
    testhooks::QueueButton(IDCANCEL);  // the rename question
    TypeName(dlg, "Ｃ社");
    EXPECT_STREQ(g_dealBook.Form(1)->name, "Ｂ社");
    testhooks::QueueButton(IDOK);
    TypeName(dlg, "Ｃ社");
    EXPECT_STREQ(g_dealBook.Form(1)->name, "Ｃ社");
    EXPECT_STREQ(dlg.WorkingCopy().name, "Ｃ社");
    testhooks::QueueButton(IDOK);  // an empty name is refused
    TypeName(dlg, "");
    EXPECT_STREQ(g_dealBook.Form(1)->name, "Ｃ社");
    auto& names = *static_cast<CComboBox*>(dlg.GetDlgItem(IDC_COMM_FORM_NAME));
    // Still two entries: a rename replaces the text of the form's entry in place and adds none.
    ASSERT_EQ(names.GetCount(), 2);
    CString second;
    names.GetLBText(1, second);
    EXPECT_STREQ(second.GetString(), "Ｃ社");
    EXPECT_EQ(names.GetCurSel(), 1);
  });
  EXPECT_EQ(g_dealBook.Form(0)->rows[0].fixedYen, 0);  // "No" kept Ａ社 as it was
  const auto shown = testhooks::ShownSoFar();
  // The dialog, the save question, the rename question twice and the refused empty name, in that
  // order.
  ASSERT_EQ(shown.size(), 5u);
  EXPECT_EQ(shown[1].text, "「Ａ社」の内容が変更されました。\n\n変更後の結果を保存しますか？");
  EXPECT_EQ(shown[2].text, "フォーム名が変更されました。\n新しいフォーム名に変更しますか？");
  EXPECT_EQ(shown[4].text, "フォーム名に何も入力されていません。\n\nもう一度入力してください。");
}

TEST(CommissionDlg, ANewFormTakesAFreeNameAndTheNextId) {
  CommissionForms forms{"Ａ社"};
  // The same number is expected in the proposed name and as the id of the new form.
  g_dealBook.nextFormId = 5;
  testhooks::Reset();
  RunCommissionDlg([&](CCommissionDlg& dlg) {
    std::string proposed;
    // The first name prompt is answered by a callback, because the proposed name has to be read
    // before it is cleared. The answers queued after it are used in order, each refusal followed
    // by another try.
    testhooks::QueueCallback([&](const testhooks::Shown& shown) {
      auto* name = static_cast<CDialog*>(CWnd::FromHandle(shown.window));
      proposed = TextOf(*name, ::IDC_FORM_NAME);
      name->SetDlgItemText(::IDC_FORM_NAME, "");
      name->SendMessage(WM_COMMAND, IDOK, 0);
      return 0;
    });
    testhooks::QueueButton(IDOK);  // empty name
    testhooks::QueueAnswer({.button = IDOK, .fields = {{::IDC_FORM_NAME, "Ａ社"}}});
    testhooks::QueueButton(IDOK);  // name in use
    testhooks::QueueAnswer({.button = IDOK, .fields = {{::IDC_FORM_NAME, "新社"}}});
    Press(dlg, IDC_COMM_ADD_FORM);
    EXPECT_EQ(proposed, "ﾌｫｰﾑ No.5");
    EXPECT_EQ(dlg.CurrentForm(), 1);
    EXPECT_EQ(TextOf(dlg, IDC_COMM_JQ_PERCENT), "100.000");

    // At 100 forms the button only says so.
    for (int slot = 2; slot < CDealBook::kMaxForms; ++slot) AddStandardForm(g_dealBook, slot, 100 + slot);
    testhooks::QueueButton(IDOK);
    Press(dlg, IDC_COMM_ADD_FORM);
    EXPECT_EQ(g_dealBook.formCount, CDealBook::kMaxForms);
  });
  // The dialog was cancelled at the end, yet the new form is still there: adding goes straight
  // into the deal book and not through the working copy.
  ASSERT_NE(g_dealBook.Form(1), nullptr);
  EXPECT_STREQ(g_dealBook.Form(1)->name, "新社");
  EXPECT_EQ(g_dealBook.Form(1)->id, 5u);
  const auto shown = testhooks::ShownSoFar();
  ASSERT_EQ(shown.size(), 7u);  // the form dialog, three names with two refusals, the 100 forms
  EXPECT_EQ(shown[2].text, "フォーム名に何も入力されていません。\n\nもう一度入力してください。");
  EXPECT_EQ(shown[4].text, "入力したフォーム名は、既に登録されています。\n\nフォーム名を、もう一度入力してください。");
  EXPECT_EQ(shown[6].text, "これ以上手数料ﾌｫｰﾑを追加することはできません。");
}

}  // namespace

namespace {

// Three brackets are filled, but the list still has a line for each of the twenty rows. The lower
// limit is left at 0 and is shown as 無し.
TEST(CommissionDlg, OpensOnTheRememberedFormWithItsTwentyRowsAndLimits) {
  CommissionForms forms{"Ａ証券", "Ｂ証券・ネット"};
  CommissionForm& b = *g_dealBook.Form(1);
  b.rows[0] = {0, 1000000, 1.15, 0};
  b.rows[1] = {1000000, 3000000, 0.9, 2500};
  b.rows[2] = {3000000, 0, 0.7, 8500};
  b.upperLimit = 50000;
  b.jqPercent = 80;
  g_dealBook.rememberedForm = 1;
  PictureFolder pictures;
  RunCommissionDlg([&](CCommissionDlg& dlg) {
    auto& rows = *static_cast<CListBox*>(dlg.GetDlgItem(IDC_COMM_ROWS));
    EXPECT_EQ(rows.GetCount(), kBracketRows);
    EXPECT_EQ(rows.GetCurSel(), 0);
    EXPECT_EQ(TextOf(dlg, IDC_COMM_FORM_NAME), "Ｂ証券・ネット");
    EXPECT_EQ(TextOf(dlg, IDC_COMM_UPPER), "1,000,000");
    EXPECT_EQ(TextOf(dlg, IDC_COMM_PERCENT), "1.150");
    EXPECT_EQ(TextOf(dlg, IDC_COMM_UPPER_LIMIT), "50,000");
    EXPECT_EQ(TextOf(dlg, IDC_COMM_LOWER_LIMIT), "無し");
    EXPECT_EQ(TextOf(dlg, IDC_COMM_JQ_PERCENT), "80.000");
    // Choosing a row must reload the edits, here from the bracket that is open above.
    ChooseRow(dlg, 2);
    EXPECT_EQ(TextOf(dlg, IDC_COMM_LOWER), "3,000,000");
    EXPECT_EQ(TextOf(dlg, IDC_COMM_FIXED), "8,500");
    EXPECT_EQ(UnshownInSavedPicture(&dlg, pictures + "journal-commission-dialog.png"), "");
  });
}

}  // namespace
