// The error-issue list inside a maintenance run: its rows and their order, deleting a row with
// or without its data files, a row without a code given none, the automatic resolution without
// notices, the history opened from it, and its printing.
#include "issuedata/err_brand_list_dlg.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "issuedata/engine/brand_maint.h"
#include "issuedata/err_brand_hist_dlg.h"
#include "platform/afx/common_controls.h"
#include "platform/afx/list_controls.h"
#include "platform/afx/message_pump.h"
#include "platform/afx/print_dialog.h"
#include "platform/afx/win_app.h"
#include "platform/afx/wnd_class.h"
#include "platform/win/test_hooks.h"
#include "resources/err_brand_resources.h"
#include "settings/sys_env.h"
#include "tests/chart/run_loop_until.h"
#include "tests/issuedata/engine/issue_table_fixture.h"
#include "tests/issuedata/err_brand_test_files.h"
#include "tests/support/pdf_tools.h"
#include "tests/support/picture_folder.h"
#include "tests/support/saved_picture.h"
#include "tests/support/x_input.h"

namespace {

// One issue to put into the issue table, with the state that its maintenance record gets.
struct Row {
  WORD code;
  BYTE market;
  const char* name;
  BYTE state;
};

// The maintenance dialog's part: it destroys the history when told that it closed, noting the
// first line it showed then.
class MaintOwner : public CWnd {
 public:
  // -1 means that no closing was noted; 0 would mean that the list was closed without having been
  // scrolled.
  int topAtClose = -1;

 protected:
  DECLARE_MESSAGE_MAP()
  LRESULT OnHistoryClosed(WPARAM, LPARAM) {
    // A reference to the pointer inside the maintenance object, so that closing the window clears
    // it there as well. The top line must be read first, since the list box is destroyed with its
    // window.
    CErrBrandHistDlg*& history = g_pBrandMaint->historyDialog;
    if (history != nullptr) topAtClose = static_cast<CListBox*>(history->GetDlgItem(IDC_HIST_LIST))->GetTopIndex();
    CloseErrBrandHistory(history);
    return 0;
  }
};

BEGIN_MESSAGE_MAP(MaintOwner, CWnd)
ON_MESSAGE(WM_ERR_HISTORY_CLOSED, OnHistoryClosed)
END_MESSAGE_MAP()

class ErrBrandListTest : public IssueTableTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(owner_.CreateEx(0, kAfxWndClass, "owner", WS_POPUP, RECT{0, 0, 10, 10}, nullptr, 0));
    // Both data folders lie inside the scratch folder, so a deletion in a test touches only files
    // made there. The paths stored below end in a slash.
    for (const char* folder : {"price", "margin"}) std::filesystem::create_directory(folder_ + folder);
    std::snprintf(theIssueTable.PriceFolder, sizeof theIssueTable.PriceFolder, "%s/", (folder_ + "price").c_str());
    std::snprintf(theIssueTable.MarginFolder, sizeof theIssueTable.MarginFolder, "%s/", (folder_ + "margin").c_str());
    // The owner's handler reaches the history through this global, so it must be set before any
    // dialog can open or close one.
    g_pBrandMaint = &maint_;
  }
  void TearDown() override {
    // The history is closed while its owner and the maintenance object still exist. Only then is
    // the global cleared and the owner destroyed.
    CloseErrBrandHistory(maint_.historyDialog);
    g_pBrandMaint = nullptr;
    owner_.DestroyWindow();
    PumpPendingMessages();
    testhooks::Reset();
    theIssueTable.PriceFolder[0] = theIssueTable.MarginFolder[0] = '\0';
    IssueTableTest::TearDown();
  }
  // Issues and their records, in this order.
  void Records(std::initializer_list<Row> rows) {
    for (const Row& r : rows) {
      // Adds one issue at the end of the table, so its index is the new count less one. Records
      // are made in the same order, which is why the tests can use maint_.records[0] for the first
      // row given.
      Fill({{r.code, r.market, 0}});
      const SHORT issue = static_cast<SHORT>(theIssueTable.IssueCount - 1);
      std::strcpy(IssueEntryTable[issue]->name, r.name);
      const WORD index = maint_.NewRecordFromIssue(issue, r.state);
      // In a helper this assertion leaves only the helper; the calling test goes on with the
      // failure recorded.
      ASSERT_NE(index, kNoRecord);
    }
  }
  // Runs the list; act runs inside it, then it is closed with Escape (OK, while the list has the
  // focus, acts on the selected row).
  void Run(const std::function<void(CDialog&)>& act) {
    // Must be queued before DoModal, which does not return until the dialog is closed. The
    // captures by reference hold because act and this frame outlive the dialog.
    testhooks::QueueCallback([&](const testhooks::Shown& shown) {
      act(*static_cast<CDialog*>(CWnd::FromHandle(shown.window)));
      // Closes the list once act is done, and is the result that the check below expects from
      // DoModal.
      return IDCANCEL;
    });
    CErrBrandListDlg dialog(&owner_);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  }
  static CListCtrl& List(CDialog& d) { return *static_cast<CListCtrl*>(d.GetDlgItem(IDC_ERR_LIST)); }
  // The rows as "code market name".
  static std::vector<std::string> Rows(CDialog& d) {
    std::vector<std::string> rows;
    CListCtrl& list = List(d);
    for (int i = 0; i < list.GetItemCount(); ++i) {
      rows.push_back(std::string(list.GetItemText(i, 0).GetString()) + " " + list.GetItemText(i, 1).GetString() + " " +
                     list.GetItemText(i, 2).GetString());
    }
    return rows;
  }
  static std::string Text(CDialog& d, int id) {
    CString text;
    d.GetDlgItemText(id, text);
    return text.GetString();
  }
  static void Select(CDialog& d, int row) {
    List(d).SetItemState(-1, 0, LVIS_SELECTED);
    List(d).SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  }
  static void Command(CDialog& d, int id) { d.SendMessage(WM_COMMAND, static_cast<WPARAM>(id), 0); }
  static void ClickColumn(CDialog& d, int column) {
    // Sends the dialog the same notification that the list sends its parent when a column header
    // is clicked; iSubItem carries the column.
    NMLISTVIEW click{};
    click.hdr.hwndFrom = List(d).GetSafeHwnd();
    click.hdr.idFrom = IDC_ERR_LIST;
    click.hdr.code = LVN_COLUMNCLICK;
    click.iSubItem = column;
    d.SendMessage(WM_NOTIFY, IDC_ERR_LIST, reinterpret_cast<LPARAM>(&click));
  }

  MaintOwner owner_;
  CBrandMaint maint_{0};
  ErrBrandFolder folder_;
};

