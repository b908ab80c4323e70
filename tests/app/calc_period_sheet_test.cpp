/*
 * Checks the property sheet for calculation periods through its two entry points:
 * RunCalcPeriodSheet, which edits the day, week and month records together, and
 * RunCalcPeriodSheetFor, which edits one record on one page. Both return only when the sheet has
 * closed, so a test first queues an answer or a callback that fills fields and ends the sheet from
 * within the call. Afterwards it checks the result, 1 for OK and 0 for Cancel, then the records
 * and the list of windows shown. The last test sends real keys through X instead.
 */
#include "widgets/calc_period_sheet.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "platform/afx/controls.h"
#include "platform/win/test_hooks.h"
#include "platform/win/text.h"
#include "platform/win/user.h"
#include "tests/support/saved_picture.h"
#include "tests/support/x_input.h"

namespace {

using testhooks::Kind;

class CalcPeriodSheetTest : public testing::Test {
 protected:
  // Fills the records with the defaults of kinds 0, 1 and 2. Tests that loop over cases call it
  // again, since an OK in one case changes the records for the next.
  void SetUp() override {
    CCalcPeriodSet set;
    set.SetDefaults(&day, 0);
    set.SetDefaults(&week, 1);
    set.SetDefaults(&month, 2);
  }
  CalcPeriodRec day{}, week{}, month{};
};

// Compares raw bytes, so a change to any field shows, including those a test does not name.
bool Same(const CalcPeriodRec& a, const CalcPeriodRec& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

CCalcPeriodSheet* SheetOf(const testhooks::Shown& shown) {
  return dynamic_cast<CCalcPeriodSheet*>(CWnd::FromHandle(shown.window));
}

TEST_F(CalcPeriodSheetTest, AllThreePagesOpenAtTheStartKindAndOkTakesTheEdits) {
  struct Case {
    std::uint16_t startKind;
    int page;
  } cases[] = {{0, 0}, {1, 1}, {2, 2}, {7, 0}};
  // Start kind 7 names no page and opens the first one, like 0.
  for (const Case& c : cases) {
    SetUp();
    testhooks::Reset();
    // Control numbers are a page base, 7300, 7350 or 7400, plus an offset shared by the pages. So
    // 7301 is the day page's Kabuka1 and 7427 the month page's Weight. Page 1 gets no edit, and
    // its record must come back unchanged.
    testhooks::QueueAnswer({.kind = Kind::PropertySheet,
                            .caption = "計算条件設定",
                            .button = IDOK,
                            .pageFields = {{0, {{7301, "30"}}}, {2, {{7427, "190"}}}}});
    const CalcPeriodRec weekBefore = week;
    EXPECT_EQ(RunCalcPeriodSheet(&day, &week, &month, nullptr, c.startKind), 1);
    EXPECT_EQ(day.Kabuka1, 30);
    EXPECT_EQ(month.Weight, 190);
    EXPECT_TRUE(Same(week, weekBefore));
    const testhooks::Shown shown = testhooks::ShownSoFar().at(0);
    EXPECT_EQ(shown.page, c.page) << c.startKind;
    EXPECT_EQ(shown.pages, (std::vector<std::string>{"日足", "週足", "月足"}));
  }
}

TEST_F(CalcPeriodSheetTest, CancelAfterEditingLeavesTheRecordsAsTheyWere) {
  const CalcPeriodRec d = day, w = week, m = month;
  testhooks::QueueAnswer({.button = IDCANCEL, .pageFields = {{0, {{7301, "30"}}}, {1, {{7351, "40"}}}}});
  EXPECT_EQ(RunCalcPeriodSheet(&day, &week, &month, nullptr, 0), 0);
  EXPECT_TRUE(Same(day, d));
  EXPECT_TRUE(Same(week, w));
  EXPECT_TRUE(Same(month, m));
  EXPECT_EQ(RunCalcPeriodSheet(nullptr, &week, &month, nullptr, 0), 0);
  EXPECT_EQ(testhooks::PendingAnswers(), 0u);
}

TEST_F(CalcPeriodSheetTest, OnePageSheetForOneBarKind) {
  struct Case {
    std::uint16_t kind;
    const char* tab;
    int firstEdit;
  } cases[] = {{0, "日足", 7301}, {1, "週足", 7351}, {2, "月足", 7401}, {9, "日足", 7301}};
  for (const Case& c : cases) {
    testhooks::Reset();
    // The record starts from the month defaults whatever the kind, so the Weight check below shows
    // that the sheet keeps the caller's values in fields nobody edited.
    CalcPeriodRec rec = month;
    testhooks::QueueAnswer({.button = IDOK, .fields = {{c.firstEdit, "77"}}});
    EXPECT_EQ(RunCalcPeriodSheetFor(&rec, nullptr, c.kind), 1);
    EXPECT_EQ(rec.Kabuka1, 77) << c.kind;
    EXPECT_EQ(rec.Weight, month.Weight);
    EXPECT_EQ(testhooks::ShownSoFar().at(0).pages, std::vector<std::string>{c.tab}) << c.kind;
  }
}

TEST_F(CalcPeriodSheetTest, PeriodsOutsideTheirRangeKeepThePageOpen) {
  struct Case {
    int offset;
    const char* typed;
    const char* message;  // nullptr: accepted
  } cases[] = {
      {1, "0", "1 から 180 までの整数を入力してください。"},
      {1, "181", "1 から 180 までの整数を入力してください。"},
      {1, "180", nullptr},
      {27, "191", "1 から 190 までの整数を入力してください。"},
      {27, "190", nullptr},
      {21, "101", "1 から 100 までの整数を入力してください。"},
      {25, "101", "1 から 100 までの整数を入力してください。"},
      {25, "1", nullptr},
  };
  // Offsets count from 7350 on the week page, so 27 is control 7377. The upper limit depends on
  // the field: 180 at offset 1, 100 at 21 and 25, 190 at 27. The lower limit is 1.
  for (const Case& c : cases) {
    testhooks::Reset();
    bool open = false;
    testhooks::QueueCallback([&](const testhooks::Shown& shown) {
      CCalcPeriodSheet* sheet = SheetOf(shown);
      sheet->m_week.SetDlgItemText(7350 + c.offset, c.typed);
      // The refusal box opens inside PressButton, so its answer goes in first. It is queued only
      // when a refusal is expected, since an accepted value shows no box to use it up.
      if (c.message != nullptr) testhooks::QueueButton(IDOK);
      sheet->PressButton(PSBTN_OK);
      open = sheet->IsModalRunning();
      // A refused OK leaves the sheet running, and IDCANCEL then closes it, which gives the result
      // 0. After an accepted OK the sheet is already ending and needs no button.
      return open ? IDCANCEL : 0;
    });
    CalcPeriodRec rec = week;
    EXPECT_EQ(RunCalcPeriodSheetFor(&rec, nullptr, 1), c.message == nullptr ? 1 : 0);
    EXPECT_EQ(open, c.message != nullptr) << c.offset << " " << c.typed;
    std::vector<testhooks::Shown> shown = testhooks::ShownSoFar();
    if (c.message != nullptr) {
      ASSERT_EQ(shown.size(), 2u);
      EXPECT_EQ(shown[1].text, c.message);
    } else {
      EXPECT_EQ(shown.size(), 1u);
    }
  }
}

TEST_F(CalcPeriodSheetTest, ResetButtonAsksAndRestoresThePagesDefaults) {
  struct Case {
    std::uint16_t kind;
    int base;
    const char* question;
    int reply;
    std::int16_t revWatch;
  } cases[] = {
      {0, 7300, "日足計算期間の設定を初期値に戻します。\nよろしいですか？", IDYES, 120},
      {1, 7350, "週足計算期間の設定を初期値に戻します。\nよろしいですか？", IDYES, 26},
      {2, 7400, "月足計算期間の設定を初期値に戻します。\nよろしいですか？", IDYES, 24},
      {1, 7350, "週足計算期間の設定を初期値に戻します。\nよろしいですか？", IDNO, 5},
  };
  for (const Case& c : cases) {
    testhooks::Reset();
    testhooks::QueueCallback([&](const testhooks::Shown& shown) {
      CCalcPeriodSheet* sheet = SheetOf(shown);
      CPropertyPage* page = sheet->GetActivePage();
      // Offset 26 is RevWatch and offset 29 the reset button. The typed 5 is replaced by the
      // default after a yes, such as 26 on the week page, and is still there after a no.
      page->SetDlgItemText(c.base + 26, "5");
      testhooks::QueueAnswer({.kind = Kind::MessageBox, .caption = "計算期間", .button = c.reply});
      static_cast<CButton*>(page->GetDlgItem(c.base + 29))->Click();
      return IDOK;
    });
    CalcPeriodRec rec = *CalcPeriodDefaults(c.kind);
    // 99 is within the range, so OK accepts it if the reset is declined. After a yes it must give
    // way to the default, which shows that the reset covers the whole page and not just the typed
    // field.
    rec.Kabuka1 = 99;
    EXPECT_EQ(RunCalcPeriodSheetFor(&rec, nullptr, c.kind), 1);
    EXPECT_EQ(rec.RevWatch, c.revWatch) << c.kind;
    EXPECT_EQ(rec.Kabuka1, c.reply == IDYES ? CalcPeriodDefaults(c.kind)->Kabuka1 : 99);
    // Entry 0 is the sheet itself; the question opened over it is entry 1.
    const testhooks::Shown box = testhooks::ShownSoFar().at(1);
    EXPECT_EQ(box.text, c.question);
    EXPECT_EQ(box.icon, MB_ICONQUESTION);
    EXPECT_EQ(box.buttons, MB_YESNO);
  }
}

TEST_F(CalcPeriodSheetTest, SheetPicture) {
  const std::filesystem::path out = std::filesystem::temp_directory_path() / "tesvane-calc-period-sheet.png";
  testhooks::QueueCallback([&](const testhooks::Shown& shown) {
    // The helper returns a text of what it found wrong, so an empty one is success.
    EXPECT_EQ(UnshownInSavedPicture(SheetOf(shown), out), "");
    return IDCANCEL;
  });
  EXPECT_EQ(RunCalcPeriodSheet(&day, &week, &month, nullptr, 1), 0);
  EXPECT_GT(std::filesystem::file_size(out), 1000u);
}

using CalcPeriodSheetOnX = CalcPeriodSheetTest;

// On X: digits typed at the shown sheet reach its first page's first period; Enter takes them
// and Escape leaves the records as they were.
TEST_F(CalcPeriodSheetOnX, TypedPeriodAndEnterOrEscapeEndTheSheet) {
  if (std::getenv("TESVANE_TEST_ON_X") == nullptr) GTEST_SKIP() << "real input needs the X display";
  struct Case {
    const char* end;
    int result;
    bool taken;
  } cases[] = {{"Return", 1, true}, {"Escape", 0, false}};
  WithoutScript real;
  for (const Case& c : cases) {
    SetUp();
    const CalcPeriodRec before = day;
    // The driver must exist before the sheet opens, because the call below returns only once its
    // keys have closed the sheet.
    XDriver driver([&](XInput& x) {
      ASSERT_TRUE(x.WaitForFocus(Cp932ToUtf8("計算条件設定")));
      x.Key("End");
      // A period has at most three digits, so four presses from the end empty the field.
      for (int i = 0; i < 4; ++i) x.Key("BackSpace");
      x.Key("3");
      x.Key("0");
      x.Key(c.end);
    });
    EXPECT_EQ(RunCalcPeriodSheet(&day, &week, &month, nullptr, 0), c.result) << c.end;
    // Waits for the driver to finish before the record is compared.
    driver.Join();
    if (c.taken) {
      EXPECT_EQ(day.Kabuka1, 30);
    } else {
      EXPECT_TRUE(Same(day, before));
    }
  }
}

}  // namespace
