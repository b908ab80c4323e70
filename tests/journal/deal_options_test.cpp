// The journal's options sheet and its CSV export dialog, answered by the test script and driven
// by keys on X.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "journal/deal_clipboard.h"
#include "journal/deal_csv_export.h"
#include "journal/deal_env_sheet.h"
#include "platform/afx/clipboard.h"
#include "platform/afx/color_dialog.h"
#include "platform/afx/common_dialog.h"
#include "platform/afx/file_dialog.h"
#include "platform/afx/font_dialog.h"
#include "platform/win/messages.h"
#include "platform/win/text.h"
#include "resources/journal_option_resources.h"
#include "tests/journal/journal_book_fixture.h"
#include "tests/support/picture_folder.h"
#include "tests/support/saved_picture.h"
#include "tests/support/read_only_folder.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/x_input.h"

namespace {

using testhooks::Kind;

// Returns the file's bytes as they stand, still in the export's own encoding; callers convert with
// Cp932ToUtf8 before they look for Japanese text.
std::string ReadText(const std::string& path) {
  const std::vector<BYTE> bytes = ReadBytes(path);
  return std::string(bytes.begin(), bytes.end());
}

// The names of a list page's drag list, space-separated (UTF-8).
std::string Items(CWnd& page, int id) {
  // GetDlgItem gives a plain CWnd, so id has to be a list box of this page: the static_cast checks
  // nothing. An empty list gives an empty string.
  auto* list = static_cast<CListBox*>(page.GetDlgItem(id));
  std::string out;
  for (int i = 0; i < list->GetCount(); ++i) {
    CString text;
    list->GetText(i, text);
    out += (i ? " " : "") + Cp932ToUtf8(text.GetString());
  }
  return out;
}

// order holds indexes into the engine's columns, so {0, 1, 3} reads "No. 銘柄 株数". Unlike Items it
// includes column 0, which the pages' list boxes leave out.
std::string OrderNames(const WORD* order, int count) {
  std::string out;
  for (int k = 0; k < count; ++k) out += (k ? " " : "") + Cp932ToUtf8(g_dealBook.columns[order[k]].name);
  return out;
}

// Mode 0 is the overall list and mode 1 the individual one. The buffer has room for kMaxColumns
// entries, and GetColumnOrder sets how many of them count.
std::string BookOrder(int mode) {
  WORD order[CDealBook::kMaxColumns];
  int count = 0;
  g_dealBook.GetColumnOrder(order, count, mode);
  return OrderNames(order, count);
}

// Clicks the button as a user would, so its handler has run when the next check is made. When that
// handler opens a dialog, the dialog's answer must be queued before this call.
void Press(CWnd& page, int id) { static_cast<CButton*>(page.GetDlgItem(id))->Click(); }

class DealOptionsTest : public JournalBookTest {
 protected:
  // Runs the options sheet as the options command does, with body inside its loop; body's result
  // closes it and the values go to the engine after OK.
  INT_PTR RunSheet(const std::function<int(CDealEnvSheet&)>& body, UINT startPage = 0) {
    // Queued before DoModal, which does not return until the sheet closes: body can only run from
    // inside that loop.
    testhooks::QueueCallback([&](const testhooks::Shown& shown) {
      auto* sheet = dynamic_cast<CDealEnvSheet*>(CWnd::FromHandle(shown.window));
      EXPECT_NE(sheet, nullptr);
      // If another window came up, Cancel still ends the loop, so the test fails on the
      // expectation above.
      return sheet != nullptr ? body(*sheet) : IDCANCEL;
    });
    CDealEnvSheet sheet("資産管理ｵﾌﾟｼｮﾝ", nullptr, startPage);
    // The sheet works on copies: they are filled before the pages show, and written back below
    // only after IDOK. A test that cancels therefore also proves that the sheet wrote nothing to
    // the book by itself.
    sheet.LoadFromBook();
    const INT_PTR result = sheet.DoModal();
    if (result == IDOK) sheet.StoreToBook();
    return result;
  }
  // Turns the sheet to the page as a side effect, and the page stays active. Index 0 is the
  // display page, 1 the overall list, 2 the individual list and 3 the other options.
  static CDialog& Page(CDealEnvSheet& sheet, int index) {
    sheet.SetActivePage(index);
    return *sheet.GetActivePage();
  }
};

// The column names in their default order, beginning with column 0. The list boxes do not show
// that one, so the tests compare them with substr(4), which cuts the four bytes of "No. ".
constexpr const char* kDefaultSingle =
    "No. 状態 株数 仕込日付 仕込注文 仕込単価 決済日付 決済注文 決済単価 税種 支払金額 受取金額 損益額 損益率";

TEST_F(DealOptionsTest, TheSheetShowsItsFourPagesOnTheEnginesCopies) {
  // Differs from the 9 points the fixture starts with, so "11Pt" below can only come from the
  // book.
  g_dealBook.listFont.point = 11;
  EXPECT_EQ(RunSheet([](CDealEnvSheet& sheet) {
              CDialog& font = *sheet.GetActivePage();
              CString face, size;
              font.GetDlgItemText(IDC_DEAL_FONT_FACE, face);
              font.GetDlgItemText(IDC_DEAL_FONT_SIZE, size);
              EXPECT_EQ(Cp932ToUtf8(face.GetString()), Cp932ToUtf8("ＭＳ ゴシック"));
              EXPECT_EQ(size, "11Pt");
              // COLORREF keeps red in the low byte: 0xB0F0FF is red 255, green 240, blue 176.
              EXPECT_EQ(sheet.m_font.m_stkBakColor.m_color, 0xB0F0FFu);
              EXPECT_EQ(sheet.m_font.m_lineColor.m_color, 0x808080u);
              // The combo offers every column after the first; the list shows the order after it.
              CWnd& listM = Page(sheet, 1);
              auto* combo = static_cast<CComboBox*>(listM.GetDlgItem(5721));
              EXPECT_EQ(combo->GetCount(), 26);
              CString item;
              // Entry 0 is column 1, so combo index i stands for column i + 1. The SetCurSel calls
              // of the other tests count this way.
              combo->GetLBText(0, item);
              EXPECT_EQ(Cp932ToUtf8(item.GetString()), Cp932ToUtf8("銘柄"));
              EXPECT_EQ(Items(listM, 5722), Cp932ToUtf8("銘柄 状態 株数 仕込日付 仕込注文 仕込単価 決済日付 決済注文 決済単価 "
                                               "税種 支払金額 受取金額 損益額 損益率"));
              EXPECT_EQ(Items(Page(sheet, 2), 5732), Cp932ToUtf8(kDefaultSingle).substr(4));
              // The box is checked while the book's keyAction is 1; unchecking it stores 0.
              EXPECT_EQ(static_cast<CButton*>(Page(sheet, 3).GetDlgItem(5741))->GetCheck(), 1);
              return IDCANCEL;
            }),
            IDCANCEL);
  const testhooks::Shown shown = testhooks::ShownSoFar().at(0);
  EXPECT_EQ(shown.caption, "資産管理ｵﾌﾟｼｮﾝ");
  EXPECT_EQ(shown.page, 0);
  // Asserted, not expected, because the lines below index the four entries.
  ASSERT_EQ(shown.pages.size(), 4u);
  EXPECT_EQ(shown.pages[0], "表示");
  EXPECT_EQ(shown.pages[1], "総合リスト");
  EXPECT_EQ(shown.pages[2], "個別リスト");
  EXPECT_EQ(shown.pages[3], "その他");
}

TEST_F(DealOptionsTest, ChoosingRemovingAndDraggingColumnsChangeOnlyThatListsOrder) {
  // Taken before the sheet runs and compared again at the end, to show that editing the overall
  // list leaves the individual one alone.
  const std::string single = BookOrder(1);
  ASSERT_EQ(single, Cp932ToUtf8(kDefaultSingle));
  EXPECT_EQ(RunSheet([](CDealEnvSheet& sheet) {
              CWnd& page = Page(sheet, 1);
              auto* combo = static_cast<CComboBox*>(page.GetDlgItem(5721));
              // 状態 is listed already: choosing it again does nothing; 取引税 is added at the end.
              combo->SetCurSel(1);
              Press(page, 5723);
              combo->SetCurSel(15);
              Press(page, 5723);
              auto* list = static_cast<CDragListBox*>(page.GetDlgItem(5722));
              // The default list shows 14 columns after "No."; 取引税 makes 15. Had 状態 been added a
              // second time, there would be 16.
              EXPECT_EQ(list->GetCount(), 15);
              // 株数 (item 2) goes; then 損益率 is dragged onto 銘柄.
              list->SetCurSel(2);
              Press(page, 5724);
              CRect first;
              list->GetItemRect(0, &first);
              // With 株数 gone, 損益率 has moved from 13 to 12, and 取引税 is last at 13. Dropping item 12
              // on the middle of item 0 puts it in front of 銘柄.
              list->Dropped(12, first.CenterPoint());
              EXPECT_EQ(Items(page, 5722), Cp932ToUtf8("損益率 銘柄 状態 仕込日付 仕込注文 仕込単価 決済日付 決済注文 決済単価 "
                                              "税種 支払金額 受取金額 損益額 取引税"));
              // OK straight from the list box takes the dragged order.
              list->SetFocus();
              sheet.PressButton(PSBTN_OK);
              return IDOK;
            }),
            IDOK);
  EXPECT_EQ(BookOrder(0), Cp932ToUtf8("No. 損益率 銘柄 状態 仕込日付 仕込注文 仕込単価 決済日付 決済注文 決済単価 税種 "
                             "支払金額 受取金額 損益額 取引税"));
  EXPECT_EQ(BookOrder(1), single);
}

TEST_F(DealOptionsTest, ADragIsTakenWhenTheListLosesTheFocusAndCancelKeepsTheEngine) {
  const std::string main = BookOrder(0);
  EXPECT_EQ(RunSheet([&](CDealEnvSheet& sheet) {
              CWnd& page = Page(sheet, 2);
              auto* list = static_cast<CDragListBox*>(page.GetDlgItem(5732));
              CRect first;
              list->GetItemRect(0, &first);
              list->Dropped(1, first.CenterPoint());  // 株数 before 状態
              // The drop has moved the item in the list box only; the page's m_order still has the
              // old sequence.
              EXPECT_EQ(OrderNames(sheet.m_listS.m_order, sheet.m_listS.m_count), Cp932ToUtf8(kDefaultSingle));
              // The notification a list box sends its parent on losing the focus: id in the low
              // word, code in the high word, the control's handle in lParam. On it the page reads
              // the list's sequence into m_order, with column 0 put back in front.
              page.SendMessage(WM_COMMAND, MAKEWPARAM(5732, LBN_KILLFOCUS), static_cast<LPARAM>(list->m_hWnd));
              EXPECT_EQ(OrderNames(sheet.m_listS.m_order, sheet.m_listS.m_count),
                        Cp932ToUtf8("No. 株数 状態 仕込日付 仕込注文 仕込単価 決済日付 決済注文 決済単価 税種 支払金額 受取金額 "
                           "損益額 損益率"));
              return IDCANCEL;
            }, 2),
            IDCANCEL);
  EXPECT_EQ(BookOrder(0), main);
  EXPECT_EQ(BookOrder(1), Cp932ToUtf8(kDefaultSingle));
}

TEST_F(DealOptionsTest, DefaultsRestoreTheColumnsOfThatListOnly) {
  // Both lists start away from their defaults and from each other, so a reset that touched the
  // wrong one would show. Each order begins with column 0, which the pages never offer for
  // removal.
  WORD mainOrder[] = {0, 1, 3};
  WORD singleOrder[] = {0, 5};
  g_dealBook.SetColumnOrder(mainOrder, 3, 0);
  g_dealBook.SetColumnOrder(singleOrder, 2, 1);
  EXPECT_EQ(RunSheet([](CDealEnvSheet& sheet) {
              CWnd& page = Page(sheet, 2);
              EXPECT_EQ(Items(page, 5732), Cp932ToUtf8("仕込注文"));
              Press(page, 5735);
              EXPECT_EQ(Items(page, 5732), Cp932ToUtf8(kDefaultSingle).substr(4));
              EXPECT_EQ(static_cast<CComboBox*>(page.GetDlgItem(5731))->GetCount(), 26) << "the combo stays";
              // Removing with nothing selected changes nothing.
              static_cast<CListBox*>(page.GetDlgItem(5732))->SetCurSel(-1);
              Press(page, 5734);
              EXPECT_EQ(Items(page, 5732), Cp932ToUtf8(kDefaultSingle).substr(4));
              // The defaults button has changed m_order as well as the list box; no loss of focus
              // is needed here, as it is after a drag.
              EXPECT_EQ(OrderNames(sheet.m_listS.m_order, sheet.m_listS.m_count), Cp932ToUtf8(kDefaultSingle));
              return IDOK;
            }),
            IDOK);
  EXPECT_EQ(BookOrder(0), Cp932ToUtf8("No. 銘柄 株数"));
  EXPECT_EQ(BookOrder(1), Cp932ToUtf8(kDefaultSingle));
}

TEST_F(DealOptionsTest, FontColoursAndKeyActionAreTakenOnlyOnOk) {
  // Cancel goes first and must leave the starting values; the same steps are then repeated with
  // OK.
  for (int button : {IDCANCEL, IDOK}) {
    // Called by hand for each button, on top of the call gtest makes, so that the OK pass does not
    // rest on what the Cancel pass left.
    SetUp();
    EXPECT_EQ(RunSheet([&](CDealEnvSheet& sheet) {
                CDialog& page = *sheet.GetActivePage();
                CString face, size;
                // A cancelled font dialog keeps the face and the size.
                testhooks::QueueAnswer({.kind = Kind::CommonDialog, .button = IDCANCEL, .fields = {{cmb3, "20"}}});
                // The button opens the font dialog modally and returns once the queued answer has
                // closed it, so the page's text can be read straight after. cmb3 is that dialog's
                // size box.
                Press(page, IDC_DEAL_FONT_BUTTON);
                page.GetDlgItemText(IDC_DEAL_FONT_SIZE, size);
                EXPECT_EQ(size, "9Pt");
                testhooks::QueueAnswer({.kind = Kind::CommonDialog, .button = IDOK, .fields = {{cmb3, "10.5"}}});
                Press(page, IDC_DEAL_FONT_BUTTON);
                page.GetDlgItemText(IDC_DEAL_FONT_SIZE, size);
                page.GetDlgItemText(IDC_DEAL_FONT_FACE, face);
                EXPECT_EQ(size, "10Pt") << "tenths of a point, truncated";
                EXPECT_EQ(Cp932ToUtf8(face.GetString()), Cp932ToUtf8("ＭＳ ゴシック"));
                testhooks::QueueAnswer({.kind = Kind::CommonDialog,
                                        .button = IDOK,
                                        .fields = {{COLOR_RED, "0"}, {COLOR_GREEN, "0"}, {COLOR_BLUE, "255"}}});
                Press(page, 5654);
                // Blue 255 alone is 0xFF0000, since blue is the high byte of a COLORREF.
                EXPECT_EQ(sheet.m_font.m_dcdBakColor.m_color, 0xFF0000u);
                static_cast<CButton*>(Page(sheet, 3).GetDlgItem(5741))->Click();
                return button;
              }),
              button);
    const bool ok = button == IDOK;
    EXPECT_EQ(g_dealBook.listFont.point, ok ? 10 : 9);
    // The height comes from the size before truncation: 10.5 points at 96 dots per inch are 14
    // pixels, where 10 points would be 13. The starting 9 points are 12.
    EXPECT_EQ(g_dealBook.listFont.height, ok ? -14 : -12);
    EXPECT_EQ(g_dealBook.dcdBakColor, ok ? 0xFF0000u : 0xFFE0C0u);
    // The control value: this colour's button is not pressed, so it must be the same after either
    // answer.
    EXPECT_EQ(g_dealBook.stkTxtColor, 0xFF0000u);
    EXPECT_EQ(g_dealBook.keyAction, ok ? 0 : 1);
  }
}

class DealCsvTest : public JournalBookTest {
 protected:
  // The export command with the dialog's answer; then the file dialog's, when a file is chosen.
  void Export(std::map<int, std::string> fields, int button = IDOK) {
    testhooks::QueueAnswer({.kind = Kind::Dialog, .caption = "売買ﾃﾞｰﾀCSV変換", .button = button, .fields = std::move(fields)});
    RunDealCsvExport(nullptr);
  }
  // Must stay declared before csv_, whose initialiser uses its path: members are initialised in
  // the order of declaration.
  ScratchFolder folder_;
  std::string csv_ = folder_.path() + "/out.csv";
};

TEST_F(DealCsvTest, TheFileHoldsTheQuotedCellsOfTheListsAndTheDialogKeepsTheChoice) {
  BookTrades(2);
  // The dialog starts on the engine's values and stores the choice on OK only.
  Export({{5871, "1"}, {5872, "1"}}, IDCANCEL);
  EXPECT_EQ(g_dealBook.csvTotalFlg, 0u);
  EXPECT_EQ(g_dealBook.csvConvKind, 1u);
  // Nothing is left in the queue, so the dialog did open and take the answer.
  EXPECT_EQ(testhooks::PendingAnswers(), 0u);

  std::string suggested;
  // 5871 is the totals box, 5872 the choice of a file (kind 0) and 5873 the clipboard (kind 1).
  testhooks::QueueAnswer({.kind = Kind::Dialog, .button = IDOK, .fields = {{5871, "1"}, {5872, "1"}}});
  testhooks::QueueCallback([&](const testhooks::Shown& shown) {
    const OPENFILENAME* ofn = AfxShownFileDialog(shown.window);
    // Copied into a string while the file dialog is still up, since the structure belongs to that
    // dialog.
    suggested = ofn != nullptr ? ofn->lpstrFile : "";
    return IDCANCEL;
  });
  RunDealCsvExport(nullptr);
  EXPECT_EQ(suggested, "/tmp/Data/見本.csv");
  // The file dialog was cancelled, yet the choice is kept: it is stored when the export dialog
  // closes with OK, before a file is asked for.
  EXPECT_EQ(g_dealBook.csvTotalFlg, 1u);
  EXPECT_EQ(g_dealBook.csvConvKind, 0u);

  struct Case {
    const char* totals;
    // Four totals lines, one header and two trades make 7 lines; without totals, 3.
    size_t lines;
  } cases[] = {{"1", 4 + 1 + 2}, {"0", 1 + 2}};
  for (const Case& c : cases) {
    // Makes each pass read its own file, not the one before. On the first pass there is none,
    // which remove accepts.
    std::filesystem::remove(csv_);
    testhooks::QueueAnswer({.kind = Kind::Dialog, .button = IDOK, .fields = {{5871, c.totals}, {5872, "1"}}});
    // Answers are used in the order the windows open: the export dialog, then the file dialog,
    // whose name field is edt1.
    testhooks::QueueAnswer({.kind = Kind::CommonDialog, .button = IDOK, .fields = {{edt1, csv_}}});
    RunDealCsvExport(nullptr);
    const std::string text = ReadText(csv_);
    EXPECT_EQ(text, g_dealBook.ExportText(true));
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), static_cast<long>(c.lines)) << c.totals;
    EXPECT_EQ(text.find('\r'), std::string::npos);
    const std::string header = Cp932ToUtf8("\"No.\",\"銘柄\",\"状態\",\"株数\",\"仕込日付\",\"仕込注文\",\"仕込単価\",\"決済日付\","
                                  "\"決済注文\",\"決済単価\",\"税種\",\"支払金額\",\"受取金額\",\"損益額\",\"損益率\"\n");
    const std::string utf8 = Cp932ToUtf8(text.c_str());
    // The header follows the four totals lines, when they come.
    size_t start = 0;
    // Each round steps past one line break, so after four rounds start is the first byte of line
    // five. Without totals the loop does not run and start stays 0.
    for (int line = 0; c.totals[0] == '1' && line < 4; ++line) start = utf8.find('\n', start) + 1;
    EXPECT_EQ(utf8.find(header), start) << c.totals;
    if (c.totals[0] == '1') {
      // rfind with position 0 can only match at the very beginning, which makes this a "starts
      // with" test.
      EXPECT_EQ(utf8.rfind(Cp932ToUtf8("\"総合リスト\",\"支払額\","), 0), 0u);
    }
    // The first trade's row up to its tax kind, with the numbers quoted like the words; the
    // amounts after it are not compared.
    EXPECT_NE(utf8.find(Cp932ToUtf8("\"1\",\"東１ 1234 テスト\",\"決済\",\"100\",\"2026/01/05\",\"現物買い\",\"500\",\"2026/02/10\",\"現物売り\",\"700\",\"源泉\",")),
              std::string::npos);
  }
  EXPECT_EQ(testhooks::PendingAnswers(), 0u);
}