TEST_F(ErrBrandListTest, ListsTheErrorIssuesSortedByTheClickedColumn) {
  // Only the three records in the state BRAND_ERROR become rows; the unchanged 1301 and the
  // deleted 6758 stay out. The list opens sorted by code.
  Records({{1301, 0, "極洋", BRAND_UNCHANGED},
           {7203, 0, "トヨタ自動車", BRAND_ERROR},
           {4502, 2, "武田薬品工業", BRAND_ERROR},
           {6758, 1, "ソニー", BRAND_DELETED},
           {ISSUE_NO_CODE, 5, "新規上場", BRAND_ERROR}});
  Run([&](CDialog& d) {
    // "????" sorts as the code -1.
    EXPECT_EQ(Rows(d), (std::vector<std::string>{"???? ＪＱ 新規上場", "4502 大証 武田薬品工業", "7203 東１ トヨタ自動車"}));
    EXPECT_EQ(Text(d, IDC_ERR_COUNT), "3");
    // The first row is selected from the start, so the delete command has a row to act on without
    // a click.
    EXPECT_EQ(List(d).GetNextItem(-1, LVNI_SELECTED), 0);
    // Column 1 sorts by market number, not by the shown text: 0 for 7203, 2 for 4502 and 5 for the
    // issue without a code.
    ClickColumn(d, 1);
    EXPECT_EQ(Rows(d)[0], "7203 東１ トヨタ自動車");
    EXPECT_EQ(Rows(d)[2], "???? ＪＱ 新規上場");
    for (int id : {IDC_ERR_DELETE, IDC_ERR_PRINT, IDC_ERR_AUTO}) EXPECT_TRUE(d.GetDlgItem(id)->IsWindowEnabled()) << id;
    EXPECT_EQ(UnshownInSavedPicture(&d, PictureFolder() + "error-list.png"), "");
  });
  // Read after the dialog has gone: the count stays in the maintenance object.
  EXPECT_EQ(maint_.errorRowCount, 3);
}

