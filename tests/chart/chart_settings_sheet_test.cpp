/*
 * Runs the chart settings sheet under scripted answers and compares the ChartSettingsRec it leaves
 * with the expected one. Test code reaches an open sheet through a queued callback, because
 * RunChartSettingsSheet returns only once the sheet is closed; the value the callback returns is
 * the button that closes it. OK gives 1 and stores the pages' values, Cancel gives 0 and leaves
 * the record alone. One setting, ChartKenriHosei, is a global outside the record, so the fixture
 * sets it before and after a test. The last test replaces the script with real key input.
 */
#include "chart/chart_settings_sheet.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>

#include "chart/chart_col_sheet.h"
#include "chart/engine/chart_kenri_hosei.h"
#include "platform/afx/color_dialog.h"
#include "platform/afx/common_dialog.h"
#include "platform/afx/controls.h"
#include "platform/afx/dc.h"
#include "platform/afx/font_dialog.h"
#include "platform/win/test_hooks.h"
#include "platform/win/text.h"
#include "platform/win/user.h"
#include "resources/chart_settings_resources.h"
#include "tests/support/picture_folder.h"
#include "tests/support/saved_picture.h"
#include "tests/support/x_input.h"

namespace {

using testhooks::Kind;

// Page indices in tab order: the first test checks the tab names in this order, and pageFields and
// SetActivePage count the same way.
constexpr int kPricePage = 0, kAnalysPage = 1, kGroundPage = 2;

// Compares raw bytes, so the unused tail of the font's face name and any padding count too. A
// record passes when it was copied whole and then changed member by member.
bool Same(const ChartSettingsRec& a, const ChartSettingsRec& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

class ChartSettingsSheetTest : public testing::Test {
 protected:
  // The queue and the list of shown windows outlive a test, so leftovers would answer or be
  // counted in the next one. ChartKenriHosei starts at 1, the value the tests expect from an
  // untouched sheet.
  void SetUp() override {
    testhooks::Reset();
    ChartKenriHosei = 1;
  }
  void TearDown() override { ChartKenriHosei = 1; }

  // Runs the sheet on rec and, inside its loop, body on the sheet; body's result closes it.
  int Run(UINT flags, const std::function<int(CKChartColSheet&)>& body) {
    // Has to be queued before the sheet runs. The lambda holds body by reference, which is valid
    // because the call below does not return until the callback has been used.
    testhooks::QueueCallback([&](const testhooks::Shown& shown) {
      auto* sheet = dynamic_cast<CKChartColSheet*>(CWnd::FromHandle(shown.window));
      EXPECT_NE(sheet, nullptr);
      // Anything other than the settings sheet is cancelled, so a wrong window fails the test
      // without leaving its loop running.
      return sheet != nullptr ? body(*sheet) : IDCANCEL;
    });
    return RunChartSettingsSheet(&rec, nullptr, flags);
  }

  // The argument picks the kind of defaults: false for the display sheet, true for the print sheet
  // (flag 0x10).
  ChartSettingsRec rec = DefaultChartSettings(false);
};

// The page of that index, shown as a click on its tab would.
CPropertyPage& ShowPage(CKChartColSheet& sheet, int index) {
  // EXPECT, since ASSERT cannot be used in a function that returns a value. A property page gets
  // its controls when it is first activated, so this comes before any GetDlgItem on it.
  EXPECT_TRUE(sheet.SetActivePage(index));
  return *sheet.GetActivePage();
}

// The page must already be shown and id must name a button on it: neither the pointer nor the type
// is checked.
void Click(CPropertyPage& page, int id) { static_cast<CButton*>(page.GetDlgItem(id))->Click(); }

// Bits 0x1 and 0x2 choose the start page and 0x10 the title. With both page bits set (0x3) the
// sheet opens on the same page as 0x1, so 0x1 wins.
TEST_F(ChartSettingsSheetTest, FlagsChooseTitleAndStartPage) {
  struct Case {
    UINT flags;
    const char* title;
    int page;
  } cases[] = {
      {0, "株価チャート表示設定", kPricePage},  {0x1, "株価チャート表示設定", kAnalysPage},
      {0x2, "株価チャート表示設定", kGroundPage}, {0x3, "株価チャート表示設定", kAnalysPage},
      {0x10, "株価チャート印刷設定", kPricePage}, {0x12, "株価チャート印刷設定", kGroundPage},
  };
  for (const Case& c : cases) {
    testhooks::Reset();
    // The expected title goes in only here, as the caption of the queued answer; no line below
    // compares it.
    testhooks::QueueAnswer({.kind = Kind::PropertySheet, .caption = c.title, .button = IDCANCEL});
    EXPECT_EQ(RunChartSettingsSheet(&rec, nullptr, c.flags), 0);
    const testhooks::Shown shown = testhooks::ShownSoFar().at(0);
    EXPECT_EQ(shown.page, c.page) << c.flags;
    EXPECT_EQ(shown.pages, (std::vector<std::string>{"株価・出来高", "ｵｼﾚｰﾀ", "その他"}));
  }
  // A null record gives the same 0 as Cancel. No answer is queued for it, so the check below also
  // covers the one from the last case.
  EXPECT_EQ(RunChartSettingsSheet(nullptr, nullptr, 0), 0);
  EXPECT_EQ(testhooks::PendingAnswers(), 0u);
}

TEST_F(ChartSettingsSheetTest, OkRebuildsTheWordsFromTheCheckBoxesAlone) {
  // Every bit set: only the bits that have a check box come back.
  rec.ChartDispPrice = rec.ChartDispVolume = rec.ChartDispAnalys = rec.ChartDispEtc = 0xFFFFFFFF;
  testhooks::QueueButton(IDOK);
  EXPECT_EQ(RunChartSettingsSheet(&rec, nullptr, 0), 1);
  // 0xFF07F3 is bits 0, 1, 4 to 10 and 16 to 23. Bits 2, 3, 11 to 15 and 24 up have no check box
  // and come back 0: the word is built afresh, not merged into the old one.
  EXPECT_EQ(rec.ChartDispPrice, 0xFF07F3u);
  EXPECT_EQ(rec.ChartDispVolume, 0x1F1u);
  EXPECT_EQ(rec.ChartDispAnalys, 0x7FFF1FF7u);
  EXPECT_EQ(rec.ChartDispEtc, 0x13u);

  // Untouched defaults come back byte for byte, for both kinds of sheet.
  for (UINT flags : {0u, 0x12u}) {
    const ChartSettingsRec defaults = DefaultChartSettings(flags != 0);
    rec = defaults;
    testhooks::QueueButton(IDOK);
    EXPECT_EQ(RunChartSettingsSheet(&rec, nullptr, flags), 1);
    EXPECT_TRUE(Same(rec, defaults)) << flags;
    EXPECT_EQ(ChartKenriHosei, 1u);
  }
}

TEST_F(ChartSettingsSheetTest, TheCheckBoxesOfEveryPageReachTheirBits) {
  testhooks::QueueAnswer({.button = IDOK,
                          .pageFields = {{kPricePage, {{7501, "0"}, {7522, "1"}, {7542, "1"}, {7546, "0"}}},
                                         {kAnalysPage, {{7572, "0"}, {7613, "1"}, {7590, "1"}}},
                                         {kGroundPage, {{7663, "1"}, {7671, "0"}, {7670, "0"}}}}});
  EXPECT_EQ(RunChartSettingsSheet(&rec, nullptr, 0), 1);
  // The price word has boxes on two pages: 0x1 and 0x10000 come from the price page, 0x400000 from
  // box 7671 on the ground page. The default 0xFE0171 thus becomes 0xBF0170.
  EXPECT_EQ(rec.ChartDispPrice, (0xFE0171u & ~0x1u & ~0x400000u) | 0x10000u);
  EXPECT_EQ(rec.ChartDispVolume, 0x171u | 0x80u);
  EXPECT_EQ(rec.ChartDispAnalys, (0x66E60777u & ~0x2u) | 0x10000000u | 0x1000u);
  EXPECT_EQ(rec.ChartDispEtc, 0x10u);
  EXPECT_EQ(rec.ChartUseRTDatFlg, 0u);
  EXPECT_EQ(ChartKenriHosei, 0u);

  // The box shows the global as it is now.
  testhooks::QueueAnswer({.button = IDOK, .pageFields = {{kPricePage, {}}}});
  // No field is changed here, so a box that opened ticked would put the global back to 1.
  EXPECT_EQ(RunChartSettingsSheet(&rec, nullptr, 0), 1);
  EXPECT_EQ(ChartKenriHosei, 0u);
}

TEST_F(ChartSettingsSheetTest, CancelLeavesTheRecordAndTheRightsOffSwitch) {
  const ChartSettingsRec before = rec;
  const int result = Run(0, [](CKChartColSheet& sheet) {
    CPropertyPage& price = ShowPage(sheet, kPricePage);
    Click(price, 7501);
    Click(price, 7546);
    // 42 is in the range the edit accepts, so it would show in the record if Cancel stored
    // anything.
    ShowPage(sheet, kGroundPage).SetDlgItemText(7675, "42");
    return IDCANCEL;
  });
  EXPECT_EQ(result, 0);
  EXPECT_TRUE(Same(rec, before));
  EXPECT_EQ(ChartKenriHosei, 1u);
}

TEST_F(ChartSettingsSheetTest, EachSheetShowsOnlyItsOwnControls) {
  struct Case {
    UINT flags;
    int page;
    int control;
    bool shown;
  } cases[] = {
      {0, kGroundPage, 7655, false},   {0, kGroundPage, 7656, false},   {0, kGroundPage, 7657, false},
      {0, kGroundPage, 7658, true},    {0, kGroundPage, 7669, true},    {0, kGroundPage, 7651, true},
      {0, kPricePage, 7546, true},     {0, kPricePage, 7547, true},
      {0x10, kGroundPage, 7655, true}, {0x10, kGroundPage, 7656, true}, {0x10, kGroundPage, 7657, true},
      {0x10, kGroundPage, 7658, false}, {0x10, kGroundPage, 7669, false}, {0x10, kGroundPage, 7651, false},
      {0x10, kPricePage, 7546, false}, {0x10, kPricePage, 7547, false}, {0x10, kGroundPage, 7652, true},
      {0x10, kGroundPage, kChartBaseColorLabel, false}, {0, kGroundPage, kChartBaseColorLabel, true},
  };
  for (const Case& c : cases) {
    testhooks::Reset();
    Run(c.flags, [&](CKChartColSheet& sheet) {
      // The page is activated first because a control on a hidden page counts as invisible
      // whatever its own state is.
      EXPECT_EQ(ShowPage(sheet, c.page).GetDlgItem(c.control)->IsWindowVisible() != FALSE, c.shown)
          << c.flags << " " << c.control;
      return IDCANCEL;
    });
  }
}

TEST_F(ChartSettingsSheetTest, TheGroundPagesScalarsGoBackOnOk) {
  rec = DefaultChartSettings(true);
  // The print sheet hides the timer list 7658, so 12 must come through OK untouched.
  rec.ChartAutoTimer = 12;
  testhooks::QueueAnswer({.button = IDOK, .pageFields = {{kGroundPage, {{7657, "0"}, {7656, "1"}, {7672, "極太"}}}}});
  EXPECT_EQ(RunChartSettingsSheet(&rec, nullptr, 0x12), 1);
  EXPECT_EQ(rec.ChartColorMode, 0);
  // The widest choice is the fourth item of the list: index 3, stored as 4.
  EXPECT_EQ(rec.ChartTLineWidth, 4);
  EXPECT_EQ(rec.ChartAutoTimer, 12);

  // The lists open on the record's values and store index + 1 as soon as the choice changes.
  rec = DefaultChartSettings(false);
  rec.ChartAutoTimer = 60;
  rec.ChartTLineWidth = 1;
  Run(kChartSheetOtherPage, [](CKChartColSheet& sheet) {
    CPropertyPage& page = ShowPage(sheet, kGroundPage);
    auto* timer = static_cast<CComboBox*>(page.GetDlgItem(7658));
    auto* width = static_cast<CComboBox*>(page.GetDlgItem(7672));
    EXPECT_EQ(timer->GetCount(), 60);
    // Index is value − 1: a timer of 60 selects item 59, and item 6 reads 7 seconds.
    EXPECT_EQ(timer->GetCurSel(), 59);
    CString text;
    timer->GetLBText(6, text);
    EXPECT_STREQ(text, "  7 秒");
    EXPECT_EQ(width->GetCount(), 4);
    EXPECT_EQ(width->GetCurSel(), 0);
    width->GetLBText(2, text);
    EXPECT_STREQ(text, "太");
    EXPECT_EQ(sheet.m_pageGround.m_nAutoTimer, 60);
    return IDOK;
  });
  testhooks::QueueAnswer({.button = IDOK, .pageFields = {{kGroundPage, {{7658, "  7 秒"}}}}});
  EXPECT_EQ(RunChartSettingsSheet(&rec, nullptr, 0), 1);
  EXPECT_EQ(rec.ChartAutoTimer, 7);
  EXPECT_EQ(rec.ChartTLineWidth, 1);

  // Values that no list item or radio stands for select nothing and come back as they were.
  rec.ChartColorMode = 7;
  rec.ChartAutoTimer = 0;
  rec.ChartTLineWidth = 9;
  testhooks::QueueAnswer({.button = IDOK, .pageFields = {{kGroundPage, {}}}});
  EXPECT_EQ(RunChartSettingsSheet(&rec, nullptr, 0x10), 1);
  EXPECT_EQ(rec.ChartColorMode, 7);
  EXPECT_EQ(rec.ChartAutoTimer, 0);
  EXPECT_EQ(rec.ChartTLineWidth, 9);
}

// 17 marks a refused entry, as no accepted case gives it. Spaces around a number are allowed, but
// trailing letters refuse the whole text: "12abc" does not count as 12. A number too long for an
// int is refused as well.
TEST_F(ChartSettingsSheetTest, TheThresholdEditTakesOnly1To99) {
  struct Case {
    const char* typed;
    int expected;
  } cases[] = {{"0", 17}, {"100", 17}, {"1", 1}, {"99", 99}, {" 42 ", 42}, {"-3", 17}, {"", 17}, {"abc", 17},
               {"12abc", 17}, {"99999999999999999999", 17}};
  for (const Case& c : cases) {
    testhooks::Reset();
    // Set again for each case, because an accepted entry stays in the record.
    rec.ChartDateCalcu = 17;
    Run(0, [&](CKChartColSheet& sheet) {
      CPropertyPage& page = ShowPage(sheet, kGroundPage);
      CString shown;
      page.GetDlgItemText(7675, shown);
      EXPECT_STREQ(shown, "17");
      page.SetDlgItemText(7675, c.typed);
      return IDOK;
    });
    EXPECT_EQ(rec.ChartDateCalcu, c.expected) << c.typed;
  }
}

TEST_F(ChartSettingsSheetTest, SwatchesOpenTheColourDialogOnTheirColour) {
  struct Case {
    int page;
    int swatch;
    int color;
  } cases[] = {{kPricePage, 7502, kCcPricePosi}, {kAnalysPage, 7617, kCcASinyo_KAI}, {kGroundPage, 7652, kCcLine},
               {kGroundPage, 7678, kCcMaxMinText}};
  for (const Case& c : cases) {
    for (int button : {IDOK, IDCANCEL}) {
      testhooks::Reset();
      rec = DefaultChartSettings(false);
      const COLORREF before = rec.colors[c.color];
      Run(0, [&](CKChartColSheet& sheet) {
        // Queued before the click that opens the dialog. The fields are typed in on both rounds,
        // so the cancelled round shows that typed values are dropped.
        testhooks::QueueAnswer({.kind = Kind::CommonDialog,
                                .fields = {{COLOR_RED, "1"}, {COLOR_GREEN, "2"}, {COLOR_BLUE, "3"}},
                                .callback = [&](const testhooks::Shown& shown) {
                                  const CHOOSECOLOR* cc = AfxShownColorDialog(shown.window);
                                  // Without CC_RGBINIT the colour dialog ignores rgbResult and
                                  // would not open on the swatch's colour.
                                  EXPECT_TRUE(cc != nullptr && cc->rgbResult == before && (cc->Flags & CC_RGBINIT));
                                  return button;
                                }});
        CPropertyPage& page = ShowPage(sheet, c.page);
        // Paints the old colour first; the pixel read below can then be the new one only if the
        // swatch was repainted after the dialog.
        page.GetDlgItem(c.swatch)->UpdateWindow();
        Click(page, c.swatch);
        // The swatch shows what the dialog left.
        CClientDC dc(page.GetDlgItem(c.swatch));
        EXPECT_EQ(dc.GetPixel(2, 2), button == IDOK ? RGB(1, 2, 3) : before) << c.swatch;
        // The sheet is closed with OK even when the dialog was cancelled, so the page's unchanged
        // colour is what gets stored.
        return IDOK;
      });
      EXPECT_EQ(rec.colors[c.color], button == IDOK ? RGB(1, 2, 3) : before) << c.swatch << " " << button;
      // Defaults with just this one colour replaced: equality shows that no other slot or member
      // moved.
      ChartSettingsRec others = DefaultChartSettings(false);
      others.colors[c.color] = rec.colors[c.color];
      EXPECT_TRUE(Same(rec, others)) << c.swatch;
    }
  }
}

// The dialog takes points and the record holds pixels: at 96 dpi, 12 points are 12 × 96 / 72 = 16,
// stored as −16. The default −12 is 9 points. Negative heights measure the characters without
// internal leading.
TEST_F(ChartSettingsSheetTest, TheFontButtonEditsTheDateFont) {
  for (int button : {IDOK, IDCANCEL}) {
    testhooks::Reset();
    rec = DefaultChartSettings(false);
    Run(kChartSheetOtherPage, [&](CKChartColSheet& sheet) {
      testhooks::QueueAnswer({.kind = Kind::CommonDialog,
                              .button = button,
                              .fields = {{cmb3, "12"}},
                              .callback = [&](const testhooks::Shown& shown) {
                                const CHOOSEFONT* cf = AfxShownFontDialog(shown.window);
                                EXPECT_TRUE(cf != nullptr && cf->Flags == (CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT));
                                EXPECT_TRUE(cf != nullptr && cf->lpLogFont->lfHeight == -12);
                                return button;
                              }});
      Click(ShowPage(sheet, kGroundPage), 7674);
      return IDOK;
    });
    EXPECT_EQ(rec.dateFont.lfHeight, button == IDOK ? -16 : -12);
    EXPECT_STREQ(rec.dateFont.lfFaceName, "ＭＳ Ｐゴシック");
  }
}

// A record where every page differs from the defaults everywhere it can.
ChartSettingsRec AllChanged() {
  ChartSettingsRec r = DefaultChartSettings(false);
  // Flips the bits that have a check box and drops the rest, since OK would clear those and spoil
  // the comparison. 0xFE0171 becomes 0x010682.
  r.ChartDispPrice = ~r.ChartDispPrice & 0xFF07F3u;
  r.ChartDispVolume = ~r.ChartDispVolume & 0x1F1u;
  r.ChartDispAnalys = ~r.ChartDispAnalys & 0x7FFF1FF7u;
  r.ChartDispEtc = 0x13;
  for (COLORREF& c : r.colors) c = 0x123456;
  r.ChartColorMode = 1;
  r.ChartAutoTimer = 30;
  r.ChartUseRTDatFlg = 0;
  r.ChartDateCalcu = 50;
  r.dateFont.lfHeight = -20;
  r.ChartTLineWidth = 4;
  return r;
}

TEST_F(ChartSettingsSheetTest, EachResetAsksAndPutsBackOnlyItsOwnPage) {
  struct Case {
    UINT flags;
    int page;
    int button;
    const char* question;
  } cases[] = {
      {0, kPricePage, 7544, "株価・出来高の設定を初期値に戻します。\nよろしいですか？"},
      {0, kAnalysPage, 7618, "ｵｼﾚｰﾀの設定を初期値に戻します。\nよろしいですか？"},
      {0, kGroundPage, 7668, "その他の設定を初期値に戻します。\nよろしいですか？"},
      {0x10, kGroundPage, 7668, "その他の設定を初期値に戻します。\nよろしいですか？"},
  };
  const ChartSettingsRec changed = AllChanged();
  for (const Case& c : cases) {
    for (int reply : {IDNO, IDYES}) {
      testhooks::Reset();
      rec = changed;
      // Starts at 0 so that a reset to 1 can be seen.
      ChartKenriHosei = 0;
      Run(c.flags, [&](CKChartColSheet& sheet) {
        // Visits the three pages first, so that all of them hold the changed values when the reset
        // comes and one that reached too far would show in the record.
        for (int page : {kPricePage, kAnalysPage, kGroundPage}) ShowPage(sheet, page);
        CPropertyPage& page = ShowPage(sheet, c.page);
        // A click on a box that the reset keeps survives the reset.
        if (c.page == kGroundPage) Click(page, 7671);
        // The question carries the display sheet's title even on the print sheet (flags 0x10).
        testhooks::QueueAnswer({.kind = Kind::MessageBox, .caption = "株価チャート表示設定", .button = reply});
        Click(page, c.button);
        return IDOK;
      });
      // Entry 0 is the sheet itself; the question opened from it is entry 1.
      const testhooks::Shown box = testhooks::ShownSoFar().at(1);
      EXPECT_EQ(box.text, c.question);
      EXPECT_EQ(box.icon, MB_ICONQUESTION);
      EXPECT_EQ(box.buttons, MB_YESNO);

      ChartSettingsRec expected = changed;
      // Expected for both replies: box 7671 sits on the ground page but its bit is in the price
      // word, and the reset leaves it as clicked.
      if (c.page == kGroundPage) expected.ChartDispPrice ^= 0x400000u;
      const ChartSettingsRec defaults = DefaultChartSettings(c.flags != 0);
      if (reply == IDYES) {
        if (c.page == kPricePage) {
          for (int i = kCcPricePosi; i <= kCcVMark; ++i) expected.colors[i] = defaults.colors[i];
          // Bits 22 and 23 (0xC00000) are outside the price page's reset and keep their changed
          // state; the other bits return to the defaults. Here that gives 0x3E0171.
          expected.ChartDispPrice = (changed.ChartDispPrice & 0xC00000u) | (defaults.ChartDispPrice & 0x3F07F3u);
          expected.ChartDispVolume = defaults.ChartDispVolume;
        } else if (c.page == kAnalysPage) {
          for (int i = kCcASLogic1; i <= kCcASinyo_KAI; ++i) expected.colors[i] = defaults.colors[i];
          expected.ChartDispAnalys = 0x66E60777u;
        } else {
          // The ground page's colours lie in two stretches, slots 0 to 3 and kCcEWatchLine to the
          // end. Its reset leaves ChartColorMode and ChartAutoTimer as they were, so neither is
          // set here.
          for (int i : {0, 1, 2, 3}) expected.colors[i] = defaults.colors[i];
          for (int i = kCcEWatchLine; i < kChartColorCount; ++i) expected.colors[i] = defaults.colors[i];
          expected.ChartDispEtc = 0;
          expected.ChartUseRTDatFlg = 1;
          expected.dateFont = defaults.dateFont;
          expected.ChartDateCalcu = 5;
          expected.ChartTLineWidth = 2;
        }
      }
      EXPECT_TRUE(Same(rec, expected)) << c.page << " " << c.flags << " " << reply;
      // The rights switch returns to 1 only through the price page's reset, after a Yes.
      EXPECT_EQ(ChartKenriHosei, reply == IDYES && c.page == kPricePage ? 1u : 0u);
    }
  }
}

TEST_F(ChartSettingsSheetTest, PagePictures) {
  PictureFolder pictures;
  for (UINT flags : {0u, 0x10u}) {
    Run(flags, [&](CKChartColSheet& sheet) {
      for (int page : {kPricePage, kAnalysPage, kGroundPage}) {
        ShowPage(sheet, page);
        // The flags appear in decimal, so the print sheet's first page is saved as
        // chart-settings-16-0.png.
        const std::string out = pictures + ("chart-settings-" + std::to_string(flags) + "-" + std::to_string(page) + ".png");
        EXPECT_EQ(UnshownInSavedPicture(&sheet, out), "");
      }
      return IDCANCEL;
    });
  }
}

using ChartSettingsSheetOnX = ChartSettingsSheetTest;

// On X: Space at the shown sheet turns over the check box that has the focus (the first page's
// first, the candlesticks); Enter keeps the change in the record and Escape leaves it as it was.
TEST_F(ChartSettingsSheetOnX, SpaceTurnsTheFocusedCheckBoxAndEnterOrEscapeEndsTheSheet) {
  if (std::getenv("TESVANE_TEST_ON_X") == nullptr) GTEST_SKIP() << "real input needs the X display";
  struct Case {
    const char* end;
    int result;
    bool changed;
  } cases[] = {{"Return", 1, true}, {"Escape", 0, false}};
  WithoutScript real;
  for (const Case& c : cases) {
    // Taken anew for each case: the Return run leaves bit 0x1 flipped, and the Escape run has to
    // keep it that way.
    const ChartSettingsRec before = rec;
    // The keys come from the driver because the sheet call below blocks. It waits for the focus
    // first, as keys sent earlier would miss the sheet.
    XDriver driver([&](XInput& x) {
      ASSERT_TRUE(x.WaitForFocus(Cp932ToUtf8("株価チャート表示設定")));
      x.Key("space");
      x.Key(c.end);
    });
    EXPECT_EQ(RunChartSettingsSheet(&rec, nullptr, 0), c.result) << c.end;
    driver.Join();
    EXPECT_EQ(rec.ChartDispPrice, c.changed ? before.ChartDispPrice ^ 0x1u : before.ChartDispPrice) << c.end;
    // This page was not opened in either run, yet its word must survive OK.
    EXPECT_EQ(rec.ChartDispAnalys, before.ChartDispAnalys) << c.end;
  }
}

}  // namespace