TEST_F(DealCsvTest, TheClipboardTakesTabbedTextAndFailuresShowTheirMessages) {
  BookTrades(1);
  // Needed before an export to the clipboard, as it ties the book to it.
  ConnectDealClipboard(g_dealBook);
  Export({{5871, "0"}, {5873, "1"}});
  std::string clipboard;
  ASSERT_TRUE(OpenClipboard(0));
  GetClipboardData(CF_TEXT, &clipboard);
  CloseClipboard();
  std::string expected = g_dealBook.ExportText(false);
  // The clipboard text has no line break at its end and CR LF between lines: "a\nb\n" is expected
  // as "a\r\nb". The file keeps plain LF throughout.
  expected.pop_back();
  std::string withCrLf;
  for (char ch : expected) withCrLf += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
  EXPECT_EQ(clipboard, withCrLf);
  EXPECT_EQ(Cp932ToUtf8(clipboard.c_str()).rfind(Cp932ToUtf8("No.\t銘柄\t状態\t"), 0), 0u);

  // A clipboard held by another window: message 41.
  ASSERT_TRUE(OpenClipboard(5));
  // No fields are entered: the dialog starts on the clipboard choice that the first export stored,
  // so this run tries the clipboard again.
  testhooks::QueueAnswer({.kind = Kind::Dialog, .button = IDOK});
  testhooks::QueueAnswer({.kind = Kind::MessageBox, .caption = "株式資産管理", .button = IDOK});
  RunDealCsvExport(nullptr);
  // Ends the other window's hold, which would otherwise last into the rest of the test.
  CloseClipboard();
  EXPECT_EQ(testhooks::ShownSoFar().back().text, "メモリを確保することができませんでした。");

  // A file that cannot be written: message 20, nothing left behind.
  const std::string blocked = folder_.path() + "/out.csv";
  ReadOnlyFolder locked(folder_.path());
  testhooks::QueueAnswer({.kind = Kind::Dialog, .button = IDOK, .fields = {{5872, "1"}}});
  testhooks::QueueAnswer({.kind = Kind::CommonDialog, .button = IDOK, .fields = {{edt1, blocked}}});
  testhooks::QueueAnswer({.kind = Kind::MessageBox, .caption = "株式資産管理", .button = IDOK});
  RunDealCsvExport(nullptr);
  // All three answers were used, so the message box did appear after the file dialog.
  EXPECT_EQ(testhooks::PendingAnswers(), 0u);
  EXPECT_FALSE(std::filesystem::exists(blocked));
}