TEST_F(ErrBrandListTest, WithoutErrorIssuesTheButtonsThatNeedARowAreDisabled) {
  Records({{1301, 0, "極洋", BRAND_UNCHANGED}});
  Run([&](CDialog& d) {
    EXPECT_TRUE(Rows(d).empty());
    EXPECT_EQ(Text(d, IDC_ERR_COUNT), "0");
    for (int id : {IDC_ERR_DELETE, IDC_ERR_PRINT, IDC_ERR_AUTO}) EXPECT_FALSE(d.GetDlgItem(id)->IsWindowEnabled()) << id;
    // The history needs no row, so its button stays usable with an empty list.
    EXPECT_TRUE(d.GetDlgItem(IDC_ERR_HISTORY)->IsWindowEnabled());
  });
}

TEST_F(ErrBrandListTest, DeletingAsksWithNoAsDefaultAndYesDeletesTheDataFilesToo) {
  Records({{7203, 0, "トヨタ自動車", BRAND_ERROR}, {7267, 0, "本田技研", BRAND_ERROR}});
  const std::string toyota = PriceFilePath(7203, 0);
  const std::string honda = PriceFilePath(7267, 0);
  for (const std::string& path : {toyota, honda}) {
    // The folders have to exist first, since ofstream does not create them. What is in the files
    // does not matter, only whether they are still there at the end.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path) << "bars";
  }
  std::vector<testhooks::Shown> boxes;
  // Queues a callback instead of a plain button, so that each box is kept with its text, buttons
  // and default for the checks after the run. The button is captured by value because the callback
  // runs after this lambda has returned.
  auto answer = [&](int button) {
    testhooks::QueueCallback([&boxes, button](const testhooks::Shown& box) {
      boxes.push_back(box);
      return button;
    });
  };
  Run([&](CDialog& d) {
    // Each answer is queued before its command, because the box opens and closes inside
    // SendMessage. Cancel leaves both rows.
    answer(IDCANCEL);
    Command(d, IDC_ERR_DELETE);  // the first row, 7203
    EXPECT_EQ(Rows(d).size(), 2u);
    // No removes the row of 7203 and leaves 7267 as the row the next command acts on, without a
    // new selection.
    answer(IDNO);
    Command(d, IDC_ERR_DELETE);
    EXPECT_EQ(Rows(d), (std::vector<std::string>{"7267 東１ 本田技研"}));
    answer(IDYES);
    Command(d, IDC_ERR_ACT);  // a row with a code acted on is deleted
    EXPECT_TRUE(Rows(d).empty());
  });
  ASSERT_EQ(boxes.size(), 3u);
  EXPECT_EQ(boxes[0].text,
            "[ 7203 東１ トヨタ自動車 ]\n上記の銘柄を削除します。データファイルも削除しますか？\n"
            "データファイルも削除する場合は[ はい ]を、辞書のみ削除する場合は[ いいえ ]を選択してください。");
  EXPECT_EQ(boxes[0].caption, "「Tesvane」Brenlowバージョン");
  EXPECT_EQ(boxes[0].buttons, MB_YESNOCANCEL);
  EXPECT_EQ(boxes[0].defaultButton, IDNO);
  EXPECT_EQ(boxes[0].icon, MB_ICONQUESTION);
  // No and Yes both mark the record as deleted; they differ only in what happens to the data file,
  // checked below.
  EXPECT_EQ(maint_.records[0]->state, BRAND_DELETED);
  EXPECT_EQ(maint_.records[1]->state, BRAND_DELETED);
  EXPECT_TRUE(std::filesystem::exists(toyota));  // いいえ: the dictionary only
  EXPECT_FALSE(std::filesystem::exists(honda));
}

