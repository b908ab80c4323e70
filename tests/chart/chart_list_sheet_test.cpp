/*
 * Drives the settings sheet of the price list through its real controls and checks what reaches
 * the list afterwards. Each scripted test passes a function to Run, which opens the sheet for the
 * screen or the print settings, lets the function work on the page and closes the sheet with the
 * button id it returns. OK carries the page's edits into the list, and Cancel drops them. Screen
 * and print keep separate column orders, line colours and high-and-low options, so several tests
 * change one side and check that the other stays as it was.
 */
#include "chart/chart_list_sheet.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/win/test_hooks.h"
#include "platform/win/text.h"
#include "tests/chart/chart_list_fixture.h"
#include "tests/support/picture_folder.h"
#include "tests/support/saved_picture.h"
#include "tests/support/x_input.h"

namespace {

using testhooks::Kind;

class ListSheetTest : public ListTest {
 protected:
  void SetUp() override {
    ListTest::SetUp();
    Show(0x1, 0, 0x1000);  // 日付 始値 高値 安値 終値 RSI
  }
  // Runs the sheet on the screen or print settings and, inside its loop, body on the page; body's
  // result closes it.
  BOOL Run(UINT flags, const std::function<int(CKListColGround&)>& body) {
    // The callback has to be queued before the sheet opens, because RunSettingsSheet returns only
    // once the sheet is closed. Capturing body by reference works since the callback runs within
    // this call.
    testhooks::QueueCallback([&](const testhooks::Shown& shown) {
      auto* sheet = dynamic_cast<CKListColSheet*>(CWnd::FromHandle(shown.window));
      EXPECT_NE(sheet, nullptr);
      // If the window shown is not the settings sheet, the expectation above fails and IDCANCEL
      // still closes the window, so the test goes on instead of waiting in the sheet's loop.
      return sheet != nullptr ? body(sheet->m_page) : IDCANCEL;
    });
    // The record has to match the flag: kListSheetPrint goes with m_printSettings, and its absence
    // with m_dispSettings.
    ListSettingsRec* settings = (flags & kListSheetPrint) ? &list->m_printSettings : &list->m_dispSettings;
    return list->RunSettingsSheet(settings, &host, flags);
  }
  // The names in the order box, joined by blanks. The date is not among them, so item i stands for
  // column i + 1 of the list.
  static std::string Items(CKListColGround& page) {
    std::string out;
    for (int i = 0; i < page.m_orderList.GetCount(); ++i) {
      CString text;
      page.m_orderList.GetText(i, text);
      out += (i ? " " : "") + Cp932ToUtf8(text.GetString());
    }
    return out;
  }
  // SetCurSel moves the selection without sending LBN_SELCHANGE, so the notification is sent by
  // hand for the page to take up the newly selected column.
  static void Select(CKListColGround& page, int item) {
    page.m_orderList.SetCurSel(item);
    page.SendMessage(WM_COMMAND, MAKEWPARAM(4055, LBN_SELCHANGE), static_cast<LPARAM>(page.m_orderList.m_hWnd));
  }
  static void Press(CKListColGround& page, int id) { static_cast<CButton*>(page.GetDlgItem(id))->Click(); }
  // Six widths, one for each column that SetUp shows.
  std::vector<int> Widths() const { return std::vector<int>(list->m_colWidths, list->m_colWidths + 6); }
};

TEST_F(ListSheetTest, TheScreenAndPrintSheetsShowTheirOwnControls) {
  // After this rebuild slots 1 and 5 of the print order hold 始値 and RSI, so the two writes that
  // follow swap them.
  list->Refresh(list->m_dispSettings, 1);  // print the screen's columns
  std::strcpy(list->m_printColumns[1], "RSI");  // the print order differs from the screen's
  std::strcpy(list->m_printColumns[5], "始値");
  struct Case {
    UINT flags;
    const char* title;
    const char* items;
    bool widthsShown;
  } cases[] = {
      {0, "株価リスト表示設定", "始値 高値 安値 終値 RSI", true},
      {kListSheetPrint, "株価リスト印刷設定", "RSI 高値 安値 終値 始値", false},
  };
  for (const Case& c : cases) {
    // Forgets the windows of the previous case, so that entry 0 below is the sheet of this one.
    testhooks::Reset();
    const ListSettingsRec before = list->m_dispSettings;
    EXPECT_FALSE(Run(c.flags, [&](CKListColGround& page) {
      EXPECT_EQ(Items(page), Cp932ToUtf8(c.items));
      // The controls for column widths, which only the screen sheet shows.
      for (int id : {4022, 4023, 4025, 4026, 4051, 4052, 4053, 4054})
        EXPECT_EQ(page.GetDlgItem(id)->IsWindowVisible() != FALSE, c.widthsShown) << id;
      for (int id : {4021, 4030, 4031, 4032, 4055, 4058}) EXPECT_TRUE(page.GetDlgItem(id)->IsWindowVisible()) << id;
      CString size;
      page.GetDlgItemText(4031, size);
      EXPECT_STREQ(size.GetString(), "9 pt");
      // What Cancel leaves: the page's changes do not reach the list.
      Press(page, 4058);
      Select(page, 1);
      // The print sheet hides 4052 but still has it, so the same edit runs in both cases.
      page.SetDlgItemText(4052, "99");
      return IDCANCEL;
    }));
    EXPECT_EQ(testhooks::ShownSoFar().at(0).caption, c.title);
    EXPECT_EQ(std::memcmp(&before, &list->m_dispSettings, sizeof before), 0);
    EXPECT_EQ(list->m_highLowDisp, 0u);
    EXPECT_EQ(list->m_highLowPrint, 0u);
    EXPECT_EQ(Widths(), (std::vector<int>{65, 60, 60, 60, 60, 60}));
  }
}

TEST_F(ListSheetTest, DraggingANameMovesItsColumnAndTheDateStaysFirst) {
  EXPECT_TRUE(Run(0, [&](CKListColGround& page) {
    CRect first;
    page.m_orderList.GetItemRect(0, &first);
    // Item 4 is dropped on the middle of item 0 and takes its place, while the items from there on
    // move down by one. In the list this moves column 5 to column 1, behind the date.
    page.m_orderList.Dropped(4, first.CenterPoint());  // RSI onto 始値
    EXPECT_EQ(Items(page), Cp932ToUtf8("RSI 始値 高値 安値 終値"));
    return IDOK;
  }));
  EXPECT_EQ(Columns(), Cp932ToUtf8("日付 RSI 始値 高値 安値 終値"));
  // The order holds through the view's next rebuild; the print order is another list.
  Show(0x1, 0, 0x1000);
  EXPECT_EQ(Columns(), Cp932ToUtf8("日付 RSI 始値 高値 安値 終値"));
  EXPECT_STREQ(list->m_printColumns[1], "始値");
  EXPECT_TRUE(Run(kListSheetPrint, [&](CKListColGround& page) {
    CRect first;
    page.m_orderList.GetItemRect(0, &first);
    page.m_orderList.Dropped(3, first.CenterPoint());  // 終値 first
    return IDOK;
  }));
  EXPECT_STREQ(list->m_printColumns[0], "日付");
  EXPECT_STREQ(list->m_printColumns[1], "終値");
  EXPECT_EQ(Columns(), Cp932ToUtf8("日付 RSI 始値 高値 安値 終値"));
}

// Item 1 is 高値, which is column 2, so typing 75 changes index 2 alone. With the all-columns box
// pressed, 70 goes to columns 1 to 5 and the date keeps 65. A refused entry does not keep the
// sheet open: OK still closes it and Run returns TRUE.
TEST_F(ListSheetTest, TypedWidthsGoToOneColumnOrToAllButTheDate) {
  struct Case {
    bool all;
    const char* typed;
    std::vector<int> widths;
  } cases[] = {
      {false, "75", {65, 60, 75, 60, 60, 60}},
      {true, "70", {65, 70, 70, 70, 70, 70}},
      // Below one pixel, or no number: refused, the widths stay.
      {false, "0", {65, 60, 60, 60, 60, 60}},
      {true, "-5", {65, 60, 60, 60, 60, 60}},
      {false, "x", {65, 60, 60, 60, 60, 60}},
  };
  for (const Case& c : cases) {
    // An accepted width stays in the list, so every case starts again from the same six.
    for (int col = 0; col < 6; ++col) list->m_colWidths[col] = col == 0 ? 65 : 60;
    EXPECT_TRUE(Run(0, [&](CKListColGround& page) {
      Select(page, 1);  // 高値
      CString shown;
      page.GetDlgItemText(4052, shown);
      EXPECT_STREQ(shown.GetString(), "60");
      if (c.all) Press(page, 4054);
      // While one width applies to all columns there is no single column to choose, and the order
      // box is disabled.
      EXPECT_EQ(page.m_orderList.IsWindowEnabled() != FALSE, !c.all);
      page.SetDlgItemText(4052, c.typed);
      return IDOK;
    }));
    EXPECT_EQ(Widths(), c.widths) << c.typed;
  }
}

TEST_F(ListSheetTest, ResetPutsBackColoursFontWidthsAndTheCatalogueOrder) {
  std::strcpy(list->m_dispColumns[1], "RSI");
  std::strcpy(list->m_dispColumns[5], "始値");
  list->m_dispColumnCount = 6;
  for (int col = 0; col < 6; ++col) list->m_colWidths[col] = 90;
  list->m_dispSettings.colors[kCcText] = 0x111111;
  list->m_dispSettings.colors[kCcBase] = 0x222222;
  list->m_dispSettings.colors[kCcLine] = 0x333333;
  list->m_dispLogFont.lfHeight = -20;
  list->m_dispFontSize = 15;
  // No has to come first: it leaves the altered values in place, and the Yes round needs them to
  // show that they are reset.
  for (int reply : {IDNO, IDYES}) {
    testhooks::Reset();
    EXPECT_TRUE(Run(0, [&](CKListColGround& page) {
      // Queued inside the body, so that it answers the question raised by the button press and not
      // the sheet itself.
      testhooks::QueueAnswer({.kind = Kind::MessageBox, .caption = "株価リスト表示設定", .button = reply});
      Press(page, 4024);
      return IDOK;
    }));
    // Entry 0 is the sheet, entry 1 the question asked from it.
    const testhooks::Shown box = testhooks::ShownSoFar().at(1);
    EXPECT_EQ(box.text, "その他の設定を初期値に戻します。\nよろしいですか？");
    EXPECT_EQ(box.buttons, MB_YESNO);
    EXPECT_EQ(box.icon, MB_ICONQUESTION);
    const bool reset = reply == IDYES;
    EXPECT_EQ(Columns(), Cp932ToUtf8(reset ? "日付 始値 高値 安値 終値 RSI" : "日付 RSI 高値 安値 終値 始値"));
    EXPECT_EQ(Widths(), reset ? (std::vector<int>{65, 60, 60, 60, 60, 60}) : std::vector<int>(6, 90));
    EXPECT_EQ(list->m_dispSettings.colors[kCcText], reset ? 0x800000u : 0x111111u);
    EXPECT_EQ(list->m_dispSettings.colors[kCcBase], reset ? 0xFFFFFFu : 0x222222u);
    // The test sets only the record's line colour. After No the grid line is 0x333333 because OK
    // carries that colour over to the grid.
    EXPECT_EQ(list->m_hLineColor, reset ? 0xC0C0C0u : 0x333333u);
    // At 96 dpi, 9 points make 9 × 96 / 72 = 12 pixels and 15 points make 20; the minus sign asks
    // for character height.
    EXPECT_EQ(list->m_dispLogFont.lfHeight, reset ? -12 : -20);
    EXPECT_EQ(list->m_dispLogFont.lfPitchAndFamily, reset ? 18 : list->m_dispLogFont.lfPitchAndFamily);
    EXPECT_EQ(list->m_dispFontSize, reset ? 9 : 15);
  }
}

TEST_F(ListSheetTest, TheOptionAndTheLineColourReachTheirOwnSettings) {
  list->m_printSettings.colors[kCcLine] = 0x0000AA;
  // Differs from the print record's colour, so a value taken from the wrong side shows up.
  list->m_hLineColor = list->m_vLineColor = 0x00AA00;
  // The print sheet's line box starts from the print record, and OK leaves the grid's lines alone.
  EXPECT_TRUE(Run(kListSheetPrint, [&](CKListColGround& page) {
    EXPECT_EQ(page.m_lineBox.m_color, 0x0000AAu);
    Press(page, 4058);
    return IDOK;
  }));
  EXPECT_EQ(list->m_printSettings.colors[kCcLine], 0x0000AAu);
  EXPECT_EQ(list->m_hLineColor, 0x00AA00u);
  EXPECT_EQ(list->m_highLowPrint, 1u);
  EXPECT_EQ(list->m_highLowDisp, 0u);
  // The view's rebuild gives the list the chart's print items, never its print colours.
  ChartSettingsRec chartPrint = DefaultChartSettings(true);
  // The colour must not arrive, while the analysis item set next must.
  chartPrint.colors[kCcLine] = 0x777777;
  chartPrint.ChartDispAnalys = 0x1000;
  list->Refresh(chartPrint, 1);
  EXPECT_EQ(list->m_printSettings.colors[kCcLine], 0x0000AAu);
  EXPECT_EQ(list->m_printSettings.ChartDispAnalys, 0x1000u);
  EXPECT_TRUE(Run(0, [&](CKListColGround& page) {
    // Stands in for choosing a colour in the box; OK then copies it to the screen record and to
    // both grid line colours.
    page.m_lineBox.m_color = 0x4040C0;
    Press(page, 4058);
    return IDOK;
  }));
  EXPECT_EQ(list->m_dispSettings.colors[kCcLine], 0x4040C0u);
  EXPECT_EQ(list->m_hLineColor, 0x4040C0u);
  EXPECT_EQ(list->m_vLineColor, 0x4040C0u);
  EXPECT_EQ(list->m_highLowDisp, 1u);
  // Without a settings record the call returns FALSE. No callback is queued for it, as no sheet is
  // expected.
  EXPECT_FALSE(list->RunSettingsSheet(nullptr, &host, 0));
}

TEST_F(ListSheetTest, Pictures) {
  PictureFolder pictures;
  for (UINT flags : {0u, kListSheetPrint}) {
    // Cancel leaves the list unchanged, so the second picture starts from the same state as the
    // first.
    Run(flags, [&](CKListColGround& page) {
      Select(page, 2);
      const std::string out = pictures + ("price-list-sheet-" + std::to_string(flags) + ".png");
      EXPECT_EQ(UnshownInSavedPicture(page.GetParent(), out), "");
      return IDCANCEL;
    });
  }
}

using ListSheetOnX = ListSheetTest;

// On X: the sheet comes up enabled with the keyboard's focus; Alt+C turns the high-and-low option
// over, Enter keeps it and Escape leaves it as it was.
TEST_F(ListSheetOnX, TheSheetTakesKeys) {
  if (std::getenv("TESVANE_TEST_ON_X") == nullptr) GTEST_SKIP() << "real input needs the X display";
  struct Case {
    const char* end;
    BOOL result;
    DWORD option;
  } cases[] = {{"Return", TRUE, 1}, {"Escape", FALSE, 0}};
  WithoutScript real;
  for (const Case& c : cases) {
    // The Return case leaves the option on, so it is cleared for Escape to start from off as well.
    list->m_highLowDisp = 0;
    // The driver has to exist before the sheet opens, since the call below returns only after a
    // key has closed it. Run is not used here because its callback would close the sheet without
    // any key.
    XDriver driver([&](XInput& x) {
      ASSERT_TRUE(x.WaitForFocus(Cp932ToUtf8("株価リスト表示設定"), 30000));
      x.Key("alt+c");
      x.Key(c.end);
    });
    EXPECT_EQ(list->RunSettingsSheet(&list->m_dispSettings, &host, 0), c.result) << c.end;
    driver.Join();
    EXPECT_EQ(list->m_highLowDisp, c.option) << c.end;
  }
}

}  // namespace