TEST_F(DealOptionsTest, PicturesOfThePagesAndTheCsvDialog) {
  PictureFolder pictures;
  // In the order of the page indexes, because the loop below uses i for both.
  const char* const names[] = {"journal-options-display.png", "journal-options-overall.png",
                               "journal-options-individual.png", "journal-options-other.png"};
  RunSheet([&](CDealEnvSheet& sheet) {
    for (int i = 0; i < 4; ++i) {
      sheet.SetActivePage(i);
      EXPECT_EQ(UnshownInSavedPicture(&sheet, pictures + names[i]), "") << names[i];
    }
    return IDCANCEL;
  });
  testhooks::QueueCallback([&](const testhooks::Shown& shown) {
    EXPECT_EQ(UnshownInSavedPicture(CWnd::FromHandle(shown.window), pictures + "journal-csv-dialog.png"), "");
    // Cancel ends the export here, so no answer for a file dialog has to be queued.
    return IDCANCEL;
  });
  RunDealCsvExport(nullptr);
}

// On X: a person's keys reach the sheet's pages and the CSV dialog's controls by their mnemonics,
// Ctrl+Tab turns the pages, Enter ends with OK and Escape with Cancel.
class DealOptionsOnX : public JournalBookTest {
 protected:
  // A loaded machine may take long to show a window.
  static constexpr int kWaitMs = 30000;
  void SetUp() override {
    if (std::getenv("TESVANE_TEST_ON_X") == nullptr) GTEST_SKIP() << "real input needs the X display";
    JournalBookTest::SetUp();
  }
};