TEST_F(ErrBrandListTest, ARowWithoutACodeKeepsItsRecordWhenTheCodeInputIsCancelled) {
  Records({{ISSUE_NO_CODE, 5, "新規上場", BRAND_ERROR}});
  // Stays 0 if the code input never opens, which the check against 3660 would show.
  int codeInput = 0;
  Run([&](CDialog& d) {
    testhooks::QueueCallback([&](const testhooks::Shown& shown) {
      codeInput = shown.dialogId;
      auto* input = static_cast<CDialog*>(CWnd::FromHandle(shown.window));
      // A code is typed before the cancel, so the test shows that the text is dropped and not
      // merely that an empty field changes nothing.
      input->SetDlgItemText(3662, "7777");
      return IDCANCEL;
    });
    // For a row without a code the same command opens the code input instead of asking about
    // deletion.
    Command(d, IDC_ERR_ACT);
    EXPECT_EQ(Rows(d), (std::vector<std::string>{"???? ＪＱ 新規上場"}));
    // Without maintenance notices the automatic resolution changes nothing.
    Command(d, IDC_ERR_AUTO);
    EXPECT_EQ(Rows(d).size(), 1u);
  });
  EXPECT_EQ(codeInput, 3660);
  EXPECT_EQ(maint_.records[0]->code, ISSUE_NO_CODE);
  EXPECT_EQ(maint_.records[0]->state, BRAND_ERROR);
}

TEST_F(ErrBrandListTest, TheHistoryOpensOverTheListsParentAndStaysAfterIt) {
  Records({{7203, 0, "トヨタ自動車", BRAND_ERROR}});
  folder_.Put(ErrBrandRecords({20040106}, 2));
  Run([&](CDialog& d) {
    Command(d, IDC_ERR_HISTORY);
    ASSERT_NE(maint_.historyDialog, nullptr);
    EXPECT_TRUE(maint_.historyDialog->IsWindowVisible());
    Command(d, IDC_ERR_HISTORY);  // shown again, not made twice
  });
  // The assertion inside the lambda leaves only the lambda, so the pointer is tested again here
  // before it is used.
  ASSERT_NE(maint_.historyDialog, nullptr);
  // The parent is the list's owner and not the list, so the history is not destroyed along with
  // the list.
  EXPECT_EQ(maint_.historyDialog->GetParent(), &owner_);
}

TEST_F(ErrBrandListTest, PrintsItsRowsUnderAHeaderLineOnEveryPage) {
  using namespace SysEnv::Common;
  PrintMargineLeft = PrintMargineTop = PrintMargineRight = PrintMargineBottom = 20;
  std::vector<Row> rows;
  // The codes run from 3000 to 3139, and all 140 rows are errors, so each of them is listed and
  // printed.
  for (int i = 0; i < 140; ++i) rows.push_back({static_cast<WORD>(3000 + i), 0, "見本商事", BRAND_ERROR});
  // One call for each row, because Records takes an initializer list, which cannot be made from a
  // vector.
  for (const Row& r : rows) Records({r});
  const std::string pdf = folder_ + "list.pdf";
  Run([&](CDialog& d) {
    testhooks::QueueAnswer({.kind = testhooks::Kind::Dialog, .button = IDOK, .fields = {{kPrintToPdf, "1"}, {kPrintPdfFile, pdf}}});
    Command(d, IDC_ERR_PRINT);
  });
  const std::vector<std::string> pages = PdfPages(pdftools::Text(pdf));
  ASSERT_EQ(pages.size(), 2u);
  int printed = 0;
  for (const std::string& page : pages) {
    // The header line and the title must stand once on each page; the rows are added up over both
    // pages.
    EXPECT_EQ(Occurrences(page, Cp932ToUtf8("ｺｰﾄﾞ, 市場, 銘柄名")), 1);
    EXPECT_EQ(Occurrences(page, Cp932ToUtf8("エラー銘柄一覧")), 1);
    printed += Occurrences(page, Cp932ToUtf8(", 東１, 見本商事"));
  }
  EXPECT_EQ(printed, 140);
  // 3139 is the highest code, so in the order by code it comes last, on the second page.
  EXPECT_NE(pages[1].find("3139"), std::string::npos);
}