TEST_F(DealOptionsOnX, KeysChooseAColumnAndTurnOffBookingOnEnter) {
  WithoutScript real;
  const std::string caption = Cp932ToUtf8("資産管理ｵﾌﾟｼｮﾝ");
  // DoModal blocks this thread, so the keys come from a driver started beforehand, which waits
  // until the sheet has the focus. An ASSERT in the lambda leaves only the lambda, not the test.
  XDriver driver([&](XInput& x) {
    ASSERT_TRUE(x.WaitForFocus(caption, kWaitMs));
    x.Key("ctrl+Tab");  // 総合リスト
    x.Key("alt+d");  // the combo of the columns to choose from
    // The first Down selects entry 0, so the sixteenth reaches index 15, the entry the scripted
    // test picks with SetCurSel(15).
    for (int i = 0; i < 16; ++i) x.Key("Down");  // 取引税
    x.Key("alt+s");
    x.Key("ctrl+Tab");
    x.Key("ctrl+Tab");  // その他
    // A mnemonic clicks its button a moment later: each key returns once the click is over.
    x.Key("alt+e");
    x.Key("Return");
    // The next sheet of the same title is waited for only once this one has gone.
    EXPECT_TRUE(x.WaitWindowGone(caption, kWaitMs));
  });
  CDealEnvSheet sheet("資産管理ｵﾌﾟｼｮﾝ", nullptr, 0);
  sheet.LoadFromBook();
  const INT_PTR result = sheet.DoModal();
  // Joined before the assertion: the driver uses caption by reference, and a failed ASSERT would
  // leave the function while it still ran.
  driver.Join();
  ASSERT_EQ(result, IDOK);
  sheet.StoreToBook();
  EXPECT_EQ(BookOrder(0), Cp932ToUtf8("No. 銘柄 状態 株数 仕込日付 仕込注文 仕込単価 決済日付 決済注文 決済単価 税種 支払金額 "
                             "受取金額 損益額 損益率 取引税"));
  EXPECT_EQ(g_dealBook.keyAction, 0);

  XDriver cancel([&](XInput& x) {
    ASSERT_TRUE(x.WaitForFocus(caption, kWaitMs));
    x.Key("Escape");
  });
  // Opened without LoadFromBook, as only the result of Escape matters here and nothing is stored.
  CDealEnvSheet again("資産管理ｵﾌﾟｼｮﾝ", nullptr, 3);
  EXPECT_EQ(again.DoModal(), IDCANCEL);
  cancel.Join();
}

TEST_F(DealOptionsOnX, KeysChooseWhatTheCsvExportHoldsAndWhereItGoes) {
  BookTrades(2);
  ConnectDealClipboard(g_dealBook);
  // Starts on the file choice, so that kind 1 below proves that Alt+C reached the clipboard
  // button.
  g_dealBook.csvConvKind = 0;
  WithoutScript real;
  const std::string caption = Cp932ToUtf8("売買ﾃﾞｰﾀCSV変換");
  XDriver driver([&](XInput& x) {
    ASSERT_TRUE(x.WaitForFocus(caption, kWaitMs));
    x.Key("alt+t");
    x.Key("alt+c");
    x.Key("Return");
    EXPECT_TRUE(x.WaitWindowGone(caption, kWaitMs));
  });
  RunDealCsvExport(nullptr);
  driver.Join();
  EXPECT_EQ(g_dealBook.csvTotalFlg, 1u);
  EXPECT_EQ(g_dealBook.csvConvKind, 1u);
  std::string clipboard;
  ASSERT_TRUE(OpenClipboard(0));
  GetClipboardData(CF_TEXT, &clipboard);
  CloseClipboard();
  // The totals come first here too, now separated by tabs and without quotes.
  EXPECT_EQ(Cp932ToUtf8(clipboard.c_str()).rfind(Cp932ToUtf8("総合リスト\t支払額\t"), 0), 0u);

  XDriver cancel([&](XInput& x) {
    ASSERT_TRUE(x.WaitForFocus(caption, kWaitMs));
    // Switches the totals off in the dialog only; Escape drops that, so the flag is still 1 at the
    // end.
    x.Key("alt+t");
    x.Key("Escape");
  });
  RunDealCsvExport(nullptr);
  cancel.Join();
  EXPECT_EQ(g_dealBook.csvTotalFlg, 1u);
}

}  // namespace