// On X, by a person's keys and clicks: the history opened from the modal list, scrolled, printed
// and closed through its owner while the list still waits, then the list closed.
class ErrBrandListOnX : public ErrBrandListTest {};

TEST_F(ErrBrandListOnX, TheHistoryBesideTheModalListIsScrolledPrintedAndClosedByKeys) {
  // Opt-in through the environment, as real keys and clicks need a display to go to.
  if (std::getenv("TESVANE_TEST_ON_X") == nullptr) GTEST_SKIP() << "real input needs the X display";
  // With a default printer the dialog would print there and the PDF file that the driver waits for
  // would not appear.
  if (!AfxDefaultPrinterName().empty()) GTEST_SKIP() << "the print dialog would choose a printer";
  Records({{7203, 0, "トヨタ自動車", BRAND_ERROR}});
  // 2 dates times 100 issues make 200 records, enough to scroll by pages and to fill at least
  // three printed ones.
  folder_.Put(ErrBrandRecords({20040105, 20040106}, 100));
  // The print dialog offers "print.pdf" of the home folder.
  const char* home = std::getenv("HOME");
  // Copied into a string at once, because the pointer from getenv may no longer hold the old value
  // after setenv.
  const std::string savedHome = home != nullptr ? home : "";
  setenv("HOME", (folder_ + "").c_str(), 1);
  const std::string pdf = folder_ + "print.pdf";
  const std::string listTitle = Cp932ToUtf8("ｴﾗｰ銘柄一覧");
  const std::string historyTitle = Cp932ToUtf8("エラー履歴");
  WithoutScript real;
  // A failed assertion in the driver leaves the lambda early, so this stays false unless the
  // history was closed and the list found still open.
  bool historyClosedUnderTheList = false;
  // The driver is started before DoModal, which blocks this function while it handles the keys.
  // Each step therefore waits for a window, focus or file before it sends the next input.
  XDriver driver([&](XInput& x) {
    ASSERT_TRUE(x.WaitForFocus(listTitle));
    x.Key("alt+e");
    const std::optional<XWindowBox> history = x.WaitForWindow(historyTitle);
    ASSERT_TRUE(history.has_value());
    x.Click(history->x + history->width / 3, history->y + history->height / 3);  // into its list
    // Moves the list off its first line, so that the owner notes a top line above 0 when the
    // history closes.
    for (int i = 0; i < 3; ++i) x.Key("Next");
    x.Key("alt+p");
    ASSERT_TRUE(x.WaitForFocus(Cp932ToUtf8("印刷")));
    x.Key("Return");
    // Waiting for the file and then for the focus keeps the Escape below from going to the print
    // dialog instead of the history.
    ASSERT_TRUE(x.WaitUntil([&] { return std::filesystem::exists(pdf); }));
    ASSERT_TRUE(x.WaitForFocus(historyTitle));
    x.Key("Escape");
    ASSERT_TRUE(x.WaitWindowGone(historyTitle));
    const std::optional<XWindowBox> list = x.WaitForWindow(listTitle, 1000);
    ASSERT_TRUE(list.has_value());
    historyClosedUnderTheList = true;
    // A click on the list's empty corner gives its window the keys again.
    x.Click(list->x + list->width * 17 / 20, list->y + list->height * 13 / 20);
    x.Key("Escape");
    ASSERT_TRUE(x.WaitWindowGone(listTitle));
  });
  CErrBrandListDlg dialog(&owner_);
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  // The flag and the PDF file are read only after the driver has finished, since it works
  // alongside the dialog.
  driver.Join();
  setenv("HOME", savedHome.c_str(), 1);
  EXPECT_TRUE(historyClosedUnderTheList);
  // The closing went through the owner's handler, which destroyed the window and cleared the
  // pointer while the list was open.
  EXPECT_EQ(maint_.historyDialog, nullptr);
  EXPECT_GT(owner_.topAtClose, 0);
  const std::vector<std::string> pages = PdfPages(pdftools::Text(pdf));
  ASSERT_GE(pages.size(), 3u);
  // The last record has the code 1301 + 99 = 1400.
  EXPECT_NE(pages.back().find("1400"), std::string::npos);
}

}  // namespace
